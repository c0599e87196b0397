#include "combination/combination_names.h"

#include "shared/code_tables.h"

std::string combination_prefix(std::int16_t op_code, bool rotated) {
  if (op_code == 62) return "st_";
  return rotated ? "rt_" : "";
}

bool asks_project_code(const CombinationChoice& choice) {
  return choice.site_profile != 6 && choice.op_code != 62;
}

std::string combination_type(const CombinationChoice& choice) {
  if (choice.op_code == 62) return choice.site_profile == 6 ? "bl1" : "all1";
  // A chain reads the models its own kriging wrote, with the chain's composite type.
  if (choice.run == CombinationRun::Chain) return choice.site_profile == 6 ? "BL1" : "ALL1";
  return m_get_ftype_f010(choice.type_index);
}

bool writes_final_models(std::int16_t op_code) {
  return op_code == 30 || op_code == 62;
}

namespace {

std::string pass_project_code(const CombinationChoice& choice) {
  if (choice.op_code == 62) return "st";
  if (choice.op_code == 31) return "ldc";
  if (choice.site_profile == 6) return "gc";
  return choice.chosen_code;
}

// The run mode, not a batch flag left behind by an earlier chain, decides the "gc" names.
std::string output_project_code(const CombinationChoice& choice, const std::string& pass_code) {
  if (choice.op_code == 62) return "st";
  if (choice.run == CombinationRun::Chain) return "gc";
  return pass_code;
}

std::string grade_model_name(const CombinationChoice& choice, const std::string& stem,
                             const std::string& type) {
  switch (choice.op_code) {
    case 7:
      return stem + "_tpgp_" + type;
    case 31:
      return stem + "_ldc_" + type;
    default:
      return stem + "_krig_" + type;
  }
}

}  // namespace

CombinationNames combination_names(const CombinationChoice& choice, const std::string& reef) {
  CombinationNames n;
  n.prefix = combination_prefix(choice.op_code, choice.rotated);
  n.project_code = pass_project_code(choice);
  n.output_code = output_project_code(choice, n.project_code);
  n.type = combination_type(choice);
  const std::string xyz = choice.model == 1 ? std::string() : choice.model_size;
  n.grade_model = grade_model_name(choice, n.prefix + reef, n.type);
  n.geological_model = choice.model == 1 ? n.prefix + reef + "_pgeom" : n.prefix + reef + "_geo_" + xyz;
  n.prototype = n.prefix + "sprogeo" + xyz;
  // The combined model of the rotated frame is the rotated frame's own: it never writes over the
  // unrotated model of the same project code.
  n.output = (n.prefix == "rt_" ? n.prefix : "") + n.output_code + "_" + reef + "mod" + xyz + "_" + n.type;
  if (writes_final_models(choice.op_code)) {
    n.final_p = n.prefix + reef + "_finmod_p";
    n.final_s = n.prefix + reef + "_finmod_s";
  }
  return n;
}

int mining_code(const std::string& reef) {
  if (reef == "OX") return 1;
  if (reef == "MX") return 2;
  if (reef == "SS") return 3;
  for (const char* code : {"HY", "HO", "HN", "HS", "HA", "HB"})
    if (reef == code) return 4;
  return 0;
}
