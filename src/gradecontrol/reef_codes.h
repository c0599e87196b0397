#pragma once
// The sample flags and reef codes of the grade-control chains, each a registered step routine:
//
// m_qy_flag_gc_p036     AUFLAG, CUFLAG and NSRFLAG on the blast-hole samples bhabl, each 1 where
//                       AUTOT, CUTOT or NSR reaches the cut-off of the site suite's form.
// m_qy_reef_per_p041    reef_per rebuilt from minzone_per and domain_per, REEF "MINZONE"/"DOMAIN".
// m_flag_reef_p072      REEF on the samples inside the ticked reefs, ore or waste by the flags
//                       (g_op_code 1: the gold path of site profile 2 by HFLAG; otherwise the site
//                       path by AUFLAG/CUFLAG or NSRFLAG), the samples desurveyed again and cut to
//                       the level band.
// m_qy_initial_flag_p038  the reef code of the ticked reefs on their samples: TREEF (g_op_code 1),
//                       REEF (2), or the short-term composites st_compbl1 (62).
//
// Each sets g_step_done to -1 only when it finished, and tells the user which file, field or box
// stopped it.

void m_qy_flag_gc_p036();
void m_qy_reef_per_p041();
void m_flag_reef_p072();
void m_qy_initial_flag_p038();
