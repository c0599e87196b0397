#include "base/process_rights.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace base {

namespace {

// The ids a process acts with, as the kernel tells them in /proc/PID/status: its file system user
// and group (the last of the "Uid:" and "Gid:" fields) and its supplementary groups.
struct ProcessIds {
  bool known = false;
  uid_t user = 0;
  gid_t group = 0;
  std::vector<gid_t> groups;
};

ProcessIds ids_of(pid_t process) {
  ProcessIds ids;
  // The kernel's own file, which nobody can put a link at.
  std::ifstream lines("/proc/" + std::to_string(process) + "/status");
  bool user = false, group = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    std::vector<unsigned long> numbers;
    for (unsigned long n = 0; fields >> n;) numbers.push_back(n);
    if (name == "Uid:" && numbers.size() == 4) {
      ids.user = static_cast<uid_t>(numbers[3]);
      user = true;
    } else if (name == "Gid:" && numbers.size() == 4) {
      ids.group = static_cast<gid_t>(numbers[3]);
      group = true;
    } else if (name == "Groups:") {
      ids.groups.assign(numbers.begin(), numbers.end());
    }
  }
  ids.known = user && group;
  return ids;
}

}  // namespace

bool process_may_write(pid_t process, const struct stat& folder) {
  const ProcessIds ids = ids_of(process);
  if (!ids.known) return false;
  if (ids.user == 0) return true;
  if (ids.user == folder.st_uid) return (folder.st_mode & S_IWUSR) != 0;
  const bool in_group = ids.group == folder.st_gid ||
                        std::find(ids.groups.begin(), ids.groups.end(), folder.st_gid) != ids.groups.end();
  if (in_group) return (folder.st_mode & S_IWGRP) != 0;
  return (folder.st_mode & S_IWOTH) != 0;
}

}  // namespace base
