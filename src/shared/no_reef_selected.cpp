#include "shared/no_reef_selected.h"

#include "platform/dialogs.h"
#include "shared/frm_reefs.h"

void tell_no_reef_selected(const std::string& text, int style) {
  auto& reefs = forms::instance<frm_reefs>();
  if (!reefs.visible()) reefs.show();
  dialogs::msg_box(text, style);
}
