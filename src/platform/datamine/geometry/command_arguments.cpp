#include "platform/datamine/geometry/command_arguments.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"

namespace platform::dm {

std::size_t coordinate_field(const CommandText& command, std::string_view name,
                             const std::vector<Field>& fields, bool named_by_default) {
  const auto given = command.field(name);
  const bool blank = !given || base::trim(*given).empty();
  if (blank && !named_by_default) reject("field *" + std::string(name) + " is not given");
  const auto field_name = blank ? std::string(name) : base::trim(*given);
  for (std::size_t f = 0; f < fields.size(); ++f)
    if (base::iequals(fields[f].name, field_name)) {
      if (fields[f].type != FieldType::Numeric) reject("field " + field_name + " is not numeric");
      return f;
    }
  reject("field " + field_name + " is not in the file");
}

std::array<std::size_t, 3> point_fields(const CommandText& command, const std::vector<Field>& fields,
                                        bool named_by_default) {
  return {coordinate_field(command, "X", fields, named_by_default),
          coordinate_field(command, "Y", fields, named_by_default),
          coordinate_field(command, "Z", fields, named_by_default)};
}

int subcell_count(const CommandText& command, std::string_view name) {
  const double value = number_parameter(command, name, 1);
  if (!(value >= 0 && value <= 1000) || value != std::floor(value))
    reject("@" + std::string(name) + " must be a whole number from 0 to 1000");
  return std::max(1, static_cast<int>(value));
}

void require_plan_plane(const CommandText& command) {
  auto plane = command.param("PLANE").value_or("");
  if (plane.empty() && !command.answers.empty()) plane = command.answers.front();
  std::erase(plane, '\'');
  plane = base::to_upper(base::trim(plane));
  if (!plane.empty() && plane != "XY")
    reject("@PLANE=" + plane + ": only the plane 'XY' (cells cut in Z) is filled by the stand-in");
}

}  // namespace platform::dm
