#include "reporting/empty_selection.h"

#include "base/drives.h"
#include "base/text_rules.h"
#include "reporting/extract_lines.h"
#include "shared/shared_state.h"

std::string empty_selection_cause(const std::string& model, const std::string& perimeter, bool inside) {
  return "no cell of " + model + " with tonnage lies " + (inside ? "inside" : "outside") + " the perimeter " +
         perimeter + ": its table would be all 0";
}

std::string empty_start_model_selection_cause(const std::string& model, const std::string& start_model,
                                              const std::string& perimeter, bool inside) {
  return "no cell of " + model + " with tonnage lies in the cells of the start model " + start_model + " " +
         (inside ? "inside" : "outside") + " the perimeter " + perimeter + ": its table would be all 0";
}

std::string empty_start_model_cause(const std::string& start_model, const std::string& perimeter,
                                    bool inside) {
  return "the start model " + start_model + " has no cell " + (inside ? "inside" : "outside") +
         " the perimeter " + perimeter + ": no model can be tabled within it";
}

std::string diluted_model_cause(const std::string& model, std::istream& csv) {
  std::string line;
  next_extract_line(csv, line);
  const auto header = extract_items(line);
  if (field_column(header, "TF") < 0 && field_column(header, "TFD") < 0) return {};
  return model +
         " is a diluted model: its diluted tonnage and grade are its classes TP1.. and GP1.., which this "
         "table does not read; it would give the resource before the dilution. Table it with \"Calculate "
         "Resource (GP's and TP's)\" (Resource Reporting) instead.";
}

namespace {

// The proportional model that a model cut to its proportion was made from, when the project holds it:
// for A1_finmod_s_final, A1_finmod_p_final, else the combination's A1_finmod_p.
std::string proportional_source(const std::string& model) {
  const std::string cut = "_finmod_s";
  const std::size_t at = model.rfind(cut);
  if (at == std::string::npos) return {};
  const std::string base = model.substr(0, at) + "_finmod_p";
  for (const std::string& source : {base + model.substr(at + cut.size()), base})
    if (source != model && base::file_exists(g_project_dir + "\\" + source + ".dm")) return source;
  return {};
}

}  // namespace

std::string unknown_reef_cause(const std::string& model, std::size_t records) {
  const std::string source = proportional_source(model);
  return model + " is not tabled: " + base::grouped_count(records) +
         " of its records are parts of cells whose reef cannot be told from their proportions (a model cut "
         "to its proportion from a model of parts of cells, or one whose cells lost some of their parts). " +
         (source.empty() ? "Table the model whose cells they were cut from instead."
                         : "Table " + source + ", the proportional model it was made from, instead.");
}
