#include "blockmodels/start_model_run.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/start_model_block_model_method.h"
#include "blockmodels/start_model_perimeter_fill.h"
#include "shared/shared_state.h"

StartModelSpace start_model_space(std::int16_t rotated, std::int16_t op_code) {
  if (op_code == 62) return {"st_", 30};
  if (rotated == kTrue) return {"rt_", 10};
  return {"", 0};
}

StartModelFills built_in_start_model_fills() {
  return {fill_reef_inside_perimeters, block_model_method_project, block_model_method_reef};
}

StartModelFills& start_model_fills() {
  static StartModelFills fills = built_in_start_model_fills();
  return fills;
}

double start_model_number(const std::string& text) {
  const auto value = base::parse_number(text);
  if (!value) base::raise_error(base::err::kTypeMismatch);
  return *value;
}
