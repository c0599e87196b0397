#pragma once
// The runtime error an action raises.
#include <functional>
#include <string>

#include "base/errors.h"

namespace testing_support {

// Its number, 0 when it raises none.
inline int error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const base::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// The runtime error an action raises as its number and description ("75 file x cannot be written: ..."),
// "" when it raises none.
inline std::string error_told(const std::function<void()>& action) {
  try {
    action();
  } catch (const base::RuntimeError& e) {
    return std::to_string(e.number()) + " " + e.description();
  }
  return {};
}

}  // namespace testing_support
