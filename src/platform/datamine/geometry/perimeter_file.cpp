#include "platform/datamine/geometry/perimeter_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/plan_polygon.h"
#include "platform/datamine/selection.h"

namespace platform::dm {

std::size_t PerimeterFile::field(std::string_view name) const {
  const int f = table.find(name);
  if (f < 0) reject("field " + std::string(name) + " is not in the perimeter file");
  return static_cast<std::size_t>(f);
}

std::size_t PerimeterFile::coordinate(std::string_view name) const {
  const auto f = field(name);
  if (!table.is_numeric(f)) reject("field " + std::string(name) + " of the perimeter file is not numeric");
  return f;
}

namespace {

// A key that two numbers share exactly when format_number writes them alike: the number that text
// stands for (fifteen significant digits always tell two such texts apart). A whole number of
// fifteen digits at most is written exactly, so it is its own key without the text.
std::uint64_t number_text_key(double value) {
  if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) return std::bit_cast<std::uint64_t>(value);
  char text[40];
  const auto length = format_number(value, text);
  double written = 0;
  std::from_chars(text, text + length, written);
  return std::bit_cast<std::uint64_t>(written);
}

// Numbers keys in the order they first appear. While each new key comes after every key before it
// (a file sorted by its key, the usual case) the keys seen are in order, and a key is looked up by
// bisection with nothing allocated per key; the first new key out of order moves them all into a
// hash table.
template <class Key>
class KeyNumbers {
 public:
  std::size_t number_of(const Key& key) {
    if (!in_order_) return table_.try_emplace(key, table_.size()).first->second;
    if (ascending_.empty() || ascending_.back() < key) {
      ascending_.push_back(key);
      return ascending_.size() - 1;
    }
    const auto at = std::lower_bound(ascending_.begin(), ascending_.end(), key);
    if (*at == key) return static_cast<std::size_t>(at - ascending_.begin());
    in_order_ = false;
    table_.reserve(2 * ascending_.size());
    for (std::size_t k = 0; k < ascending_.size(); ++k) table_.emplace(ascending_[k], k);
    ascending_ = {};
    return table_.try_emplace(key, table_.size()).first->second;
  }

 private:
  bool in_order_ = true;
  std::vector<Key> ascending_;
  std::unordered_map<Key, std::size_t> table_;
};

// The group of each record, numbered in the order their key first appears; `key_of(r)` is record
// r's key, equal keys one group. A record whose `same_as_before(r)` holds joins the group of the
// record before it without a look-up (strings are mostly written point after point).
template <class Key, class KeyOf, class SameAsBefore>
std::vector<std::size_t> group_numbers(std::size_t rows, KeyOf key_of, SameAsBefore same_as_before) {
  std::vector<std::size_t> group(rows);
  KeyNumbers<Key> groups;
  for (std::size_t r = 0; r < rows; ++r) {
    if (r > 0 && same_as_before(r)) {
      group[r] = group[r - 1];
      continue;
    }
    group[r] = groups.number_of(key_of(r));
  }
  return group;
}

}  // namespace

RecordGroups group_records(const Table& table, std::size_t f) {
  const auto rows = table.rows();
  std::vector<std::size_t> group;
  if (table.is_numeric(f)) {
    const auto& numbers = table.numbers(f);
    group = group_numbers<std::uint64_t>(
        rows, [&](std::size_t r) { return number_text_key(numbers[r]); },
        [&](std::size_t r) {
          return std::bit_cast<std::uint64_t>(numbers[r]) == std::bit_cast<std::uint64_t>(numbers[r - 1]);
        });
  } else {
    group = group_numbers<std::string_view>(
        rows, [&](std::size_t r) { return table.text(f, r); },
        [&](std::size_t r) { return table.text(f, r) == table.text(f, r - 1); });
  }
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
  PerimeterFile file;
  file.table = selections.empty() ? std::move(whole) : whole.pick_rows(selected_rows(whole, selections));
  file.field("PVALUE");
  file.coordinate("XP");
  file.coordinate("YP");
  return std::move(file.table);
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
