#pragma once
// The grade-tonnage table of proportion models: for every model of the file picker the package cuts
// out the cells inside a perimeter, sets absent class proportions to 0 and writes the
// cells to _tmpres.csv; the cells are read back and one table per model is appended to
// whittle_log.csv (tonnage, grade, metal and ounces above each cut-off of cur_cutoff.txt, and the
// average channel width), with an entry in whittle_log.txt. With "GTC in  Excell" ticked on the
// resource options form, each table also goes into a workbook with a grade-tonnage chart, which the
// user edits and saves.
#include <string>
#include <vector>

#include "reporting/grade_tonnage.h"

inline constexpr int kMaxGradeTonnageModels = 200;
inline constexpr int kMaxGradeTonnageGrades = 19;

// The expression command that gives absent class proportions the value 0 (from _resmod to _tmpw), for
// every one of the `classes` classes. Absent grades stay absent: a class's grade is never taken as 0.
std::vector<std::string> absent_to_zero_commands(int classes);

// The block of one model in whittle_log.csv: two empty lines, the header, a row per class, and a note
// of the cells left out for a value they lack.
std::string grade_tonnage_block(const std::string& model, const std::string& date,
                                const std::vector<std::string>& cutoffs, const GradeTonnageTable& table);

void m_cal_res_gp_tp_p030();
