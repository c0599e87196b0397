#include "blockmodels/frm_propgeo.h"

#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<frm_propgeo>();

}  // namespace

frm_propgeo::frm_propgeo() : Form(form_name) {
  set_caption("Geological Proportional Model");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  // Narrow enough for the model-count form that the step places at 13500 twips, 5500 to its right.
  move(0, 0, 5295, 5340);
  Label1.set_caption("Options to Create Geological Proportional Model ([reef]_pgeom)");
  Label1.set_geometry({120, 120, 5055, 255});
  const auto place = [](forms::Control& control, forms::Frame& frame, const char* caption,
                        forms::Rect where) {
    control.set_container(frame);
    control.set_geometry(where);
    if (auto* option = dynamic_cast<forms::OptionButton*>(&control)) option->set_caption(caption);
  };
  Frame1.set_geometry({120, 480, 5055, 1695});
  place(Option1, Frame1, "Regmod - Create From Start Model ", {120, 240, 4800, 255});
  place(Option12, Frame1, "Keep start model protom", {120, 585, 4800, 255});
  place(Option2, Frame1, "Create from Krig Model (Same Cell Size)", {120, 930, 4800, 255});
  place(Option6, Frame1, "Create from Krig Model (Different Cell Size)", {120, 1275, 4800, 255});
  // It would build nothing: offered, but not to be chosen.
  Option6.set_enabled(false);
  Option1.set_value(true);

  Frame2.set_caption("CW ");
  Frame2.set_geometry({120, 2280, 2475, 1815});
  place(Option3, Frame2, "CWSK", {120, 240, 2220, 255});
  place(Option4, Frame2, "CWOK", {120, 585, 2220, 255});
  place(Option5, Frame2, "CWI", {120, 930, 2220, 255});
  place(Option7, Frame2, "Set Value", {120, 1275, 1300, 255});
  place(Text1, Frame2, "", {1500, 1245, 855, 285});
  Text1.set_text("1");
  // CW is a percentage of the cell (PROPG = CW / 100). The form has no button: the origins form's
  // Apply and the run check the box when the kriged-model method takes the set value. The DIP
  // frame's box feeds nothing.
  forms::accepts(Text1, percentage_rule(), "Set Value (CW)");
  Option3.set_value(true);

  Frame3.set_caption("DIP");
  Frame3.set_geometry({2700, 2280, 2475, 1815});
  place(Option8, Frame3, "DIPSK", {120, 240, 2220, 255});
  place(Option9, Frame3, "DIPOK", {120, 585, 2220, 255});
  place(Option10, Frame3, "DIPI", {120, 930, 2220, 255});
  place(Option11, Frame3, "Set Value", {120, 1275, 1300, 255});
  place(Text2, Frame3, "", {1500, 1245, 855, 285});
  Text2.set_text("0");
}

void frm_propgeo::Form_Load() {
  move(g_next_left, g_next_top);
}

bool frm_propgeo::set_value_holds() {
  return !Option2.value() || !Option7.value() ||
         forms::boxes_hold(*this, "The geological proportional models were not built.");
}
