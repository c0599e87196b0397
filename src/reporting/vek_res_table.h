#pragma once
// The mining-block resource table of the Vek project ("Vek Res Table" of the Help menu): the project
// keeps one proportional model per mining block and reef, mb<block>_blr, mb<block>_bir and
// mb<block>_bur for blocks 1 to 108. Each model is tabled above every cut-off, optionally diluted to
// a channel width of 1, into whittle_log.csv, with the mean channel width, dip and UCMKGT of its
// cells after the seven shared columns.
//
// The user answers how many blocks to table, from block 1 (at most 108). A model that cannot be
// tabled is named in one message at the end; the others are still tabled. Errors of the run itself
// are logged as 335 and told; the main window comes back on every ending.
void m_vek_res_p062();
