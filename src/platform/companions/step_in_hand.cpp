#include "platform/companions/step_in_hand.h"

#include <utility>

namespace platform {

namespace {
std::string& in_hand() {
  static std::string caption;
  return caption;
}
}  // namespace

void set_step_in_hand(std::string caption) {
  in_hand() = std::move(caption);
}

const std::string& step_in_hand() {
  return in_hand();
}

}  // namespace platform
