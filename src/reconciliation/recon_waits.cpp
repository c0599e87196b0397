#include "reconciliation/recon_waits.h"

#include "base/text_rules.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

void recon_wait() {
  m_SlowDown_f029(g_time_delay);
}

std::int32_t recon_short_wait_count() {
  return base::to_int32(g_time_delay / 100.0);
}

void recon_short_wait() {
  m_SlowDown_f029(recon_short_wait_count());
}
