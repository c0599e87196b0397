#include "shared/no_reef_selected.h"

#include "platform/dialogs.h"
#include "platform/forms/runtime.h"
#include "shared/frm_reefs.h"

void tell_no_reef_selected(const std::string& text, int style) {
  // Found by name, so that whichever reef form the program carries (the suite's own "Zone codes" too)
  // is the one put beside the message.
  if (forms::Form* reefs = forms::find_form(frm_reefs::form_name); reefs && !reefs->visible()) reefs->show();
  dialogs::msg_box(text, style);
}
