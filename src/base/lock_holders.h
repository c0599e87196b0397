#pragma once
// The processes of this computer that hold a lock on a file or folder, as the kernel lists them
// (/proc/locks): who holds a project's folder is named from what holds it, never guessed. Processes
// of other computers sharing the folder are not seen.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace base {

struct LockHolder {
  pid_t process = 0;
  std::string program;   // its name as the kernel keeps it ("dmcmd"); empty when it cannot be read
  bool writing = false;  // a lock for writing (an exclusive one), not one for reading
};

// The holders of flock locks on the file `fd` is open on, this process included.
std::vector<LockHolder> lock_holders(int fd);

// The holders of record locks (fcntl, as the database engine takes them) on the file of `status`, this
// process included.
std::vector<LockHolder> record_lock_holders(const struct stat& status);

// The login name of the user a process runs as, or "user N"; empty when the process is gone.
std::string user_of_process(pid_t process);

}  // namespace base
