#include "base/lock_holders.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace base {

namespace {

std::string program_of(pid_t process) {
  std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::vector<LockHolder> lock_holders(int fd) {
  std::vector<LockHolder> holders;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return holders;
  // "1: FLOCK  ADVISORY  READ  4711 fe:00:10961204 0 EOF": kind, process, device (major:minor in
  // hex) and inode.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, device;
    long process = 0;
    if (!(fields >> number >> kind)) continue;
    // A lock others wait for ("-> FLOCK ...") is not held.
    if (kind == "->" || kind != "FLOCK" || !(fields >> mode >> access >> process >> device)) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode != status.st_ino || major != ::major(status.st_dev) || minor != ::minor(status.st_dev))
      continue;
    holders.push_back({static_cast<pid_t>(process), program_of(static_cast<pid_t>(process))});
  }
  return holders;
}

}  // namespace base
