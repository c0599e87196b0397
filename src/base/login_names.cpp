/*
 * Looks users and groups up in the system's databases, and tells whether a group is shared with
 * others. Single lookups use the reentrant calls with a buffer of their own;
 * group_of_this_user_alone also walks the whole user list, whose position the process shares.
 */
#include "base/login_names.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace base {

std::optional<std::string> login_name(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // An unknown user is a return of 0 with found null. The name points into buffer, so it is copied
  // out.
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      found->pw_name[0])
    return std::string(found->pw_name);
  return std::nullopt;
}

std::optional<std::string> group_name(gid_t gid) {
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name &&
      found->gr_name[0])
    return std::string(found->gr_name);
  return std::nullopt;
}

std::vector<gid_t> groups_of(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
    return {};
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  // Too small an array gives -1 and the needed number in count: with 70 groups, count goes from 64
  // to 70 and the second call has room.
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return {};
  }
  groups.resize(static_cast<std::size_t>(count));
  return groups;
}

bool group_of_this_user_alone(gid_t gid) {
  const uid_t me = ::geteuid();
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
  bool mine = false;
  for (char** member = found->gr_mem; member && *member; ++member) {
    std::vector<char> user_buffer(16384);
    struct passwd user {};
    struct passwd* listed = nullptr;
    // Compared by uid, so a second login name of this user passes; a listed name that cannot be
    // looked up counts as another user's.
    if (::getpwnam_r(*member, &user, user_buffer.data(), user_buffer.size(), &listed) != 0 || !listed ||
        listed->pw_uid != me)
      return false;
    mine = true;
  }
  // Every user whose own group it is: this user alone.
  ::setpwent();
  // gr_mem need not name the users whose primary group this is, so they are sought here.
  while (const struct passwd* user = ::getpwent()) {
    if (user->pw_gid != gid) continue;
    if (user->pw_uid != me) {
      ::endpwent();
      return false;
    }
    mine = true;
  }
  ::endpwent();
  // Still false when the group has no members at all.
  return mine;
}

bool in_group(gid_t gid) {
  // getgroups may leave out the effective group, so that one is compared first.
  if (::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

}  // namespace base
