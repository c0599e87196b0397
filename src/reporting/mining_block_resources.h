#pragma once
// The resource of a proportional block model by mining block ("Calculate Resources for mining
// blocks"): the mining blocks are the perimeters of a perimeter file told apart by COLOUR; every
// COLOUR value the file holds is a block, tabled above each cut-off into log_res_mblk.csv.
//
// log_res_mblk.csv (project directory, appended, CR LF) holds per block an empty line, the block's
// name ("mblk_per block 2": the perimeter file and the block's COLOUR), the header
// "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw", a row per class (class 1 is cut-off
// 0, class k + 1 the k-th grade of cur_cutoff.txt), and a note of the cells left out for a value they
// lack. log_res_zero.csv (appended) receives the header line once a run and each block's row at cut-off
// 0, named by the block ("mblk_per block 2,..."), as the per-perimeter table keeps res_log_zero.csv.
//
// A block is tabled as the kriged-model resource table tables the model's cells inside it
// (resource_classes.h): each cell's reef tonnage, its reef volume (the model's own cells told apart as
// that table tells them) x SG, counts in every class whose cut-off the chosen grade field reaches, with
// that grade as its grade; "cw" is the cells' mean CW weighted by their reef tonnage, shown on rows
// with tonnage. The person chooses one grade field (AUOK, AUSK or AUI) on the estimation-variable
// panel. A model whose reef cannot be told from its records is refused, as that table refuses it.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "reporting/cell_counting.h"
#include "reporting/res_log.h"
#include "shared/model_cells.h"

inline constexpr const char* kMiningBlockLog = "log_res_mblk.csv";
inline constexpr const char* kMiningBlockZeroLog = "log_res_zero.csv";
inline constexpr int kMaxMiningBlockGrades = 14;

struct MiningBlockResource {
  std::vector<float> tonnage;  // per class, of the cells whose grade reaches its cut-off
  std::vector<double> metal;
  std::optional<float> cw;  // nothing when no cell of the block carries CW
  AbsentCells absent;
  std::size_t unknown_records = 0;  // records whose reef cannot be told (model_cells.h)
};

// Tables the cells of header.csv (a line of names, then XC, YC, ZC, XINC, YINC, ZINC, IJK per cell) and
// of _tmpres.csv (a line of field names, then one line per cell, CW, the grade fields, PROPG and SG) by
// the grade field `grade`, one class per cut-off of `class_cutoffs` (class 1 first, cut-off 0), the
// records told apart by `shares` (those of the whole model, model_reef_shares). Raises error 62 when
// _tmpres.csv holds fewer cells than header.csv.
MiningBlockResource table_mining_block(
    std::istream& header, std::istream& values, const std::string& grade,
    const std::vector<double>& class_cutoffs,
    const model_cells::ReefShares& shares = model_cells::ReefShares(std::nullopt));

// The block of log_res_mblk.csv for the mining block `colour` of `perimeter`: a row per class.
ResLogBlock mining_block_log_block(const std::string& perimeter, const std::string& colour,
                                   const std::string& date, const std::vector<std::string>& grade_texts,
                                   const MiningBlockResource& resource);

// The block's row at cut-off 0 as log_res_zero.csv keeps it: its first item names the block (its title,
// "mblk_per block 2"), since every row of log_res_mblk.csv names only the perimeter file.
std::string zero_cutoff_row(const ResLogBlock& block);

void m_cal_res_per_p031();
