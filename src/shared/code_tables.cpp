#include "shared/code_tables.h"

#include <array>

#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

struct ReefEntry {
  const char* code;
  std::int16_t wireframe_value;
};

// Site profile 1: reef codes and the WFVALUE of each reef's solid, by reef index 1..39.
constexpr std::array<ReefEntry, kReefCount> kProfile1Reefs{{
    {"AFa", 1},    {"AFb", 11},     {"AFc1FW", 211}, {"AFc1", 201}, {"AFc1HW", 221}, {"AFc", 2},
    {"AFc2", 202}, {"AFc3FW", 213}, {"AFc3", 203},   {"AFc4", 204}, {"AFd", 21},     {"A1FW", 311},
    {"A1", 3},     {"A1HW", 321},   {"A2", 31},      {"A3", 4},     {"A3a", 413},    {"A3b", 403},
    {"A3c", 423},  {"B", 41},       {"B1", 410},     {"B2", 50},    {"B3", 420},     {"CDE", 60},
    {"C", 5},      {"D", 51},       {"E", 6},        {"F", 61},     {"F1", 610},     {"F2", 620},
    {"F3", 630},   {"F4", 640},     {"F5", 650},     {"GFW", 710},  {"G", 7},        {"H2", 800},
    {"", 990},     {"F24", 624},    {"A", 10},
}};

constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

constexpr std::array<const char*, 12> kCompositeTypes{"DD",  "RC",   "ALL",  "DDL",  "DDC", "DD1",
                                                      "RC1", "ALL1", "DDL1", "DDC1", "BL",  "BL1"};

bool in_table(int index, size_t size) {
  return index >= 1 && index <= static_cast<int>(size);
}

// Line `index` of reef_4.txt, read by its one reader: the code of reef box `index`, empty for a box
// left empty. A file that cannot be opened or holds a line the reef-code rule refuses is the caller's
// to report (ReefSetupMissing); an error while reading is logged (285) and gives "0".
std::string reef_code_from_file(std::int16_t index) {
  std::vector<std::string> lines;
  Procedure procedure({285, " ", "m_get_reef_f024.bas"});
  try {
    lines = reef_setup_lines();
  } catch (const ReefSetupMissing&) {
    throw;
  } catch (const base::RuntimeError& error) {
    procedure.fail(error);
    return "0";
  }
  if (index < 1 || index > static_cast<int>(lines.size())) return {};
  return base::trim(lines[static_cast<std::size_t>(index - 1)]);
}

}  // namespace

std::string m_get_reef_f024(std::int16_t index) {
  if (g_site_profile == 1)
    return in_table(index, kProfile1Reefs.size()) ? kProfile1Reefs[static_cast<size_t>(index - 1)].code : "";
  return reef_code_from_file(index);
}

std::int16_t m_get_WFN_f025(std::int16_t index) {
  if (g_site_profile == 1)
    return in_table(index, kProfile1Reefs.size())
               ? kProfile1Reefs[static_cast<size_t>(index - 1)].wireframe_value
               : 0;
  return index;
}

std::string m_get_month_f011(std::int16_t month) {
  return in_table(month, kMonths.size()) ? kMonths[static_cast<size_t>(month - 1)] : "";
}

std::string m_get_ftype_f010(std::int16_t type_index) {
  return in_table(type_index, kCompositeTypes.size()) ? kCompositeTypes[static_cast<size_t>(type_index - 1)]
                                                      : "";
}
