#include "dataprep/frm_corbench.h"

#include "dataprep/bench_z_correction.h"
#include "dataprep/form_layout.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"

namespace {
const bool registered = forms::register_form<frm_corbench>();
}

frm_corbench::frm_corbench() : Form(form_name) {
  set_caption("Corbench");
  move(3000, 2500, 4200, 2400);
  const int top = stack_labelled_boxes({{Label1, Text1, "Base level", "3840"},
                                        {Label2, Text2, "Increment", "10"},
                                        {Label3, Text3, "Number of increments", "13"}},
                                       240, 2200, 2400, 1455);
  Command1.set_caption("Apply");
  Command1.set_geometry({2400, top + 60, 1455, 375});
  Command1.on(forms::Event::Click, [] { m_frm_corbench_p(); });
  // The increment keeps its own message for steps below 2 m; a number of increments is rounded to
  // a whole one (none: the file is only copied through).
  forms::accepts(Text1, coordinate_rule(), "Base level");
  forms::accepts(Text2, forms::BoxRule::number_above(0, 1000), "Increment");
  forms::accepts(Text3, forms::BoxRule::number_from(0, 1000), "Number of increments");
  forms::checks_boxes(Command1, "The bench levels were not corrected.");
}
