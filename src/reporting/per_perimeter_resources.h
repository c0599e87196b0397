#pragma once
// The resource of a grade block model inside every perimeter of a perimeter file: the ZBL mining-block
// evaluation runs it once for the month's planned and once for its actually mined perimeters.
//
// Per perimeter one block is appended to res_log.csv: an empty line, the title (the kind of the run,
// "Planned" or "Actual", for the ZBL profile; the perimeter's BLOCKNO otherwise), the header
// "Reef,BLK_ID,BLOCKNO,OREBLOCK,File,Date,Cut_Off,AREA,Tonnage,<variables>," and one row per cut-off
// class (cut-off 0 first, written as an empty item). Every item is followed by a comma. The class-1
// row also goes to res_log_zero.csv (which gets the header once per run) and the perimeter's points,
// with the class-1 grades, to perimeter.csv, which is loaded back as the string file <perimeters>val.
//
// A cell weighs XINC x YINC x ZINC x SG (no proportion, no default density: a cell without SG weighs
// nothing); class 1 takes every cell, class k + 1 the cells whose first variable reaches the k-th
// grade of cur_cutoff.txt.
#include <string>
#include <vector>

#include "reporting/res_log.h"
#include "reporting/resource_classes.h"

inline constexpr const char* kResLogZeroFile = "res_log_zero.csv";
inline constexpr const char* kPerimeterPointsFile = "perimeter.csv";
inline constexpr int kMaxPerimeterVariables = 10;
inline constexpr int kMaxPerimeterGrades = 13;
inline constexpr int kMaxPerimeterExtractFields = 64;

// The attributes of one perimeter, from the first of its points.
struct PerimeterAttributes {
  std::string pvalue;  // as the package wrote it
  double blockno = 0;
  double area = 0;
  std::string oreblock;
};

struct PerimeterTableInputs {
  std::string reef;
  std::string model;
  std::string date;                      // mm-dd-yyyy
  std::string title;                     // the block's title line
  std::vector<std::string> variables;    // the first is the cut-off variable
  std::vector<std::string> grade_texts;  // the grades of cur_cutoff.txt as written there
};

// The header line, every item followed by a comma.
std::string perimeter_block_header(const std::vector<std::string>& variables);

// The block of one perimeter; rows[0] is its class-1 row.
ResLogBlock perimeter_block(const PerimeterTableInputs& inputs, const PerimeterAttributes& perimeter,
                            const ResourceClasses& classes);

// The query that tables a perimeter's extract: class 1 below every value, whole cells, no default SG.
// Raises error 13 when a grade text is not a number.
ResourceQuery perimeter_query(const PerimeterTableInputs& inputs);

// The step: no window of its own; reads g_op_code, g_site_profile, g_current_file, the model box Text2
// of frm_zbl_evalmb, frm_sel_var's List2 and cur_cutoff.txt.
void m_cal_res_gc_p029();
