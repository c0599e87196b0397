#include "patterndesign/project_perimeters.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/text_rules.h"

namespace {

std::string bound(double value) {
  return base::number_text(value, base::Precision::Double);
}

}  // namespace

std::optional<int> project_number(std::string_view text) {
  const auto value = base::parse_number(text);
  if (!value || *value != std::floor(*value) || *value < 1 || *value > 999) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<PerimeterStatus> perimeter_status(std::string_view text) {
  const auto value = base::parse_number(text);
  if (value && *value == 1) return PerimeterStatus::Planned;
  if (value && *value == 2) return PerimeterStatus::Actual;
  return std::nullopt;
}

bool project_number_taken(std::string_view extract, int number) {
  std::istringstream in{std::string(extract)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const auto& item : base::read_items(line)) {
      const auto value = base::parse_number(item);
      if (value && *value == number) return true;
    }
  }
  return false;
}

std::string perimeter_attributes_command(PerimeterStatus status, int number, std::string_view bench_text,
                                         std::string_view perimeter_id, std::string_view date) {
  const bool planned = status == PerimeterStatus::Planned;
  // The perimeter lies on its bench: drawn at whatever elevation the window gave it, it takes the
  // bench level as ZP too, since the bench view and the pattern design find a bench's perimeters by ZP.
  return std::string("extra  &IN=_tmpstr &OUT=_tmp @ECHO=0 'FILLCODE=") + (planned ? "3019" : "3012") +
         "' 'PROJNO=" + std::to_string(number) + "' 'LEVEL=" + base::trim(bench_text) +
         "' 'ZP=" + base::trim(bench_text) + "' 'COLOUR=5' 'BPID;A12=\"" + base::trim(perimeter_id) +
         "\"' 'DATE;A12=\"" + std::string(date) + "\"' 'COLOUR=" + (planned ? "5" : "6") +
         "' 'STATUS=" + (planned ? "1" : "2") + "' '' 'GO'";
}

std::string projects_above(int q) {
  return "{PROJNO>" + bound(q + 0.1) + "}";
}
std::string projects_below(int q) {
  return "{PROJNO<" + bound(q - 0.1) + "}";
}

std::int16_t bench_level(std::string_view caption) {
  return base::text_to_int16(caption);
}

std::string benches_above(std::int16_t level) {
  return "{LEVEL>" + std::to_string(static_cast<int>(level) + 1) + "}";
}
std::string benches_below(std::int16_t level) {
  return "{LEVEL<" + std::to_string(static_cast<int>(level) - 1) + "}";
}

std::string perimeter_backup_name(const base::DateTime& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return std::string("b_blast_per_") + stamp;
}
