#pragma once
// The login name of a user of this machine, as messages name the owner of a file.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace base {

// The login name of `uid`, or nothing when the machine knows no such user.
std::optional<std::string> login_name(uid_t uid);
// The name of the group `gid`, or nothing when the machine knows no such group.
std::optional<std::string> group_name(gid_t gid);
// The groups of user `uid` (their own first, then those that list them); none when the machine knows
// no such user.
std::vector<gid_t> groups_of(uid_t uid);
// Whether this process's user is a member of the group `gid` (as their own group or listed in it).
bool in_group(gid_t gid);
// Whether `gid` is this user's own private group (as Debian gives each user one): this user is in it,
// and no other user has it as their group or is listed in it.
bool group_of_this_user_alone(gid_t gid);

}  // namespace base
