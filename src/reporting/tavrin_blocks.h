#pragma once
// The mining-block tools of the platinum-group and base-metal project ("Tav_sel" and "Tav_res" of the
// Help menu): the cells of the reef's PGE, copper and nickel models cut by the mining blocks of a
// perimeter file into mb<i>_<reef>_pge, _cu and _ni, and each of those models tabled above every
// cut-off, optionally diluted to a channel width of 1, into whittle_log.csv.
//
// The reef code and the perimeter file name go into command texts: a name holding a blank, a quote, a
// brace or a comma is refused with a message before anything is sent.

// Asks the number of blocks, the reef and the perimeter file, and sends the three selections of every
// block. Errors are logged as 243.
void m_tavrin_p076();

// Asks whether to dilute, the number of blocks and the reef, and tables every block's three models.
// A model that cannot be tabled (no model file, a short extract) is named in one message at the end;
// the others are still tabled. Cells without a channel width are left undiluted and counted. Errors of
// the run itself are logged as 296; the main window comes back on every ending.
void m_tavrinres_p077();
