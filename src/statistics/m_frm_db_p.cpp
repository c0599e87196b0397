#include "statistics/m_frm_db_p.h"

#include "blockmodels/frm_prop.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "statistics/frm_db.h"

namespace {

constexpr const char* kOriginsFirst =
    "Decluster Statistics uses the \"Global Mean\" block of the block-model origins form, which is now "
    "shown: "
    "check its origin and cell sizes, then press \"Apply\" again.";

// A check's message: system-modal and informative in the normal case, critical when messages are off.
void tell(const char* text) {
  const int style = g_show_messages ? dialogs::vbInformation | dialogs::vbSystemModal : dialogs::vbCritical;
  dialogs::msg_box(text, style);
}

// The first missing part of the selection, in the order the user is told of them; nullptr when the
// selection is complete.
const char* missing_selection() {
  if (!m_main_p074_any_reef_selected()) return "No reefs were selected";
  auto& form = forms::instance<frm_db>();
  bool type_ticked = false;
  for (int i = 1; i <= 12; ++i) type_ticked = type_ticked || form.ch[i].value() != forms::vbUnchecked;
  if (!type_ticked) return "No file types were selected";
  if (forms::instance<frm_sel_var>().List2.list_count() == 0) return "No estimation parameters selected";
  return nullptr;
}

bool origins_on_screen() {
  const forms::Form* origins = forms::find_form(FRM_PROP::form_name);
  return origins && origins->visible();
}

}  // namespace

void m_frm_db_p() {
  if (!m_checkdatamine1()) return;
  run_procedure({400, " ", "m_frm_db_p.bas"}, [](Procedure& p) {
    p.on_failure(show_background_window);
    hide_background_window();
    g_op_code = 1;
    if (const char* missing = missing_selection()) {
      tell(missing);
    } else if (auto& form = forms::instance<frm_db>(); form.Option5.value() && !origins_on_screen()) {
      // The declustering runs on the grid of the origins form: while the person has not had that form
      // in front of them, "Apply" brings it up and runs nothing, so one Apply is one run on a grid seen.
      show_background_window();
      form.show_origins_panel();
      tell(kOriginsFirst);
      return;
    } else {
      const std::string routine = chosen_analysis(form);
      if (!routine.empty()) shell::call_step(routine);
    }
    show_background_window();
  });
}
