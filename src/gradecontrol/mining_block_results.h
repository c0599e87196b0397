#pragma once
// The result files of the ZBL mining-block plots (<reef>_planres.csv and <reef>_actualres.csv): one
// row per perimeter of the month, read back from the per-perimeter blocks of res_log.csv.
//
// res_log.csv is read as blocks separated by empty lines (however many stand at the top): a title
// line, a header line and the data rows. A perimeter's block is the block whose title is the kind of
// the run ("Planned" or "Actual") and whose first data row names the reef (letter case counts) and
// the perimeter's number (BLK_ID); a block repeated later in the file replaces the earlier one. The
// row taken is the block's second data row (the first cut-off grade of the list), or its only row
// when the list held no grade.
//
// A result file holds the header of the blocks read (of the last block of that reef and kind, else
// of the file's last block), then per perimeter: the reef, the block's perimeter number, BLOCKNO and
// OREBLOCK as texts, and the numeric values of File, Date, Cut_Off, AREA, Tonnage and every
// variable. A perimeter without a block gets the number 0 and empty items. Numbers are written
// between a blank (or their sign) and a blank; the last item has no comma after it; CR LF.
#include <istream>
#include <string>
#include <vector>

// At most this many values after OREBLOCK (File, Date, Cut_Off, AREA, Tonnage and five variables).
inline constexpr int kMaxResultValues = 10;

// The result file's text for the perimeters given (their PVALUE texts, in order). Raises error 9
// when a taken row holds more than kMaxResultValues values.
std::string mining_block_result_file(std::istream& res_log, const std::string& reef, const std::string& kind,
                                     const std::vector<std::string>& perimeters);
