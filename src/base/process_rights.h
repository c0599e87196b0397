#pragma once
// Whether a running process of this computer may write in a folder by the folder's mode bits, as its
// user and groups are: who holds a lock on a project's folder is a member of the project only when
// they may write it. Anyone who may open a folder (o+rx) can lock it; a lock of one who may not write
// the project keeps nobody out of it.
#include <sys/stat.h>
#include <sys/types.h>

namespace base {

// True when `process` may write in the folder of `folder` (its status) by the folder's owner, group
// and mode (the superuser may write anywhere); false when it may not, or is gone.
bool process_may_write(pid_t process, const struct stat& folder);

}  // namespace base
