#include "shared/all_zero_table.h"

#include "platform/dialogs.h"

std::string all_zero_table_cause(const std::string& table, const std::string& reason) {
  return table + ": every figure is 0. " + reason;
}

void tell_all_zero_table(const std::string& table, const std::string& reason) {
  dialogs::msg_box(all_zero_table_cause(table, reason), dialogs::vbExclamation);
}
