#pragma once
// Work spread over the processor's cores. The thread pool (oneTBB) lives in a module loaded the
// first time a piece of work is large enough to be split, so that a command process that never
// needs it - most small commands - starts without loading it. Without the module the work is done
// here, in one thread: slower, never different; the program says so once (standard error and the
// journal).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace platform::dm {

// Calls body(begin, end) on pieces that cover [0, count) once each, in parallel when there is more
// than one. A piece is not cut below half of `grain` items, so that each is worth a thread's
// while; the whole is one piece when it holds no more than `grain`. An exception thrown by a piece
// reaches the caller once every piece that had begun has ended.
void parallel_ranges(std::size_t count, std::size_t grain,
                     const std::function<void(std::size_t begin, std::size_t end)>& body);

// The same, one index at a time.
template <typename Body>
void parallel_for_each_index(std::size_t count, Body body) {
  parallel_ranges(count, 1, [&](std::size_t begin, std::size_t end) {
    for (auto i = begin; i < end; ++i) body(i);
  });
}

// How many threads the parallel work may use (1 when the module cannot be loaded).
std::size_t parallel_threads();

// Where the module is looked for.
std::string parallel_module_path();

namespace detail {

template <typename Value, typename Before>
const Value& median_of_three(const Value& a, const Value& b, const Value& c, Before& before) {
  if (before(a, b)) return before(b, c) ? b : (before(a, c) ? c : a);
  return before(a, c) ? a : (before(b, c) ? c : b);
}

template <typename Iterator, typename Before>
void parallel_sort_part(Iterator first, Iterator last, Before& before, std::size_t piece, std::size_t depth) {
  using Value = typename std::iterator_traits<Iterator>::value_type;
  const auto count = static_cast<std::size_t>(std::distance(first, last));
  if (count <= piece || depth == 0) {
    std::sort(first, last, before);
    return;
  }
  const Value pivot =
      median_of_three(*first, *(first + static_cast<std::ptrdiff_t>(count / 2)), *(last - 1), before);
  const auto equal_begin = std::partition(first, last, [&](const Value& v) { return before(v, pivot); });
  const auto equal_end = std::partition(equal_begin, last, [&](const Value& v) { return !before(pivot, v); });
  parallel_for_each_index(2, [&](std::size_t side) {
    if (side == 0)
      parallel_sort_part(first, equal_begin, before, piece, depth - 1);
    else
      parallel_sort_part(equal_end, last, before, piece, depth - 1);
  });
}

}  // namespace detail

// Sorts [first, last) by `before` (a strict weak order), as std::sort does: equal elements may come
// out in any order. The range is parted around a pivot into what goes before it, what equals it and
// what goes after it; the two outer parts are sorted side by side, and so on down to parts of at
// most `piece` elements, each sorted by std::sort. It takes no memory beyond the range. A part that
// keeps being parted unevenly (an unlucky order of the input) is left to std::sort, which is never
// slower than n log n.
template <typename Iterator, typename Before>
void parallel_sort(Iterator first, Iterator last, Before before, std::size_t piece) {
  std::size_t depth = 0;
  for (auto count = static_cast<std::size_t>(std::distance(first, last)); count > 1; count /= 2) depth += 2;
  detail::parallel_sort_part(first, last, before, std::max<std::size_t>(piece, 1), depth);
}

}  // namespace platform::dm
