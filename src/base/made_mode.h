#pragma once
// The permission bits of the files the program makes. A file is asked for as 0666, readable and
// writable by all, and the person's umask takes away what they keep to themselves: at umask 002 in
// a group's folder every member can write over what another made, at 077 nobody else can read it.
// A scratch file is made 0600 while it is private (half written, or a sort's run) and is given the
// output's mode when it becomes the output.
#include <sys/types.h>

namespace base {

inline constexpr mode_t kMadeForAll = 0666;
inline constexpr mode_t kPrivate = 0600;

// The umask of this process, read without changing it: from the kernel once, then kept.
mode_t current_umask();

// Sets the umask of this process, the one way the program changes it; gives the one before.
mode_t set_umask(mode_t mask);

// What a file asked for with `requested` gets under this process's umask.
mode_t made_mode(mode_t requested = kMadeForAll);

}  // namespace base
