#include "shared/frm_message.h"

namespace {
const bool registered = forms::register_form<frm_message>();
}

frm_message::frm_message() : Form(form_name) {
  set_caption("Status");
  set_style(
      {.border_style = forms::BorderStyle::SizableToolWindow, .max_button = false, .show_in_taskbar = false});
  move(7680, 2925, 6765, 1425);

  Label1.set_caption("Processing Data");
  Label1.set_alignment(forms::Alignment::Center);
  Label1.set_font({.name = "MS Sans Serif", .size = 9.75, .bold = true});
  Label1.set_geometry({360, 120, 6015, 855});

  ProgressBar1.set_range(0, 100);
  ProgressBar1.set_align(forms::Align::Bottom);
  ProgressBar1.set_geometry({0, 1170, 6765, 255});
}
