#include "reporting/resource_classes.h"

#include <cmath>

#include "base/text_rules.h"
#include "platform/datamine/table.h"
#include "reporting/extract_lines.h"

ResourceClasses table_extract(std::istream& csv, const ResourceQuery& query) {
  const model_cells::ReefShares& shares = query.shares;
  const std::size_t classes = query.class_cutoffs.size();
  const std::size_t variables = query.variables.size();
  ResourceClasses result;
  result.tonnage.assign(classes, 0.0);
  result.grade.assign(classes, std::vector<std::optional<double>>(variables));
  std::vector<std::vector<double>> metal(classes, std::vector<double>(variables, 0.0));
  std::vector<std::vector<double>> graded(classes, std::vector<double>(variables, 0.0));

  std::string header_line;
  if (!next_extract_line(csv, header_line)) header_line.clear();
  const auto header = extract_items(header_line);
  for (const std::string_view field : header)
    if (!field.empty()) result.held_fields.emplace_back(field);
  const int ijk = field_column(header, "IJK"), xinc = field_column(header, "XINC"),
            yinc = field_column(header, "YINC"), zinc = field_column(header, "ZINC");
  const int propg = field_column(header, "PROPG"), propgr = field_column(header, "PROPGR"),
            sg = field_column(header, "SG");
  const int cutoff = field_column(header, query.cutoff_field);
  std::vector<int> variable_columns;
  for (const std::string& v : query.variables) {
    variable_columns.push_back(field_column(header, v));
    if (variable_columns.back() < 0) result.missing_variables.push_back(v);
  }
  result.lacks_cutoff_field = cutoff < 0;
  if (result.refused()) return result;
  const bool whole_cells = !query.proportional || (propg < 0 && propgr < 0);

  std::string line;
  std::vector<double> values(variables);
  while (next_extract_line(csv, line)) {
    if (line.empty()) continue;
    const auto items = extract_items(line);
    // Every value is read afresh for each cell: an item the cell's line lacks, or one that is no number
    // (empty, "-"), is absent, never 0 and never the cell before's. Sizes are read as numbers: a cell
    // without one has no volume.
    const auto size = [&items](int column) { return item_number(items, column); };
    const auto value = [&items](int column) {
      return item_value(items, column).value_or(platform::dm::kAbsent);
    };
    const auto held = [&value](int column) {
      return column < 0 ? std::nullopt : std::optional<double>(value(column));
    };
    const double grade = value(cutoff);
    const std::optional<double> fill = whole_cells ? 1.0 : cell_fill(held(propg), held(propgr));
    const std::optional<double> own_sg = held(sg);
    const std::optional<double> density = cell_density(own_sg, query.default_sg);
    // A cell of no reef is no resource, whatever else it lacks.
    if (!fill) {
      result.absent.left_out(propgr < 0 ? "PROPG" : "PROPG (nor PROPGR)");
      continue;
    }
    if (*fill <= 0) continue;
    if (platform::dm::is_absent(grade)) {
      result.absent.left_out(query.cutoff_field);
      continue;
    }
    if (!density) {
      result.absent.left_out("SG");
      continue;
    }
    // A cell of a model that carries SG, weighed at the default for want of its own, is told: a model
    // without SG is weighed at the default throughout, as the person asked.
    if (sg >= 0 && !cell_density(own_sg, 0))
      result.absent.at_default("SG", base::plain_number_text(query.default_sg, base::Precision::Double));
    const double cell = ijk < 0 ? -1 : value(ijk);
    if (shares.kind(cell, size(xinc), size(yinc), size(zinc), *fill) ==
        model_cells::ReefShares::Kind::Unknown)
      ++result.unknown_records;
    const double tonnage = shares.reef_volume(cell, size(xinc), size(yinc), size(zinc), *fill) * *density;
    for (std::size_t v = 0; v < variables; ++v) {
      values[v] = value(variable_columns[v]);
      if (platform::dm::is_absent(values[v])) result.absent.out_of_mean(query.variables[v]);
    }
    for (std::size_t k = 0; k < classes; ++k) {
      if (grade < query.class_cutoffs[k]) continue;
      result.tonnage[k] += tonnage;
      for (std::size_t v = 0; v < variables; ++v) {
        if (platform::dm::is_absent(values[v])) continue;
        metal[k][v] += tonnage * values[v];
        graded[k][v] += tonnage;
      }
    }
  }

  for (std::size_t k = 0; k < classes; ++k)
    for (std::size_t v = 0; v < variables; ++v)
      // A class of no tonnage shows 0 at 0, as the tables always have; a class with tonnage none of
      // whose cells carries the variable has no grade of it.
      if (graded[k][v] > 0)
        result.grade[k][v] = metal[k][v] / graded[k][v];
      else if (!(result.tonnage[k] > 0))
        result.grade[k][v] = 0.0;
  return result;
}

std::string ResourceClasses::ungraded_classes_text(const ResourceQuery& query) const {
  std::string text;
  for (std::size_t k = 0; k < tonnage.size() && k < query.class_cutoffs.size(); ++k) {
    if (!(tonnage[k] > 0)) continue;
    for (std::size_t v = 0; v < grade[k].size() && v < query.variables.size(); ++v) {
      if (grade[k][v]) continue;
      const double cutoff = query.class_cutoffs[k];
      const std::string cells =
          std::isinf(cutoff)
              ? std::string("no cell")
              : "no cell above cut-off " + base::plain_number_text(cutoff, base::Precision::Double);
      text += (text.empty() ? "" : "; ") + cells + " carries " + query.variables[v] + ": its " +
              query.variables[v] + " is left empty";
    }
  }
  return text;
}

std::string ResourceClasses::notes(const ResourceQuery& query) const {
  const std::string cells = absent.text(), classes = ungraded_classes_text(query);
  return cells + (cells.empty() || classes.empty() ? "" : "; ") + classes;
}

std::string refused_fields_cause(const std::string& model, const ResourceQuery& query,
                                 const ResourceClasses& classes) {
  std::string cause;
  if (classes.lacks_cutoff_field)
    cause = missing_field_cause(model, "the cut-off field", {query.cutoff_field}, classes.held_fields);
  else
    cause = missing_field_cause(model, "the grade field", classes.missing_variables, classes.held_fields);
  return cause + ": its table would count nothing by it";
}
