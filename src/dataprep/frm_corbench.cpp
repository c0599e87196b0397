#include "dataprep/frm_corbench.h"

#include "dataprep/bench_z_correction.h"
#include "dataprep/form_layout.h"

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
}
