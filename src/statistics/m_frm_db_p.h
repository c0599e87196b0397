#pragma once
// The statistics step's two procedures: the dispatcher behind "Apply" of "Statistical Options", and the
// declustered statistics of composite subsets, which no control starts.

// Checks the selection (a reef, a composite type, an estimation variable) and runs the routine of the
// chosen analysis by its name; the background window comes back afterwards, the panels as the user left
// them. Nothing runs when Datamine is not running and the user declines to start it.
void m_frm_db_p();

// For every ticked composite type 1..10, reef and subset (the whole reef, also for a reef of a single
// domain, as <reef>comp<type>DOM0; or each hard domain): the subset's composites into
// <reef>comp<type>DOM<n> and, with "Decluster Statistics" chosen, the
// declustered CMGT and thickness statistics of the grid typed into "Decluster Parameters", appended to
// stats_decluster.csv.
void m_frm_db_p_decluster_stats();
