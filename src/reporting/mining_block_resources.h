#pragma once
// The resource of a proportional block model by mining block ("Calculate Resources for mining
// blocks"): the mining blocks are the perimeters of a perimeter file told apart by COLOUR; every
// COLOUR value the file holds is a block, tabled above each cut-off into log_res_mblk.csv.
//
// log_res_mblk.csv (project directory, appended, CR LF) holds per block an empty line, the perimeter
// file's name, the header "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw" and seven
// rows for the classes 1 to 7 (class 1 is cut-off 0, class k + 1 the k-th grade of cur_cutoff.txt;
// a class beyond the list has an empty label and zeros). The k-th variable of the estimation-variable
// list names the field of the cell extract that weighs class k (a field the extract lacks, or a
// class without a variable, weighs 0). A cell's class tonnage is that weight x XINC x YINC x ZINC x
// SG, and its class metal is that tonnage x the same weight: the weight field also stands for the
// class grade. A row sums its class and every class above it. "cw" is the block's mean channel width
// weighted by the tonnage of its cells. log_res_zero.csv receives the header line once per block.
#include <istream>
#include <string>
#include <vector>

#include "reporting/res_log.h"

inline constexpr const char* kMiningBlockLog = "log_res_mblk.csv";
inline constexpr const char* kMiningBlockZeroLog = "log_res_zero.csv";
inline constexpr int kMaxMiningBlockVariables = 10;
inline constexpr int kMaxMiningBlockGrades = 14;

struct MiningBlockResource {
  std::vector<float> tonnage;  // per class, the class and those above it
  std::vector<double> metal;
  float cw = 0;
};

// Sums the cells of header.csv (a line of names, then XC, YC, ZC, XINC, YINC, ZINC per cell) and of
// _tmpres.csv (a line of field names, then one line per cell) over `classes` classes. Raises error 62
// when _tmpres.csv holds fewer cells than header.csv.
MiningBlockResource table_mining_block(std::istream& header, std::istream& values,
                                       const std::vector<std::string>& variables, int classes);

// The block of log_res_mblk.csv for one mining block of `perimeter`.
ResLogBlock mining_block_log_block(const std::string& perimeter, const std::string& date,
                                   const std::vector<std::string>& grade_texts,
                                   const MiningBlockResource& resource);

void m_cal_res_per_p031();
