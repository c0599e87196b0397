#pragma once
// The resource of a block-model extract by cut-off class: the extract is the CSV file the package's
// output command writes (a header line of field names, then one line per cell). A cell's tonnage is
// XINC x YINC x ZINC x its proportion x its SG (a subcell's volume alone: model_cells.h); it counts in every
// class whose cut-off its cut-off value reaches, and adds tonnage x value to the metal of each variable
// there.
#include <istream>
#include <optional>
#include <string>
#include <vector>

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
  std::vector<double> tonnage;             // per class
  std::vector<std::vector<double>> grade;  // per class, per variable: metal / tonnage, 0 without tonnage
  // Records whose reef cannot be told from their proportion (model_cells.h): counted as proportional,
  // but the model cannot be tabled with them.
  std::size_t unknown_records = 0;
};

// Fields are found by their exact header name (case counts); a field the extract lacks reads as 0 in
// every cell, so a missing cut-off field puts every cell in class 1 only. Values are the numbers their
// items begin with. Proportion (when the query is proportional): PROPG when above 0, else PROPGR when above
// 0, else 1.
ResourceClasses table_extract(std::istream& csv, const ResourceQuery& query);
