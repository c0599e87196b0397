#include "reporting/frm_resrep.h"

#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"

namespace {

const bool registered = forms::register_form<frm_resrep>();

}  // namespace

frm_resrep::frm_resrep() : Form(form_name) {
  set_caption("Calculate Resource");
  set_style(kChildPanelStyle);
  move(0, 0, 4815, 5415);

  design(Frame1, "", {120, 120, 4455, 1335});
  design(Option1, "Within Resource Boundary", {120, 300, 4095, 255}, &Frame1).set_value(true);
  design(Option2, "Within Selected Perimeter", {120, 630, 4095, 255}, &Frame1);
  design(Option3, "Within Perimeter and Outside", {120, 960, 4095, 255}, &Frame1);

  Text1.set_geometry({240, 1620, 1335, 285});
  Text1.set_text("0.0");
  design(Command2, "Add Cut - off Grade", {1680, 1590, 2775, 345});
  List1.set_geometry({240, 2040, 1335, 1860});
  for (const char* grade : {"0.0", "0.5", "0.7", "0.9", "1.1", "1.5", "2.0"}) List1.add_item(grade);
  design(Command3, "Remove Cut - off Grade", {1680, 2040, 2775, 345});

  design(Check1, "Delete Current Log File", {120, 4395, 4455, 255});
  design(Command1, "Apply", {1680, 4830, 1455, 375});

  // The grade added to the list is a cut-off; the first class may start at 0.
  forms::accepts(Text1, grade_rule(), "Cut - off Grade");
  forms::checks_boxes(Command2, "The cut-off grade was not added.");

  Command1.on(forms::Event::Click, [] { m_frm_resrep_p(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
}

void frm_resrep::Command2_Click() {
  List1.add_item(Text1.text());
}

void frm_resrep::Command3_Click() {
  // Nothing selected: nothing to remove.
  if (List1.list_index() < 0) return;
  List1.remove_item(List1.list_index());
}
