#include "blockmodels/frm_stm_opt.h"

#include "platform/forms/box_check.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_stm_opt>();

void place_box(forms::TextBox& box, forms::Frame& frame, forms::Rect place, const char* text) {
  box.set_container(frame);
  box.set_geometry(place);
  box.set_text(text);
}
}  // namespace

frm_stm_opt::frm_stm_opt() : Form(form_name) {
  set_caption("Start Model Options");
  set_style(kChildPanelStyle);
  move(0, 0, 4455, 4500);

  design(Frame1, "", {120, 60, 4095, 615});
  design(Option1, "Regular cells", {120, 240, 1695, 255}, &Frame1).set_value(true);
  design(Option3, "Split/Sub cells", {2040, 240, 1935, 255}, &Frame1);

  design(Frame2, "Split cells", {120, 780, 4095, 975});
  design(Label1, "Splits", {120, 300, 855, 255}, &Frame2);
  place_box(Text1, Frame2, {1080, 270, 735, 315}, "0");
  design(Label2, "(0=1X1 1=2X2  2=4X4   3=8X8)", {120, 660, 3855, 255}, &Frame2);

  design(Frame3, "Sub cells", {120, 1860, 4095, 1335});
  design(Label3, "X", {120, 300, 375, 255}, &Frame3);
  place_box(Text3, Frame3, {600, 270, 735, 315}, "1");
  design(Label4, "Y", {120, 660, 375, 255}, &Frame3);
  place_box(Text4, Frame3, {600, 630, 735, 315}, "1");
  design(Label5, "(Max 100)", {1560, 480, 1455, 255}, &Frame3);
  // The labels say what the boxes take; the start-model run checks them before it writes anything.
  forms::accepts(Text1, forms::BoxRule::whole_from(0, 3), "Splits");
  forms::accepts(Text3, forms::BoxRule::whole_from(1, 100), "Sub cells X");
  forms::accepts(Text4, forms::BoxRule::whole_from(1, 100), "Sub cells Y");

  design(Frame4, "Fill Strategy", {120, 3300, 4095, 855});
  design(Option6, "Fill per project area", {120, 240, 3855, 255}, &Frame4).set_value(true);
  design(Option7, "Fill per domain", {120, 510, 3855, 255}, &Frame4);
}

void frm_stm_opt::Form_Load() {
  move(g_next_left, g_next_top);
}
