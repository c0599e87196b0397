#include "platform/datamine/geometry/string_file_surface.h"

#include "platform/datamine/geometry/perimeter_file.h"
#include "platform/datamine/selected_input.h"
#include "platform/datamine/selection.h"

namespace platform::dm {

namespace {

// The whole file read and its records grouped by PVALUE, each group a string.
SurfaceInput grouped_strings(CommandContext& context, const std::string& name,
                             const std::vector<std::string>& selections, bool perimeters) {
  const auto strings = read_string_records(context, name, selections);
  const auto xyz = string_point_fields(strings, name);
  const auto& x = strings.numbers(xyz[0]);
  const auto& y = strings.numbers(xyz[1]);
  const auto& z = strings.numbers(xyz[2]);
  const auto groups = group_records(strings, static_cast<std::size_t>(strings.find("PVALUE")));
  SurfaceInput input(strings.rows());
  for (std::size_t g = 0; g < groups.count(); ++g) {
    input.begin_string();
    for (auto k = groups.starts[g]; k < groups.starts[g + 1]; ++k) {
      if (k + kForeseenPoints < groups.records.size()) {
        const auto ahead = groups.records[k + kForeseenPoints];
        input.foresee({x[ahead], y[ahead], 0});
      }
      const auto r = groups.records[k];
      input.add_string_point({x[r], y[r], z[r]});
    }
    input.end_string(perimeters);
  }
  return input;
}

}  // namespace

SurfaceInput read_surface_strings(CommandContext& context, const std::string& name,
                                  const std::vector<std::string>& selections, bool perimeters) {
  const auto file = context.open_table(name);
  const RecordSelection selection(file->fields(), selections);
  const Table fields(file->fields());
  check_string_fields(fields);
  const auto xyz = string_point_fields(fields, name);
  const auto pvalue = string_file_field(fields, "PVALUE");
  // Sized for every record when all are taken; a selection's records are not known before.
  SurfaceInput input(selection.selects_all() ? file->rows() : 0);
  StringNumbers numbers;
  numbers.reserve(file->rows());
  std::size_t begun = 0;  // strings begun so far; the last one is being added to
  bool together = true;
  for_each_selected_chunk(*file, selection, {pvalue, xyz[0], xyz[1], xyz[2]},
                          [&](const Table& chunk, const std::vector<std::size_t>& rows) {
                            if (!together) return;
                            const auto& x = chunk.numbers(1);
                            const auto& y = chunk.numbers(2);
                            const auto& z = chunk.numbers(3);
                            for (std::size_t k = 0; k < rows.size(); ++k) {
                              if (const auto ahead = k + kForeseenPoints; ahead < rows.size())
                                input.foresee({x[rows[ahead]], y[rows[ahead]], 0});
                              const auto r = rows[k];
                              const auto string = numbers.of(chunk, 0, r);
                              if (string == begun) {
                                if (begun > 0) input.end_string(perimeters);
                                input.begin_string();
                                ++begun;
                              } else if (string + 1 != begun) {
                                together = false;  // a string met again after another
                                return;
                              }
                              input.add_string_point({x[r], y[r], z[r]});
                            }
                          });
  if (!together) return grouped_strings(context, name, selections, perimeters);
  if (begun > 0) input.end_string(perimeters);
  return input;
}

}  // namespace platform::dm
