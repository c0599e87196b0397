#pragma once
// The global and local means of every ticked reef, variable, domain and horizontal slab, written into
// the reef's local-mean model <pfx><reef>_pgrm_<ft> (GM_<par>, LM_<par>, NUMSAMP), with the logs
// log_gm.txt and log2_gm.csv. The global mean of a slab is the mean of its declustered composites,
// offered to the user to change; the local mean is estimated on a coarse grid and regularised onto
// the grade prototype, and falls back to the global mean where too few samples were used.

// Interactive: the user's "Global Mean" grid, minimum and questions. Chain: a grade-control chain's
// coarser grid, a minimum of 20, no question but the one of a slab without data, no log line per slab.
enum class LocalMeanMode { Interactive, Chain };

void m_local_mean_p013(LocalMeanMode mode);
// The mode of the caller: a chain when the batch flag is set.
void m_local_mean_p013();
