#include "reporting/resource_classes.h"

#include "reporting/extract_lines.h"

ResourceClasses table_extract(std::istream& csv, const ResourceQuery& query) {
  const model_cells::ReefShares& shares = query.shares;
  const std::size_t classes = query.class_cutoffs.size();
  const std::size_t variables = query.variables.size();
  ResourceClasses result;
  result.tonnage.assign(classes, 0.0);
  std::vector<std::vector<double>> metal(classes, std::vector<double>(variables, 0.0));

  std::string header_line;
  if (!next_extract_line(csv, header_line)) header_line.clear();
  const auto header = extract_items(header_line);
  const int ijk = field_column(header, "IJK"), xinc = field_column(header, "XINC"),
            yinc = field_column(header, "YINC"), zinc = field_column(header, "ZINC");
  const int propg = field_column(header, "PROPG"), propgr = field_column(header, "PROPGR"),
            sg = field_column(header, "SG");
  const int cutoff = field_column(header, query.cutoff_field);
  std::vector<int> variable_columns;
  for (const std::string& v : query.variables) variable_columns.push_back(field_column(header, v));

  std::string line;
  std::vector<double> values(variables);
  while (next_extract_line(csv, line)) {
    if (line.empty()) continue;
    const auto items = extract_items(line);
    // Every value is read afresh for each cell: a field the cell lacks is 0, never the cell before's.
    const auto value = [&items](int column) { return item_number(items, column); };
    const double g = value(propg), gr = value(propgr), cell_sg = value(sg);
    const double proportion = !query.proportional ? 1.0 : g > 0 ? g : (gr > 0 ? gr : 1.0);
    const double density = cell_sg > 0 ? cell_sg : query.default_sg;
    const double cell = ijk < 0 ? -1 : value(ijk);
    if (shares.kind(cell, value(xinc), value(yinc), value(zinc), proportion) ==
        model_cells::ReefShares::Kind::Unknown)
      ++result.unknown_records;
    const double tonnage =
        shares.reef_volume(cell, value(xinc), value(yinc), value(zinc), proportion) * density;
    const double grade = value(cutoff);
    for (std::size_t v = 0; v < variables; ++v) values[v] = value(variable_columns[v]);
    for (std::size_t k = 0; k < classes; ++k) {
      if (grade < query.class_cutoffs[k]) continue;
      result.tonnage[k] += tonnage;
      for (std::size_t v = 0; v < variables; ++v) metal[k][v] += tonnage * values[v];
    }
  }

  result.grade.assign(classes, std::vector<double>(variables, 0.0));
  for (std::size_t k = 0; k < classes; ++k)
    if (result.tonnage[k] > 0)
      for (std::size_t v = 0; v < variables; ++v) result.grade[k][v] = metal[k][v] / result.tonnage[k];
  return result;
}
