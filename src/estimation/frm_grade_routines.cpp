// The routines of the "Grade Estimation" panel that no control calls.
#include "base/drives.h"
#include "base/errors.h"
#include "estimation/frm_grade.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

constexpr std::int16_t kGradeStartModelCode = 2;
constexpr const char* kInstallationMacro = "c:\\Program Files\\oxv\\ffunc.mac";

}  // namespace

void frm_grade::show_block_model_origins() {
  g_op_code = kGradeStartModelCode;
  shell::show_step_form("FRM_PROP", forms::Modality::Modal);
}

void frm_grade::show_variogram_parameters() {
  hide();
  shell::show_step_form("frm_variogram", forms::Modality::Modal);
}

void frm_grade::run_ffunc_macro() {
  if (!m_checkdatamine1()) return;
  auto dm = platform::create_datamine(platform::kDatamineCommandManager);
  try {
    dm->ParseCommand("clear-design-window");
  } catch (const base::RuntimeError&) {
    dialogs::msg_box("Open Datamine", dialogs::vbCritical);
    return;
  }
  try {
    base::file_copy(kInstallationMacro, g_project_dir + "\\ffunc.mac");
    base::ch_dir(g_project_dir);
    dm->ParseCommand("xrun 'ffunc.mac'");
  } catch (const base::RuntimeError& error) {
    // The macro's own failure is the user's to see; the panel stays as it was.
    dialogs::msg_box("ffunc.mac was not run: " + error.description(), dialogs::vbExclamation);
  }
}
