#include "dataprep/frm_compspec.h"

#include "platform/forms/box_check.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_compspec>();
}

frm_compspec::frm_compspec() : Form(form_name) {
  set_caption("Interval Parameters");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 4200, 1980);

  Label4.set_caption("Parameters for specific interval composites");
  Label4.set_geometry({120, 120, 3960, 255});
  struct Row {
    forms::Label& label;
    forms::TextBox& box;
    const char* caption;
    const char* value;
    forms::BoxRule rule;
  };
  // The interval is the composites' length; a gap or a shortest composite of 0 lets every one through.
  int top = 480;
  for (const Row& row :
       {Row{Label1, Text1, "Composite Interval (m)", "1", forms::BoxRule::number_above(0, 1000)},
        Row{Label2, Text2, "Max Gap Length (m)", "0.5", forms::BoxRule::number_from(0, 1000)},
        Row{Label3, Text3, "Min Composite Length (m)", "0.2", forms::BoxRule::number_from(0, 1000)}}) {
    row.label.set_caption(row.caption);
    row.label.set_geometry({120, top, 2535, 255});
    row.box.set_geometry({2760, top - 30, 1095, 285});
    row.box.set_text(row.value);
    forms::accepts(row.box, row.rule, row.caption);
    top += 420;
  }
}

void frm_compspec::Form_Load() {
  move(g_next_left, g_next_top);
  if (g_site_profile == 6) Text1.set_text("10");
}
