#include "estimation/frm_elpar.h"

#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"

namespace {
const bool registered = forms::register_form<frm_elpar>();

// A factor on the existing distances of an axis: above 0 (a search ellipse with no extent finds
// nothing) and at most 100.
const forms::BoxRule& factor_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_above(0, 100);
  return rule;
}
}  // namespace

frm_elpar::frm_elpar() : Form(form_name) {
  set_caption("Elpar");
  move(10005, 3750, 3150, 4500);

  Frame1.set_geometry({0, 0, 3015, 3735});
  const forms::Font heading{.bold = true, .underline = true};
  design(Label7, "Adjust centres", {120, 120, 2775, 255}, &Frame1).set_font(heading);
  forms::Label* labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
  forms::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
  const char* captions[] = {"X centre", "Y centre", "Z centre", "X axis", "Y axis", "Z axis"};
  const int tops[] = {480, 840, 1200, 2520, 2880, 3240};
  for (int i = 0; i < 6; ++i) {
    design(*labels[i], captions[i], {120, tops[i], 735, 255}, &Frame1);
    boxes[i]->set_container(Frame1);
    boxes[i]->set_geometry({960, tops[i], 855, i == 0 ? 315 : 285});
    boxes[i]->set_text(i < 3 ? "0" : "1");
    forms::accepts(*boxes[i], i < 3 ? coordinate_rule() : factor_rule(), captions[i]);
  }
  design(Label8, "Apply Factor to existing distances ", {120, 2160, 2775, 255}, &Frame1).set_font(heading);
  design(Command1, "Apply", {720, 3960, 1455, 375}).set_font({.name = "Verdana", .size = 8.25, .bold = true});

  forms::checks_boxes(Command1, "The parameters were not taken.");
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
}

void frm_elpar::Command1_Click() {
  hide();
}
