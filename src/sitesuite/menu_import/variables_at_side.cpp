#include "sitesuite/menu_import/variables_at_side.h"

#include "platform/dialogs.h"
#include "shared/shared_state.h"
#include "shared/step_not_available.h"
#include "shell/step_registry.h"

void show_variables_at_side() {
  g_next_left = 15000;
  g_next_top = 7500;
  forms::Form* form = shell::step_form("frm_sel_var");
  if (!form) {
    dialogs::msg_box(kStepNotAvailable);
    return;
  }
  form->show();
  form->move(g_next_left, g_next_top);
}
