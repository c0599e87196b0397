#pragma once
// The kriging form as the demo runs fill it in: a discretisation of 1 x 1 x 2 points in the cells of
// 20 x 20 x 2 m of the demo's grade model. Shown; reefs and variables are ticked by the caller.
#include "blockmodels/frm_prop.h"
#include "estimation/frm_krig.h"
#include "platform/forms.h"

namespace krig_testing {

inline frm_krig& fill_demo_krig_form() {
  auto& krig = forms::instance<frm_krig>();
  krig.show();
  krig.Text1.set_text("1");
  krig.Text2.set_text("1");
  krig.Text3.set_text("2");
  auto& prop = forms::instance<FRM_PROP>();
  for (int box = 44; box <= 46; ++box) prop.Text1[box].set_text(box == 46 ? "2" : "20");
  return krig;
}

}  // namespace krig_testing
