#include "dataprep/frm_corbench.h"

#include "dataprep/bench_z_correction.h"

namespace {
const bool registered = forms::register_form<frm_corbench>();
}

frm_corbench::frm_corbench() : Form(form_name) {
  set_caption("Corbench");
  move(3000, 2500, 4200, 2400);
  struct Row {
    forms::Label& label;
    forms::TextBox& box;
    const char* caption;
    const char* text;
  };
  int top = 240;
  for (const Row& row : {Row{Label1, Text1, "Base level", "3840"}, Row{Label2, Text2, "Increment", "10"},
                         Row{Label3, Text3, "Number of increments", "13"}}) {
    row.label.set_caption(row.caption);
    row.label.set_geometry({120, top, 2200, 255});
    row.box.set_text(row.text);
    row.box.set_geometry({2400, top, 1455, 315});
    top += 420;
  }
  Command1.set_caption("Apply");
  Command1.set_geometry({2400, top + 60, 1455, 375});
  Command1.on(forms::Event::Click, [] { m_frm_corbench_p(); });
}
