#pragma once
// Whether a reader follows the link it meets at the name of a file it reads. In a folder a team shares
// every member may put a link at a file's name; one to a file only another member may read would have
// that member's program read it for the planter, and copy what it holds where the planter can read it
// (a table made of a text file, a report). So a link is followed only where its maker could have read
// what it leads to himself:
// - its owner is the reader, or the owner of the folder it stands in (the rule the kernel keeps for
//   links in shared sticky folders, fs.protected_symlinks); or
// - it leads to a file its owner may read: each folder on the way one they may search and the file one
//   they may read, by its mode, owner and group and the groups the owner belongs to.
// A link that leads nowhere is told as such, never as a file that is not there.
//
// Only a reader meets this: it asks when opening a file without following a link found one there
// (input_file.h), so a file that is no link costs nothing more.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace base {

struct FollowedLink {
  // Why the link is not followed, "" when it is: "it is a link to /home/ana/points.asc, which its maker
  // ben may not read: a link is followed only to what its maker may read".
  std::string refusal;
  // What it leads to, every link on the way followed, and that file's device and inode as found: the
  // reader opens this path without following a link and checks it opened this very file.
  std::filesystem::path file;
  dev_t device = 0;
  ino_t inode = 0;
};

// The link at `link`, judged for this process's user.
FollowedLink follow_link(const std::filesystem::path& link);

}  // namespace base
