#include "shell/MDIForm1.h"

#include <utility>

#include "shared/shared_state.h"
#include "shell/frm_view_txt.h"
#include "shell/step_end.h"

namespace {
const bool registered = forms::register_mdi_parent<MDIForm1>();
}

MDIForm1::MDIForm1() : Form(form_name) {
  set_caption("Select Options");
  set_style({.kind = forms::FormKind::MdiParent});
  set_back_color(forms::kGrey);
  set_window_state(forms::WindowState::Maximized);
  move(0, 0, 19200, 11520);

  mnuexit.set_caption("Exit");
  mnurp.set_caption("Reports");
  mnunsrlog.set_caption("NSR Log");
  mnunsrlog.set_parent(mnurp);

  mnuexit.on(forms::Event::Click, [this] { mnuexit_Click(); });
  mnunsrlog.on(forms::Event::Click, [this] { mnunsrlog_Click(); });
}

// The pending step is abandoned: its forms go with the background window.
void MDIForm1::mnuexit_Click() {
  shell::end_step();
}

void MDIForm1::Form_QueryUnload(std::int16_t&, std::int16_t unload_mode) {
  closed_by_user_ = unload_mode == forms::vbFormControlMenu;
}

// Its step forms are gone by now. Closed by the user, it leaves as its "Exit" does, with the main
// window shown: otherwise the user would be left with no window of the program.
void MDIForm1::Form_Unload(std::int16_t&) {
  if (std::exchange(closed_by_user_, false)) show_main_window();
}

void MDIForm1::mnunsrlog_Click() {
  g_op_code = 3;
  g_current_file = "log_nsr.txt";
  forms::instance<frm_view_txt>().show(forms::Modality::Modal);
}
