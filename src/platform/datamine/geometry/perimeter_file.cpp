#include "platform/datamine/geometry/perimeter_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/plan_polygon.h"
#include "platform/datamine/selection.h"

namespace platform::dm {

std::size_t PerimeterFile::field(std::string_view name) const {
  return string_file_field(table, name);
}

std::size_t PerimeterFile::coordinate(std::string_view name) const {
  return string_file_coordinate(table, name);
}

std::size_t string_file_field(const Table& table, std::string_view name) {
  const int f = table.find(name);
  if (f < 0) reject("field " + std::string(name) + " is not in the perimeter file");
  return static_cast<std::size_t>(f);
}

std::size_t string_file_coordinate(const Table& table, std::string_view name) {
  const auto f = string_file_field(table, name);
  if (!table.is_numeric(f)) reject("field " + std::string(name) + " of the perimeter file is not numeric");
  return f;
}

void check_string_fields(const Table& table) {
  string_file_field(table, "PVALUE");
  string_file_coordinate(table, "XP");
  string_file_coordinate(table, "YP");
}

namespace {

// A key that two numbers share exactly when format_number writes them alike: the number that text
// stands for (fifteen significant digits always tell two such texts apart). A whole number of
// fifteen digits at most is written exactly, so it is its own key without the text.
std::uint64_t number_text_key(double value) {
  if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value))
    return std::bit_cast<std::uint64_t>(value);
  char text[40];
  const auto length = format_number(value, text);
  double written = 0;
  std::from_chars(text, text + length, written);
  return std::bit_cast<std::uint64_t>(written);
}

}  // namespace

std::size_t StringNumbers::of(const Table& chunk, std::size_t f, std::size_t r) {
  if (chunk.is_numeric(f)) {
    const auto bits = std::bit_cast<std::uint64_t>(chunk.number(f, r));
    if (!any_ || bits != last_bits_) last_ = by_number_.number_of(number_text_key(chunk.number(f, r)));
    last_bits_ = bits;
  } else {
    const auto text = chunk.text(f, r);
    if (!any_ || text != last_text_) {
      last_text_ = text;
      last_ = by_text_.number_of(last_text_);
    }
  }
  any_ = true;
  return last_;
}

RecordGroups group_records(const Table& table, std::size_t f) {
  const auto rows = table.rows();
  std::vector<std::size_t> group(rows);
  StringNumbers numbers;
  for (std::size_t r = 0; r < rows; ++r) group[r] = numbers.of(table, f, r);
  // Counted, then each record put in its place: groups in order, records in table order in each.
  RecordGroups groups;
  const std::size_t count = rows == 0 ? 0 : *std::max_element(group.begin(), group.end()) + 1;
  groups.starts.assign(count + 1, 0);
  for (auto g : group) ++groups.starts[g + 1];
  for (std::size_t g = 0; g < count; ++g) groups.starts[g + 1] += groups.starts[g];
  groups.records.resize(rows);
  auto next = groups.starts;
  for (std::size_t r = 0; r < rows; ++r) groups.records[next[group[r]]++] = r;
  return groups;
}

Table read_string_records(CommandContext& context, const std::string& name,
                          const std::vector<std::string>& selections) {
  auto whole = context.read_table(name);
  auto table = selections.empty() ? std::move(whole) : whole.pick_rows(selected_rows(whole, selections));
  check_string_fields(table);
  return table;
}

PerimeterFile read_perimeters(CommandContext& context, const std::string& name,
                              const std::vector<std::string>& selections, bool perimeters_only) {
  PerimeterFile file;
  file.table = read_string_records(context, name, selections);
  const auto pvalue = file.field("PVALUE");
  const auto groups = group_records(file.table, pvalue);
  file.perimeters.reserve(groups.count());
  for (std::size_t g = 0; g < groups.count(); ++g) {
    const auto first = groups.records.begin() + static_cast<std::ptrdiff_t>(groups.starts[g]);
    const auto last = groups.records.begin() + static_cast<std::ptrdiff_t>(groups.starts[g + 1]);
    file.perimeters.push_back({file.table.value_text(pvalue, *first), {first, last}});
  }
  if (perimeters_only) {
    std::erase_if(file.perimeters, [&](const Perimeter& p) {
      if (p.records.size() >= 3) return false;
      context.note("perimeter " + p.pvalue + " of " + name + " has fewer than three points: left out");
      return true;
    });
  }
  return file;
}

std::array<std::size_t, 3> string_point_fields(const Table& table, const std::string& file) {
  std::array<std::size_t, 3> xyz{};
  const char* names[3] = {"XP", "YP", "ZP"};
  for (std::size_t a = 0; a < 3; ++a) {
    const int f = table.find(names[a]);
    if (f < 0 || !table.is_numeric(static_cast<std::size_t>(f)))
      reject("field " + std::string(names[a]) + " is not a numeric field of " + file);
    xyz[a] = static_cast<std::size_t>(f);
  }
  return xyz;
}

bool is_string_point_field(std::string_view name) {
  for (const char* own : {"XP", "YP", "ZP", "PTN", "PVALUE"})
    if (base::iequals(name, own)) return true;
  return false;
}

std::vector<PlanPoint> plan_points(const PerimeterFile& file, const Perimeter& perimeter) {
  const auto xp = file.coordinate("XP"), yp = file.coordinate("YP");
  std::vector<PlanPoint> points;
  points.reserve(perimeter.records.size());
  for (auto r : perimeter.records) points.push_back({file.table.number(xp, r), file.table.number(yp, r)});
  return points;
}

}  // namespace platform::dm
