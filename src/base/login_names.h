#pragma once
// The login name of a user of this machine, as messages name the owner of a file.
#include <sys/types.h>

#include <optional>
#include <string>

namespace base {

// The login name of `uid`, or nothing when the machine knows no such user.
std::optional<std::string> login_name(uid_t uid);

}  // namespace base
