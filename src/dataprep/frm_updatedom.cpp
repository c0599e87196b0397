#include "dataprep/frm_updatedom.h"

#include "dataprep/domain_update.h"
#include "platform/forms/close_box.h"
#include "shared/step_windows.h"

namespace {
const bool registered = forms::register_form<frm_updatedom>();
}

frm_updatedom::frm_updatedom() : Form(form_name) {
  set_caption("Update Domains");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(3000, 1500, 4500, 2100);
  Frame1.set_caption("Update Domain/Dipdomain Perimeters");
  Frame1.set_geometry({120, 120, 4155, 1455});
  for (auto* button : {&Command1, &Command2}) button->set_container(Frame1);
  Command1.set_caption("Apply");
  Command1.set_geometry({360, 600, 1575, 495});
  Command1.on(forms::Event::Click, [] { m_frm_updatedom_p(); });
  Command2.set_caption("Exit");
  Command2.set_geometry({2220, 600, 1575, 495});
  Command2.on(forms::Event::Click, [this] {
    unload_background_window();
    if (loaded()) unload();
    show_main_window();
  });
  forms::close_box_as(Command2);
}
