#include "dataprep/frm_profplan.h"

#include "dataprep/form_layout.h"
#include "dataprep/profiles_on_plan.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"

namespace {
const bool registered = forms::register_form<frm_profplan>();
}

frm_profplan::frm_profplan() : Form(form_name) {
  set_caption("Profplan");
  set_back_color(forms::kWhite);
  move(3000, 2500, 4200, 2400);
  const int top = stack_labelled_boxes({{Label4, Text4, "Regional dip", "13"},
                                        {Label5, Text5, "Regional dip dir", "200"},
                                        {Label1, Text1, "Vertical factor", "1"}},
                                       240, 2200, 2400, 1455);
  for (auto* label : {&Label4, &Label5, &Label1}) label->set_back_color(forms::kWhite);
  Command1.set_caption("Apply");
  Command1.set_geometry({2400, top + 60, 1455, 375});
  // The three go into the expressions as numbers. The vertical factor stretches the flat holes'
  // depths: above 0, and at most 100, past any exaggeration a plan is drawn with.
  forms::accepts(Text4, dip_rule(), "Regional dip");
  forms::accepts(Text5, bearing_rule(), "Regional dip dir");
  forms::accepts(Text1, forms::BoxRule::number_above(0, 100), "Vertical factor");
  forms::checks_boxes(Command1, "Nothing was run.");
  Command1.on(forms::Event::Click, [] { m_frm_profplan_p(); });
}
