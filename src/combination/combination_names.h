#pragma once
// The names of one combination of a geological and a grade model: which grade model, geological
// model and prototype a pass reads, and which combined and final models it writes, from the operation
// code, the site profile, rotation, the run mode and the geological model being processed.
#include <cstdint>
#include <string>

// How the combination was started: from its form (models of the ticked reefs, the project code the
// user chose, "Complete" at the end) or by a grade-control chain (fixed "gc" names, no message, the
// chain's composite type, the background window back at the end).
enum class CombinationRun { Form, Chain };

struct CombinationChoice {
  std::int16_t op_code = 30;  // 7 post-processed, 30 kriged, 31 LDC, 62 short-term kriged
  std::int16_t site_profile = 3;
  bool rotated = false;
  CombinationRun run = CombinationRun::Form;
  int model = 1;                // geological model 1..4
  std::string model_size;       // <xyz> of models 2..4, empty for model 1
  std::int16_t type_index = 8;  // composite type option 1..12 of the composite-type form
  std::string chosen_code;      // the project code chosen on the project-code form
};

struct CombinationNames {
  std::string prefix;        // "st_", "rt_" or empty
  std::string project_code;  // of the pass: heads nothing, decides the output code
  std::string output_code;   // of the combined model
  std::string type;          // <ft>
  std::string grade_model;
  std::string geological_model;
  std::string prototype;
  std::string output;   // <projcode>_<reef>mod<xyz>_<ft>, rt_ before it in rotated space
  std::string final_p;  // empty when the code writes no final models
  std::string final_s;
};

// "st_" for code 62, else "rt_" when rotated, else empty.
std::string combination_prefix(std::int16_t op_code, bool rotated);
// Whether the project-code form is asked for the pass (profiles 1 to 5, codes 7, 30 and 31).
bool asks_project_code(const CombinationChoice& choice);
// The composite type of the pass: "bl1"/"all1" for code 62; in a chain run the chain's "BL1" (site
// profile 6) or "ALL1"; otherwise the type of the option chosen.
std::string combination_type(const CombinationChoice& choice);
// Every name of the reef's combination.
CombinationNames combination_names(const CombinationChoice& choice, const std::string& reef);
// Whether the code writes the final models (kriged grade models: 30 and 62).
bool writes_final_models(std::int16_t op_code);

// The site mining code of a reef: OX 1, MX 2, SS 3, HY HO HN HS HA HB 4, any other code 0 (exact case).
int mining_code(const std::string& reef);
