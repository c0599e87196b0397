#pragma once
// The two waits of the block reconciliation after a command whose output the next one needs.
#include <cstdint>

// The wait with the configured count.
void recon_wait();
// The short wait: a hundredth of the configured count, rounded to a whole number.
std::int32_t recon_short_wait_count();
void recon_short_wait();
