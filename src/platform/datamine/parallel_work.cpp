#include "platform/datamine/parallel_work.h"

#include <errno.h>

#include <iostream>
#include <stdexcept>
#include <string>

#include "base/loaded_module.h"
#include "platform/datamine/journal.h"
#include "platform/datamine/parallel_module/parallel_module.h"

namespace platform::dm {

namespace {

struct Pool {
  ParallelRanges ranges = nullptr;
  std::size_t threads = 1;
};

// The module, loaded once for the process; without it the work stays in the calling thread, and
// that is told once: on standard error, and in the journal under the command that first asked for
// the pool, since a command on one core of many is slow for no reason the person can see.
const Pool& pool() {
  static const Pool loaded = [] {
    Pool pool;
    try {
      pool.ranges = reinterpret_cast<ParallelRanges>(
          base::module_symbol(parallel_module_path(), kParallelRangesSymbol));
      const auto threads = reinterpret_cast<ParallelThreads>(
          base::module_symbol(parallel_module_path(), kParallelThreadsSymbol));
      pool.threads = std::max<std::size_t>(1, threads());
    } catch (const std::runtime_error& e) {
      pool = {};
      const std::string notice =
          std::string("the thread pool is missing, commands run in one thread: ") + e.what();
      std::cerr << program_invocation_short_name << ": " << notice << "\n";
      journal_remark(notice);
    }
    return pool;
  }();
  return loaded;
}

}  // namespace

std::string parallel_module_path() {
  return base::module_file("oxv_parallel.so");
}

void parallel_ranges(std::size_t count, std::size_t grain,
                     const std::function<void(std::size_t begin, std::size_t end)>& body) {
  grain = std::max<std::size_t>(grain, 1);
  if (count == 0) return;
  if (count <= grain || !pool().ranges) {
    body(0, count);
    return;
  }
  pool().ranges(count, grain, body);
}

std::size_t parallel_threads() {
  return pool().threads;
}

}  // namespace platform::dm
