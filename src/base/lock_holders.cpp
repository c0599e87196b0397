#include "base/lock_holders.h"

#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "base/login_names.h"

namespace base {

namespace {

std::string program_of(pid_t process) {
  std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// The holders of the locks of `kind` ("FLOCK", "POSIX") on the file of `status`.
std::vector<LockHolder> holders_of(const struct stat& status, std::string_view kind) {
  std::vector<LockHolder> holders;
  // "1: FLOCK  ADVISORY  READ  4711 fe:00:10961204 0 EOF": kind, mode, access, process, device
  // (major:minor in hex) and inode.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, listed, mode, access, device;
    long process = 0;
    if (!(fields >> number >> listed)) continue;
    // A lock others wait for ("-> FLOCK ...") is not held.
    if (listed == "->" || listed != kind || !(fields >> mode >> access >> process >> device)) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode != status.st_ino || major != ::major(status.st_dev) || minor != ::minor(status.st_dev))
      continue;
    holders.push_back(
        {static_cast<pid_t>(process), program_of(static_cast<pid_t>(process)), access == "WRITE"});
  }
  return holders;
}

}  // namespace

std::vector<LockHolder> lock_holders(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return {};
  return holders_of(status, "FLOCK");
}

std::vector<LockHolder> record_lock_holders(const struct stat& status) {
  return holders_of(status, "POSIX");
}

std::string user_of_process(pid_t process) {
  struct stat status {};
  if (::stat(("/proc/" + std::to_string(process)).c_str(), &status) != 0) return {};
  return login_name(status.st_uid).value_or("user " + std::to_string(status.st_uid));
}

}  // namespace base
