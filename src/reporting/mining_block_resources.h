#pragma once
// The resource of a proportional block model by mining block ("Calculate Resources for mining
// blocks"): the mining blocks are the perimeters of a perimeter file told apart by COLOUR; every
// COLOUR value the file holds is a block, tabled above each cut-off into log_res_mblk.csv.
//
// log_res_mblk.csv (project directory, appended, CR LF) holds per block an empty line, the perimeter
// file's name, the header "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw" and seven
// rows for the classes 1 to 7 (class 1 is cut-off 0, class k + 1 the k-th grade of cur_cutoff.txt;
// a class beyond the list has an empty label and zeros). log_res_zero.csv receives the header line once
// per block.
//
// A block is tabled as the kriged-model resource table tables the model's cells inside it: each cell's
// reef tonnage, XINC x YINC x ZINC x PROPG x SG, counts in every class whose cut-off the chosen grade
// field reaches, with that grade as its grade; "cw" is the cells' mean CW weighted by their reef
// tonnage. The person chooses one grade field (AUOK, AUSK or AUI) on the estimation-variable panel.
#include <istream>
#include <string>
#include <vector>

#include "reporting/res_log.h"

inline constexpr const char* kMiningBlockLog = "log_res_mblk.csv";
inline constexpr const char* kMiningBlockZeroLog = "log_res_zero.csv";
inline constexpr int kMaxMiningBlockGrades = 14;

struct MiningBlockResource {
  std::vector<float> tonnage;  // per class, of the cells whose grade reaches its cut-off
  std::vector<double> metal;
  float cw = 0;
};

// Tables the cells of header.csv (a line of names, then XC, YC, ZC, XINC, YINC, ZINC per cell) and of
// _tmpres.csv (a line of field names, then one line per cell, CW, the grade fields, PROPG and SG) by
// the grade field `grade`, one class per cut-off of `class_cutoffs` (class 1 first, cut-off 0). Raises
// error 62 when _tmpres.csv holds fewer cells than header.csv.
MiningBlockResource table_mining_block(std::istream& header, std::istream& values, const std::string& grade,
                                       const std::vector<double>& class_cutoffs);

// The block of log_res_mblk.csv for one mining block of `perimeter`.
ResLogBlock mining_block_log_block(const std::string& perimeter, const std::string& date,
                                   const std::vector<std::string>& grade_texts,
                                   const MiningBlockResource& resource);

void m_cal_res_per_p031();
