#include "shared/persons_run.h"

#include "shared/shared_state.h"

namespace {
// The operation code by which the site suite's short-term chain runs its steps.
constexpr std::int16_t kShortTermCode = 62;
}  // namespace

PersonsRun::PersonsRun() : batch_flag_(g_batch_flag), op_code_(g_op_code) {
  g_batch_flag = kFalse;
  if (g_op_code == kShortTermCode) g_op_code = 0;
  set_op_code_ = g_op_code;
}

// A value the step stored itself (the operation code a menu command stores for the form it opens) is
// the step's and stays; only what was set aside comes back.
PersonsRun::~PersonsRun() {
  if (g_batch_flag == kFalse) g_batch_flag = batch_flag_;
  if (g_op_code == set_op_code_) g_op_code = op_code_;
}
