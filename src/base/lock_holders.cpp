#include "base/lock_holders.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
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

// The kernel's list of every lock on this computer, as /proc/locks gives it. It comes a page at a
// time, and a list read while other programs lock and unlock may name a lock twice or pass one by, so
// it is read twice and what either read names is taken.
std::string listed_locks() {
  std::string text;
  for (int read = 0; read < 2; ++read) {
    std::ifstream locks("/proc/locks");
    text.append(std::istreambuf_iterator<char>(locks), std::istreambuf_iterator<char>());
  }
  return text;
}

// The holders of the locks of `kind` ("FLOCK", "POSIX") on the file of `status`, each process once:
// the engine holds several ranges of its database at a time, each listed apart, and the list is read
// twice.
std::vector<LockHolder> holders_of(const struct stat& status, std::string_view kind) {
  std::vector<LockHolder> holders;
  // "1: FLOCK  ADVISORY  READ  4711 fe:00:10961204 0 EOF": kind, mode, access, process, device
  // (major:minor in hex) and inode.
  std::istringstream locks(listed_locks());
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
    const auto holder = static_cast<pid_t>(process);
    const bool writing = access == "WRITE";
    const auto known = std::find_if(holders.begin(), holders.end(),
                                    [&](const LockHolder& h) { return h.process == holder; });
    if (known != holders.end())
      known->writing = known->writing || writing;
    else
      holders.push_back({holder, program_of(holder), writing});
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
