#pragma once
// What the mining-block tables of proportional models share: a cell's seven grade classes (tonnage
// proportions TP1..TP7 and grades GP1..GP7), their dilution to a channel width of 1, the sums of the
// classes above each cut-off, and the table block they append to whittle_log.csv.
#include <array>
#include <string>
#include <vector>

inline constexpr std::size_t kMiningBlockClasses = 7;
using ClassValues = std::array<float, kMiningBlockClasses>;

// Dilutes a cell of channel width `cw` below 1 to a width of 1, in single precision: each class keeps
// its metal TP x GP while its proportion grows by 1 / cw; proportions that then sum above 1 are scaled
// down to sum to 1; a class with a proportion above 0 takes the grade that keeps its metal. A width of
// 1 or more leaves the cell as it is. A width of 0 or below cannot be diluted: the cell is left as it
// is and the answer is false.
bool dilute_to_unit_width(float cw, ClassValues& tp, ClassValues& gp);

// The seven rows of a mining-block table: row k sums the classes k..7 of every cell added.
struct MiningBlockTable {
  ClassValues tonnage{};
  ClassValues metal{};
  // Adds a cell of `volume` (m3) and density `sg`: class tonnage volume x sg x TPl, class metal GPl x
  // that tonnage.
  void add_cell(float volume, float sg, const ClassValues& tp, const ClassValues& gp);
  // metal / tonnage, 0 without tonnage.
  float grade(std::size_t row) const;
};

// The block appended to whittle_log.csv for one model: an empty line, the model's name, the header
// line, and seven rows of the model, the date, the cut-off label (empty beyond the labels given), the
// tonnage, grade, metal and metal in million troy ounces. Lines end with CR LF. `extra_header` and
// `extra_items` (one per row) add columns after the seventh.
std::string mining_block_table_text(const std::string& model, const std::string& date,
                                    const std::vector<std::string>& labels, const MiningBlockTable& table,
                                    const std::string& extra_header = {},
                                    const std::vector<std::string>& extra_items = {});
