#include "shared/grade_control_dilution.h"

#include "platform/forms.h"
#include "shared/named_controls.h"
#include "shared/shared_state.h"

bool grade_control_undiluted() {
  forms::Form* flag = forms::find_form("frm_flag");
  if (!flag || !flag->loaded()) return g_site_profile == 5;
  return control_of<forms::OptionButton>(*flag, "Option6").value();
}

bool site_has_grade_control_chain() {
  return g_site_profile == 2 || g_site_profile == 5 || g_site_profile == 6;
}
