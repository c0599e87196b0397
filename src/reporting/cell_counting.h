#pragma once
// The rule every resource table counts a cell by. The package writes an absent value (a field the
// cell holds no value of) as -1E+30: it is never a number in a table.
//  - A cell counts only with its cut-off grade, its fill and its SG: a cell lacking one of them is left
//    out of every class, and counted as lacking it. A cell of no reef (a fill of 0) is passed over
//    whatever else it lacks.
//  - Its fill is PROPG when above 0, else PROPGR when above 0. A fill of 0 (or below) holds no reef:
//    the cell has no tonnage. A PROPG that is absent where PROPGR is absent or not held is no fill.
//  - Its SG is its own when above 0, else the table's default SG when above 0; absent, 0 or below
//    without a default, the cell has none. A cell weighed at the default for want of its own is told,
//    as every value taken in place of a cell's own is.
//  - A grade absent in a cell leaves the cell out of that grade's weighted mean; its tonnage still
//    counts in the class.
// The cells left out, and those left out of a mean, are told by field.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The fill of a cell from its PROPG and PROPGR (nothing for a field the model does not hold): the
// fill (0 for a cell of no reef), or nothing when the cell lacks one.
std::optional<double> cell_fill(std::optional<double> propg, std::optional<double> propgr);

// The SG a cell is weighed at, or nothing when it has none.
std::optional<double> cell_density(std::optional<double> sg, double default_sg);

// The cells a table left out for lacking a field, and those it left out of a grade's mean.
class AbsentCells {
 public:
  void left_out(const std::string& field) { add(left_out_, field); }
  void out_of_mean(const std::string& field) { add(out_of_mean_, field); }
  // A cell without `field` of its own, counted at the table's default `value` of it.
  void at_default(const std::string& field, const std::string& value) {
    add(at_default_, field + " " + value);
  }
  bool empty() const { return left_out_.empty() && out_of_mean_.empty() && at_default_.empty(); }
  // "2 cells without PROPG (nor PROPGR) are not counted; 1 cell without AG is left out of the mean of
  // AG (its tonnage counts); 3 cells without SG are weighed at the default SG 2.7", the fields in the
  // order first met; empty when none was.
  std::string text() const;

 private:
  struct Count {
    std::string field;
    std::size_t cells = 0;
  };
  static void add(std::vector<Count>& counts, const std::string& field);
  std::vector<Count> left_out_, out_of_mean_, at_default_;  // at_default_: "<field> <value>"
};

// "A1_mbmod does not hold the cut-off field AU; it holds XC, YC, ZC, ...": why a table refuses a model
// that lacks a field it is asked to count by (`what` "the cut-off field", "the grade field"), naming the
// fields the model holds.
std::string missing_field_cause(const std::string& model, const std::string& what,
                                const std::vector<std::string>& missing,
                                const std::vector<std::string>& held);
