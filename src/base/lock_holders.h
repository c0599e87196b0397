#pragma once
// The processes of this computer that hold a lock on a file or folder, as the kernel lists them
// (/proc/locks): who holds a project's folder is named from what holds it, never guessed. Processes
// of other computers sharing the folder are not seen.
#include <sys/types.h>

#include <string>
#include <vector>

namespace base {

struct LockHolder {
  pid_t process = 0;
  std::string program;  // its name as the kernel keeps it ("dmcmd"); empty when it cannot be read
};

// The holders of flock locks on the file `fd` is open on, this process included.
std::vector<LockHolder> lock_holders(int fd);

}  // namespace base
