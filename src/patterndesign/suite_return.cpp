#include "patterndesign/suite_return.h"

#include "blockmodels/frm_prop.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

void return_to_suite() {
  auto& prop = forms::instance<FRM_PROP>();
  prop.show();
  prop.Command15.set_enabled(false);
  g_next_left = 13200;
  g_next_top = 0;
  forms::instance<frm_reefs>().show();
  if (shell::step_registered("vantor")) {
    shell::show_step_form("vantor");
  } else {
    show_main_window();
  }
}
