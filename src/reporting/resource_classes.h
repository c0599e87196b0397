#pragma once
// The resource of a block-model extract by cut-off class: the extract is the CSV file the package's
// output command writes (a header line of field names, then one line per cell). A cell's tonnage is
// XINC x YINC x ZINC x its proportion x its SG (a subcell's volume alone: model_cells.h); it counts in every
// class whose cut-off its cut-off value reaches, and adds tonnage x value to the metal of each variable
// there. Cells lacking a value are counted by the rule of cell_counting.h.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "reporting/cell_counting.h"
#include "shared/model_cells.h"

struct ResourceQuery {
  std::string cutoff_field;            // compared with the cut-offs ("AU")
  std::vector<std::string> variables;  // the grades averaged, in list order
  double default_sg = 0;               // for cells whose SG is not above 0
  std::vector<double> class_cutoffs;   // class 1 first (cut-off 0)
  bool proportional = true;            // false: every cell counts whole, whatever its PROPG or PROPGR
  // The reef shares of the model the extract was cut from (model_reef_shares), to tell the cells cut to
  // their reef, which count their volume alone (their proportion is in it already). Without the model's
  // whole cell (the default) every cell counts its volume times its proportion.
  model_cells::ReefShares shares{std::nullopt};
};

struct ResourceClasses {
  std::vector<double> tonnage;  // per class
  // per class, per variable: metal / the tonnage of the cells holding the variable; nothing where the
  // class has tonnage but no cell of it holds the variable (no value is no number); 0 in a class of no
  // tonnage
  std::vector<std::vector<std::optional<double>>> grade;
  // Records whose reef cannot be told from their proportion (model_cells.h): counted as proportional,
  // but the model cannot be tabled with them.
  std::size_t unknown_records = 0;
  // The cells left out, or left out of a variable's mean, for a value they lack.
  AbsentCells absent;
  // A table asked for a field the extract does not hold is not made (every figure is 0): the cut-off
  // field or the variables it lacks, and the fields it holds, to tell the person.
  bool lacks_cutoff_field = false;
  std::vector<std::string> missing_variables;
  std::vector<std::string> held_fields;
  bool refused() const { return lacks_cutoff_field || !missing_variables.empty(); }
  // "no cell above cut-off 3 carries AG: its AG is left empty": the classes with tonnage whose cells
  // all lack a variable, which show no figure of it; empty when there is none.
  std::string ungraded_classes_text(const ResourceQuery& query) const;
  // What the table's figures leave out: the cells (absent) and then the classes without a grade.
  std::string notes(const ResourceQuery& query) const;
};

// Why the table of `model` is refused (classes.refused()), naming the fields it holds.
std::string refused_fields_cause(const std::string& model, const ResourceQuery& query,
                                 const ResourceClasses& classes);

// Fields are found by their exact header name (case counts). Values are the numbers their items hold;
// an item that is no number (empty, "-") or that a short line lacks is absent, as the package's absent
// value is: counted by the rule of cell_counting.h, never as 0. A cell's sizes are the numbers their
// items begin with (0 without one). The proportion (when the query is proportional) is the cell's
// fill (cell_counting.h); an extract holding neither PROPG nor PROPGR is of whole cells, each counting
// whole. An extract without SG weighs every cell at the default SG.
ResourceClasses table_extract(std::istream& csv, const ResourceQuery& query);
