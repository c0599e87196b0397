// The parallel-work module: oneTBB's pool behind the two entry points of parallel_module.h.
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <type_traits>

#include "platform/datamine/parallel_module/parallel_module.h"

extern "C" {

[[gnu::visibility("default")]] void oxv_parallel_ranges(std::size_t count, std::size_t grain,
                                                        const platform::dm::ParallelBody& body) {
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, grain),
                    [&](const tbb::blocked_range<std::size_t>& range) { body(range.begin(), range.end()); });
}

[[gnu::visibility("default")]] std::size_t oxv_parallel_threads() {
  return static_cast<std::size_t>(tbb::this_task_arena::max_concurrency());
}
}

// The entry points keep the types their callers name them by.
static_assert(std::is_same_v<decltype(&oxv_parallel_ranges), platform::dm::ParallelRanges>);
static_assert(std::is_same_v<decltype(&oxv_parallel_threads), platform::dm::ParallelThreads>);
