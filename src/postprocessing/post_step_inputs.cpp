#include "postprocessing/post_step_inputs.h"

#include "postprocessing/frm_post.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"

PostStepInputs post_step_inputs() {
  PostStepInputs in;
  const auto& variables = forms::instance<frm_sel_var>().List2;
  if (variables.list_count() > 0) in.par = variables.list(0);
  in.ft = m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
  in.prefix = g_rotated == kTrue ? "rt_" : "";
  in.simple_kriging = forms::instance<frm_post>().Option4.value();
  return in;
}
