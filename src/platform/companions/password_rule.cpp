#include "platform/companions/password_rule.h"

#include <algorithm>

namespace platform {

namespace {

// Characters of a UTF-8 text: its bytes that do not continue a character.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool password_long_enough(std::string_view password) {
  return characters(password) >= kShortestPassword;
}

std::optional<std::string> password_fault(std::string_view password) {
  if (password.empty()) return "No password given.";
  if (!password_long_enough(password))
    return "The password is too short: it needs at least " + std::to_string(kShortestPassword) +
           " characters.";
  return std::nullopt;
}

}  // namespace platform
