#pragma once
// What the parallel-work module (oxv_parallel.so) offers the program: its two entry points, found by
// name when it is loaded (platform/datamine/parallel_work.h).
#include <cstddef>
#include <functional>

namespace platform::dm {

using ParallelBody = std::function<void(std::size_t begin, std::size_t end)>;
// Calls body on pieces of at least `grain` items covering [0, count), across the pool's threads.
using ParallelRanges = void (*)(std::size_t count, std::size_t grain, const ParallelBody& body);
// The number of threads the pool runs.
using ParallelThreads = std::size_t (*)();

inline constexpr const char* kParallelRangesSymbol = "oxv_parallel_ranges";
inline constexpr const char* kParallelThreadsSymbol = "oxv_parallel_threads";

}  // namespace platform::dm
