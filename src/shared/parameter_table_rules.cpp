#include "shared/parameter_table_rules.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "base/typed_number.h"
#include "platform/forms/box_check.h"
#include "platform/forms/keyed_rows.h"
#include "shared/box_rules.h"

using forms::BoxRule;

namespace {

using FieldRules = std::vector<std::pair<const char*, const BoxRule*>>;

// A domain or dip-domain number of a parameter row's key: whole (the field keeps whole numbers, so a
// fraction would be rounded into another domain's row), 0 to 99. Hard domain codes stay below 99 and
// the dip domains of a reef are few; 0 is kept, as rows copied from older tables are keyed by it.
const BoxRule& domain_code_rule() {
  static const BoxRule rule = BoxRule::whole_from(0, 99);
  return rule;
}

// The search method: 1 searches a box, 2 an ellipsoid.
const BoxRule& search_method_rule() {
  static const BoxRule rule = BoxRule::name(
      [](std::string_view t) {
        const auto value = base::typed_number(t);
        return value && (*value == 1 || *value == 2);
      },
      "1 (a box) or 2 (an ellipsoid)");
  return rule;
}

// A search volume's reference number: whole, 1 to 999999 (the neighbourhood analysis writes the
// domain's digits followed by the dip domain's).
const BoxRule& reference_number_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 999999);
  return rule;
}

// The factor of a second or third search volume on the first: 0 for none, up to 100 times.
const BoxRule& volume_factor_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 100);
  return rule;
}

// The most samples taken from one borehole: 0 for no limit.
const BoxRule& per_hole_rule() {
  static const BoxRule rule = BoxRule::whole_from(0, 10000);
  return rule;
}

// The lags of an experimental variogram: whole, 1 to 1000 (a thousand lags outrun any deposit's data).
const BoxRule& lag_count_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 1000);
  return rule;
}

// The half-angle of a variogram's direction tolerance: 0 to 90 degrees.
const BoxRule& tolerance_angle_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 90);
  return rule;
}

// The directions of a variogram fan: whole, 1 to 360, at an increment of 0 to 360 degrees.
const BoxRule& direction_count_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 360);
  return rule;
}
const BoxRule& angle_step_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 360);
  return rule;
}

// A top cut in g/t: above 0; 99999 or more stands for no top cut.
const BoxRule& top_cut_rule() {
  static const BoxRule rule = BoxRule::number_above(0, 1000000);
  return rule;
}

const FieldRules& search_rules() {
  static const FieldRules rules{
      {"DOMAIN", &domain_code_rule()},
      {"DIPDOMAIN", &domain_code_rule()},
      {"SREFNUM", &reference_number_rule()},
      {"SMETHOD", &search_method_rule()},
      {"SDIST1", &distance_rule()},
      {"SDIST2", &distance_rule()},
      {"SDIST3", &distance_rule()},
      {"SANGLE1", &bearing_rule()},
      {"SANGLE2", &bearing_rule()},
      {"SANGLE3", &bearing_rule()},
      {"SAXIS1", &axis_rule()},
      {"SAXIS2", &axis_rule()},
      {"SAXIS3", &axis_rule()},
      {"MINNUM1", &sample_count_rule()},
      {"MAXNUM1", &sample_count_rule()},
      {"SVOLFAC2", &volume_factor_rule()},
      {"MINNUM2", &sample_count_rule()},
      {"MAXNUM2", &sample_count_rule()},
      {"SVOLFAC3", &volume_factor_rule()},
      {"MINNUM3", &sample_count_rule()},
      {"MAXNUM3", &sample_count_rule()},
      {"MAXKEY", &per_hole_rule()},
  };
  return rules;
}

const FieldRules& variogram_rules() {
  static const FieldRules rules{
      {"DOMAIN", &domain_code_rule()},
      {"DIPDOMAIN", &domain_code_rule()},
      {"LAG", &distance_rule()},
      {"NLAGS", &lag_count_rule()},
      {"AZIMUTH", &bearing_rule()},
      {"HTOL", &tolerance_angle_rule()},
      {"DIP", &dip_rule()},
      {"VTOL", &tolerance_angle_rule()},
      {"NHANG", &direction_count_rule()},
      {"HANGINC", &angle_step_rule()},
      {"NVANG", &direction_count_rule()},
      {"VANGINC", &angle_step_rule()},
      {"ANGLE1", &bearing_rule()},
      {"AXIS1", &axis_rule()},
      {"ANGLE2", &bearing_rule()},
      {"AXIS2", &axis_rule()},
      {"ANGLE3", &bearing_rule()},
      {"AXIS3", &axis_rule()},
      {"TOPCUT", &top_cut_rule()},
  };
  return rules;
}

const FieldRules& top_cut_rules() {
  static const FieldRules rules{{"DOMAIN", &domain_code_rule()}, {"TOPCUT", &top_cut_rule()}};
  return rules;
}

const FieldRules& density_rules() {
  static const FieldRules rules{{"LATERITE", &sg_rule()}, {"OXIDE", &sg_rule()},   {"TRANSITION", &sg_rule()},
                                {"FRESH", &sg_rule()},    {"DENSITY", &sg_rule()}, {"SG", &sg_rule()},
                                {"WSG", &sg_rule()}};
  return rules;
}

// A porosity class's code: the rows are read in order as codes 0 to 5.
const BoxRule& porosity_code_rule() {
  static const BoxRule rule = BoxRule::whole_from(0, 5);
  return rule;
}

// The dissolution value of a porosity class: never below 0; up to 100, whether the site keeps it as a
// fraction or as a percentage of the rock.
const BoxRule& dissolution_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 100);
  return rule;
}

bool porosity_table(std::string_view table) {
  constexpr std::string_view kPrefix = "porosity_";
  return table.size() > kPrefix.size() && base::iequals(table.substr(0, kPrefix.size()), kPrefix);
}

// A porosity table: its code and dissolution value, and in every other field but the material the SG
// of the reef the field is named by.
const BoxRule* porosity_cell_rule(std::string_view field) {
  if (base::iequals(field, "PCODE")) return &porosity_code_rule();
  if (base::iequals(field, "DISSOL")) return &dissolution_rule();
  if (base::iequals(field, "MATERIAL")) return nullptr;
  return &sg_rule();
}

const FieldRules* table_rules(std::string_view table) {
  const std::pair<const char*, const FieldRules*> tables[] = {
      {"Spar", &search_rules()},       {"Vgrampar_p", &variogram_rules()}, {"Vgrampar_d", &variogram_rules()},
      {"Ktop_cut", &top_cut_rules()},  {"SG", &density_rules()},           {"Sg_qy", &density_rules()},
      {"Sg_kelbrun", &density_rules()}};
  for (const auto& [name, rules] : tables)
    if (base::iequals(name, table)) return rules;
  return nullptr;
}

}  // namespace

std::vector<std::string> parameter_row_key(std::string_view table) {
  // The variable of a row is its INTERP field.
  const std::pair<const char*, std::vector<std::string>> keys[] = {
      {"Spar", {"REEF", "DOMAIN", "DIPDOMAIN", "INTERP"}},
      {"Vgrampar_p", {"REEF", "DOMAIN", "DIPDOMAIN", "INTERP"}},
      {"Vgrampar_d", {"REEF", "DOMAIN", "DIPDOMAIN", "INTERP"}},
      {"Ktop_cut", {"REEF", "DOMAIN", "INTERP"}},
      {"Grade", {"INTERP"}},
      {"SG", {"REEF"}},
      {"Sg_qy", {"REEF"}},
      {"Sg_kelbrun", {"REEF", "ZONE", "PCODE"}},
      {"porosity_ruvessa", {"MATERIAL", "PCODE"}},
      {"porosity_tolma", {"MATERIAL", "PCODE"}},
      {"porosity_wendaro", {"MATERIAL", "PCODE"}}};
  const std::string name = base::trim(std::string(table));
  for (const auto& [keyed, key] : keys)
    if (base::iequals(keyed, name)) return key;
  return {};
}

void edits_parameter_rows(forms::DBGrid& grid) {
  forms::accepts_cells(grid, parameter_cell_rule);
  forms::keeps_one_row_per_key(grid, parameter_row_key);
}

const BoxRule* parameter_cell_rule(std::string_view table, std::string_view field) {
  const std::string name = base::trim(std::string(table));
  if (porosity_table(name)) return porosity_cell_rule(field);
  const FieldRules* rules = table_rules(name);
  if (!rules) return nullptr;
  for (const auto& [name, rule] : *rules)
    if (base::iequals(name, field)) return rule;
  return nullptr;
}
