#pragma once
// The rule every new password meets, wherever it is set (the user manager, the Change Password
// form): at least kShortestPassword characters (UTF-8 characters, not bytes), so never empty. Eight
// is the least that current guidance on passwords people choose accepts; passwords are kept only as
// slow salted hashes, so length is what makes one costly to guess.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kShortestPassword = 8;

bool password_long_enough(std::string_view password);

// Why a new password is refused ("No password given.", "The password is too short: it needs at
// least 8 characters."), or nothing when it may be set.
std::optional<std::string> password_fault(std::string_view password);

}  // namespace platform
