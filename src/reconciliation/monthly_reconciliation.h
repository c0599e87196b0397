#pragma once
// The monthly reconciliation run by frm_recon's "Apply": for each month of the chosen period, as the
// boxes ask, the month's start model between the previous and the month's surveyed surface inside its
// mined perimeter (<month>stm), its regularisation onto spro25 (<month>reg), the final monthly model
// with the combined model's tonnes and grades on the mined cells (<month>finm), and the month's line
// in recon_stats.CSV. Each run appends an entry to recon_log.txt and leaves MONTH_STATS.TXT empty.
//
// A failure while a month is worked on stops the run with a message naming the month and the reason;
// the lines already written stay. Cells whose class tonnes exceed their mined tonnes are counted and
// told once per month.
class frm_recon;

void run_monthly_reconciliation(frm_recon& form);
