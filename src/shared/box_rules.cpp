#include "shared/box_rules.h"

#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine/field_name_rule.h"
#include "shared/file_test.h"
#include "shared/output_name_rule.h"
#include "shared/plain_name.h"

using forms::BoxRule;

const BoxRule& sg_rule() {
  static const BoxRule rule = BoxRule::number_above(0, 25);
  return rule;
}

const BoxRule& cutoff_rule() {
  static const BoxRule rule = BoxRule::number_above(0, 1000);
  return rule;
}

const BoxRule& cell_size_rule() {
  static const BoxRule rule = BoxRule::number_above(0, 10000);
  return rule;
}

const BoxRule& cell_count_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 100000);
  return rule;
}

const BoxRule& discretisation_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 100);
  return rule;
}

const BoxRule& sample_count_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 10000);
  return rule;
}

const BoxRule& coordinate_rule() {
  static const BoxRule rule = BoxRule::number_from(-1e8, 1e8);
  return rule;
}

const BoxRule& elevation_rule() {
  static const BoxRule rule = BoxRule::number_from(-10000, 10000);
  return rule;
}

const BoxRule& grade_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 1000);
  return rule;
}

const BoxRule& volume_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 1e12);
  return rule;
}

const BoxRule& distance_rule() {
  static const BoxRule rule = BoxRule::number_above(0, 10000);
  return rule;
}

const BoxRule& fraction_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 1);
  return rule;
}

const BoxRule& percentage_rule() {
  static const BoxRule rule = BoxRule::number_from(0, 100);
  return rule;
}

const BoxRule& bearing_rule() {
  static const BoxRule rule = BoxRule::number_from(-360, 360);
  return rule;
}

const BoxRule& axis_rule() {
  static const BoxRule rule = BoxRule::whole_from(1, 3);
  return rule;
}

const BoxRule& dip_rule() {
  static const BoxRule rule = BoxRule::number_from(-90, 90);
  return rule;
}

const BoxRule& field_name_rule() {
  static const BoxRule rule =
      BoxRule::name([](std::string_view name) { return !platform::dm::field_name_fault(name); },
                    "a field name in capitals, without blanks or the signs , ! : * & = ( ) ' \" { }");
  return rule;
}

const BoxRule& file_name_rule() {
  static const BoxRule rule =
      BoxRule::name([](std::string_view name) { return plain_name(name) && name.size() <= kLongestFileName; },
                    "a file name of letters, digits and underscores, at most " +
                        std::to_string(kLongestFileName) + " of them");
  return rule;
}

forms::BoxRule file_name_rule_besides(std::function<std::vector<std::string>()> inputs) {
  return output_name_rule({.reads = std::move(inputs)});
}

const BoxRule& existing_file_rule() {
  static const BoxRule rule =
      BoxRule::name([](std::string_view path) { return m_check_if_file_exist_f003(std::string(path)) != 0; },
                    "the path of a file that is there");
  return rule;
}

const BoxRule& existing_folder_rule() {
  static const BoxRule rule = BoxRule::name(
      [](std::string_view path) {
        try {
          return base::dir_exists(path);
        } catch (const base::RuntimeError&) {
          return false;  // a path no drive can hold
        }
      },
      "the path of a folder that is there");
  return rule;
}
