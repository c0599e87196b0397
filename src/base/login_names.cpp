#include "base/login_names.h"

#include <pwd.h>

#include <vector>

namespace base {

std::optional<std::string> login_name(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      found->pw_name[0])
    return std::string(found->pw_name);
  return std::nullopt;
}

}  // namespace base
