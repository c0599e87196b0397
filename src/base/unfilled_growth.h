#pragma once
// An allocator for vectors of plain values that a caller sizes and then writes whole: a vector
// grown without a value given (resize(n)) leaves its new elements unwritten instead of zeroing
// them first; growth with a value (resize(n, value)), copies and insertions write as usual.
//
//   std::vector<double, base::UnfilledGrowth<double>> values;
//   values.resize(n);  // n doubles, none written yet
//   for (std::size_t i = 0; i < n; ++i) values[i] = ...;
#include <memory>
#include <utility>

namespace base {

template <typename T>
struct UnfilledGrowth : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledGrowth<U>;
  };
  UnfilledGrowth() = default;
  template <typename U>
  UnfilledGrowth(const UnfilledGrowth<U>&) noexcept {}

  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

}  // namespace base
