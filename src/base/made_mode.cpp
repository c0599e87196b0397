#include "base/made_mode.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>

namespace base {

namespace {

constexpr mode_t kUnknown = static_cast<mode_t>(-1);

// Read from the kernel at the first file made and kept: the program changes its umask only through
// set_umask, which keeps the new one.
std::atomic<mode_t> g_umask{kUnknown};

// The kernel tells a process its umask ("Umask:\t0002"); reading it so changes nothing that
// another thread could see.
mode_t umask_told() {
  std::ifstream status("/proc/self/status");
  constexpr std::string_view kUmask = "Umask:";
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with(kUmask)) continue;
    try {
      return static_cast<mode_t>(std::stoul(line.substr(kUmask.size()), nullptr, 8)) & 0777;
    } catch (const std::exception&) {
      return kUnknown;
    }
  }
  return kUnknown;
}

}  // namespace

mode_t current_umask() {
  if (const mode_t kept = g_umask.load(std::memory_order_relaxed); kept != kUnknown) return kept;
  mode_t mask = umask_told();
  if (mask == kUnknown) {
    // Where the kernel does not tell it, it is set and set back, one thread at a time.
    static std::mutex mutex;
    const std::lock_guard guard(mutex);
    mask = ::umask(022);
    ::umask(mask);
  }
  g_umask.store(mask, std::memory_order_relaxed);
  return mask;
}

mode_t set_umask(mode_t mask) {
  const mode_t before = ::umask(mask);
  g_umask.store(mask & 0777, std::memory_order_relaxed);
  return before;
}

mode_t made_mode(mode_t requested) {
  return requested & ~current_umask() & 07777;
}

}  // namespace base
