#include "shell/frm_getdir.h"

#include "shared/shared_state.h"
#include "shell/folder_lists.h"

namespace {
const bool registered = forms::register_form<frm_getdir>();
}

frm_getdir::frm_getdir() : Form(form_name) {
  set_caption("Get Specific Folder");
  set_back_color(forms::kWhite);
  move(0, 0, 4815, 5340);
  Frame1.set_geometry({120, 120, 4575, 4515});
  Frame1.set_back_color(forms::kWhite);
  Dir1.set_container(Frame1);
  Dir1.set_geometry({240, 360, 4095, 3015});
  Drive1.set_container(Frame1);
  Drive1.set_geometry({240, 3480, 4095, 315});
  Text1.set_container(Frame1);
  Text1.set_geometry({240, 3960, 4095, 315});
  Command2.set_geometry({3360, 4755, 1335, 435});
  Command2.set_caption("Apply");

  Dir1.on(forms::Event::Change, [this] { Text1.set_text(Dir1.path()); });
  Drive1.on(forms::Event::Change, [this] { Drive1_Change(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
}

void frm_getdir::Drive1_Change() {
  shell::follow_drive_change(Drive1, Dir1, Text1);
}

void frm_getdir::Command2_Click() {
  g_current_file = Text1.text();
  unload();
}
