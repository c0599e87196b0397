#pragma once
// The grade-control chain of site profile 2 ("Apply" of frm_flag): one entry in LOG_GC.txt per run,
// then the chosen steps of frm_flag in order - update bha, envelope flags, reef codes, composites,
// statistics, start, geological and proportional grade models, variograms, kriging, the combinations
// and the MineSight export - each through the registry of steps, in batch mode with operation code 1
// (30 for the combination of geological and grade models). Registered as "m_frm_flag_p".
inline constexpr const char* kGradeControlLog = "LOG_GC.txt";

void m_frm_flag_p();
