#pragma once
// Programs the desktop services start are never waited for on the caller's thread beyond a short,
// bounded look: a thread of its own reaps each when it ends, so no zombie stays behind.
#include <sys/types.h>

#include <chrono>
#include <optional>

namespace desktop {

// Reaps `pid` on a thread of its own when it ends.
void reap_when_done(pid_t pid);

// The exit status of `pid` when it ends within `limit` (it is then reaped); nothing when it still
// runs, in which case it is reaped when it ends, later, on a thread of its own.
std::optional<int> exit_status_within(pid_t pid, std::chrono::milliseconds limit);

}  // namespace desktop
