#include "shell/frm_option.h"

#include "platform/dialogs.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_option>();
}

frm_option::frm_option() : Form(form_name) {
  set_caption("Select Option");
  set_style({.kind = forms::FormKind::MdiChild});
  move(0, 0, 3000, 1935);
  Option1.set_geometry({240, 240, 2535, 285});
  Option1.set_value(true);
  Option2.set_geometry({240, 600, 2535, 285});
  Command1.set_geometry({1560, 1080, 1215, 435});
  Command1.set_caption("Apply");
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
}

void frm_option::Command1_Click() {
  if (g_op_code == 1 && Option2.value()) dialogs::msg_box("Under Construction");
}
