#include "shared/batch_flag_hold.h"

#include "shared/shared_state.h"

void BatchFlagHold::hold() {
  if (!found_) found_ = g_batch_flag;
}

void BatchFlagHold::set() {
  hold();
  g_batch_flag = kTrue;
}

void BatchFlagHold::put_back() {
  if (!found_) return;
  g_batch_flag = *found_;
  found_.reset();
}
