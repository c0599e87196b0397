#include "blockmodels/diptol.h"

#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<diptol>();
}

diptol::diptol() : Form(form_name) {
  set_caption("Dip Tolerance");
  set_style(kChildPanelStyle);
  move(0, 0, 4320, 2790);

  design(Frame1, "", {60, 0, 4155, 2295});
  design(Label1, "Set the expected dip values for wireframe models. This will eliminate vertical edge values",
         {120, 240, 3915, 615}, &Frame1);
  design(Label2, "Include Dip values above", {120, 1020, 2535, 255}, &Frame1);
  Text1.set_container(Frame1);
  Text1.set_geometry({2760, 990, 1095, 315});
  Text1.set_text("10");
  design(Label3, "Include Dip values below ", {120, 1440, 2535, 255}, &Frame1);
  Text2.set_container(Frame1);
  Text2.set_geometry({2760, 1410, 1095, 315});
  Text2.set_text("80");
  design(Command1, "Apply", {2760, 1830, 1095, 375}, &Frame1);
  // The limits are dips in degrees; the run filters the dip points between them.
  forms::accepts(Text1, dip_rule(), "Include Dip values above");
  forms::accepts(Text2, dip_rule(), "Include Dip values below");
  forms::checks_boxes(Command1, "The dip limits were not taken.");
  Command1.on(forms::Event::Click, [this] { hide(); });
}

void diptol::Form_Load() {
  move(g_next_left, g_next_top);
  if (g_op_code == 3) Command1.set_enabled(false);
}
