#include "shared/persons_run.h"

#include "shared/shared_state.h"

namespace {
// The operation code by which the site suite's short-term chain runs its steps.
constexpr std::int16_t kShortTermCode = 62;
}  // namespace

PersonsRun::PersonsRun() : batch_flag_(g_batch_flag), op_code_(g_op_code) {
  g_batch_flag = kFalse;
  if (g_op_code == kShortTermCode) g_op_code = 0;
}

PersonsRun::~PersonsRun() {
  g_batch_flag = batch_flag_;
  g_op_code = op_code_;
}
