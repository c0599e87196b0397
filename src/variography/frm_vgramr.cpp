#include "variography/frm_vgramr.h"

#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/forms/close_box.h"
#include "shared/form_design.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "variography/frm_variogram.h"
#include "variography/spar_angles.h"

namespace {
const bool registered = forms::register_form<frm_vgramr>();
}

frm_vgramr::frm_vgramr() : Form(form_name) {
  set_caption("Select Type of Variogram");
  set_style(kChildPanelStyle);
  move(0, 0, 3735, 6375);

  design(Frame1, "", {120, 60, 3495, 855});
  design(Option1, "Plane of Reef", {240, 240, 3015, 255}, &Frame1).set_value(true);
  design(Option2, "Downhole", {240, 540, 3015, 255}, &Frame1);

  design(Frame2, "", {120, 1020, 3495, 2235});
  design(Option4, "Model Variograms", {240, 240, 3015, 255}, &Frame2).set_value(true);
  design(Option5, "Update Variograms", {240, 540, 3015, 255}, &Frame2);
  design(Option3, "Borrow variograms", {240, 840, 3015, 255}, &Frame2);
  design(Option6, "Restore variograms", {240, 1140, 3015, 255}, &Frame2);
  design(Command3, "Get Angles From Spar Table", {240, 1560, 3015, 495}, &Frame2);

  design(Frame3, "", {120, 3360, 3495, 855});
  design(Option7, "Un-rotated", {240, 240, 3015, 255}, &Frame3).set_value(true);
  design(Option8, "Rotated", {240, 540, 3015, 255}, &Frame3);

  design(Check1, "View in Display Window", {240, 4380, 3255, 255});
  design(Command1, "Apply", {120, 5280, 1695, 495});
  design(Command2, "Exit", {1920, 5280, 1695, 495});

  Option1.on(forms::Event::Click, [this] { parameter_table_Click(Option1); });
  Option2.on(forms::Event::Click, [this] { parameter_table_Click(Option2); });
  Option7.on(forms::Event::Click, [this] {
    if (Option7.value()) g_rotated = kFalse;
  });
  Option8.on(forms::Event::Click, [this] {
    if (Option8.value()) g_rotated = kTrue;
  });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  forms::close_box_as(Command2);
  Command3.on(forms::Event::Click, [] { copy_spar_angles(forms::instance<frm_variogram>()); });
}

void frm_vgramr::Form_Load() {
  move(g_next_left, g_next_top);
  if (g_rotated == kTrue) Option8.set_value(true);
}

// "Plane of Reef" and "Downhole": the grid is made anew, and its load binds it to the table of the
// option now set and captions it (or says that the project database is missing: once, by the grid).
void frm_vgramr::parameter_table_Click(forms::OptionButton& option) {
  auto& grid = forms::instance<frm_variogram>();
  grid.unload();
  if (option.value()) grid.show();
}

const char* variography_routine(const frm_vgramr& form) {
  if (form.Option3.value()) return "m_scalevar_p090";
  if (form.Option6.value()) return "m_restore_var_p089";
  return "m_variogram_model_p021";  // "Model Variograms" and "Update Variograms"
}

void frm_vgramr::Command1_Click() {
  try {
    if (!m_main_p074_any_reef_selected()) {
      dialogs::msg_box("You have not selected any reefs");
      return;
    }
    shell::call_step(variography_routine(*this));
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The following error occurred: " + e.description());
  }
}

void frm_vgramr::Command2_Click() {
  unload();
  unload_background_window();
  show_main_window();
}
