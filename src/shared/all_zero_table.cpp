#include "shared/all_zero_table.h"

#include "platform/dialogs.h"

void tell_all_zero_table(const std::string& table, const std::string& reason) {
  dialogs::msg_box(table + ": every figure is 0. " + reason, dialogs::vbExclamation);
}
