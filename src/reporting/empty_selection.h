#pragma once
// What a resource table says of a model it could not table: the perimeter (or the part of the start
// model in it) leaves no cell with tonnage, so the model's table would be all 0, or the model is not
// one the table counts. The run says so instead of tabling zeros and ending "Complete".
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// "no cell of krig_a with tonnage lies inside the perimeter gc_per: its table would be all 0"
std::string empty_selection_cause(const std::string& model, const std::string& perimeter, bool inside);

// The same for a model cut by the part of a start model that lies inside (or outside) the perimeter:
// "no cell of B_finmod_p with tonnage lies in the cells of the start model A1stm inside the perimeter
// project_per: its table would be all 0".
std::string empty_start_model_selection_cause(const std::string& model, const std::string& start_model,
                                              const std::string& perimeter, bool inside);

// When no cell of the start model lies inside (or outside) the perimeter, no model can be tabled by
// it: "the start model A1stm has no cell inside the perimeter B_gcpg_per: no model can be tabled
// within it".
std::string empty_start_model_cause(const std::string& start_model, const std::string& perimeter,
                                    bool inside);

// When the header line of the extract `csv` holds a field the dilution adds (its skin factor TF or its
// percentage factor TFD): why the kriged-model table does not table `model`. The dilution scales the
// classes TP1.. and their grades GP1.. and leaves PROPG and the kriged grades as they were, so the table
// would count the resource before the dilution; the grade-tonnage table reads the classes. Empty for any
// other model. Reads the header line only.
std::string diluted_model_cause(const std::string& model, std::istream& csv);

// Why `model` is not tabled when `records` of its records are parts of cells whose reef cannot be told
// from their proportions (shared/model_cells.h), and what to table instead: for a model cut to its
// proportion (..._finmod_s...), the proportional model it was made from where the project holds it,
// never the model refused.
std::string unknown_reef_cause(const std::string& model, std::size_t records);
