#include "estimation/Frm_LM.h"

#include "estimation/project_tables.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {
const bool registered = forms::register_form<Frm_LM>();
}

Frm_LM::Frm_LM() : Form(form_name) {
  set_caption("Local Mean");
  set_style(kChildPanelStyle);
  move(0, 0, 4575, 1980);

  design(Label1, "Minimum number of samples per Local Mean Block", {120, 120, 3135, 495});
  Text10.set_geometry({3360, 180, 855, 285});
  Text10.set_text("20");
  // The form has no button of its own: the local-mean step checks the box before it runs.
  forms::accepts(Text10, sample_count_rule(), "Minimum number of samples per Local Mean Block");
  Data1.set_caption("Ktop_cut");
  Data1.set_connect("Access 2000;");
  Data1.set_record_source("Ktop_cut");
  Data1.set_geometry({120, 840, 2895, 375});
  design(Command4, "???", {3360, 840, 855, 375});

  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
}

void Frm_LM::Form_Load() {
  move(g_next_left, g_next_top);
  bind_project_tables({{&Data1, "Ktop_cut"}});
}

void Frm_LM::Command4_Click() {
  dialogs::msg_box("Check the SPARDEC setup", dialogs::vbInformation | dialogs::vbSystemModal);
}

void Frm_LM::close_step() {
  unload_background_window();
  show_main_window();
}
