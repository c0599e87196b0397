/*
 * Both operations follow one path: the gate is asked first, then the file's folder is reached and
 * held as a descriptor, and the system call acts on the bare name inside it. An empty reason means
 * nothing went wrong, so a file already missing counts as no failure for a removal, but does for a
 * rename.
 */
#include "base/removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/project_gate.h"
#include "base/walked_names.h"

namespace base {

std::string Removal::refusal(std::string_view shown) const {
  return "file " + std::string(shown) + " cannot be deleted: " + why_not;
}

Removal remove_file(const std::filesystem::path& path, ReadOnly read_only) {
  Removal removal;
  // A refusal by the gate leaves error at 0, since the system was not asked.
  if (removal.why_not = project_write_refusal(path); !removal.why_not.empty()) return removal;
  // Removed from its folder as the walk reached it (walked_names.h), never through a link on the way
  // its maker could not have removed it through himself.
  const PlacedFile placed(path);
  if (!placed.reached()) {
    if (placed.error() != ENOENT) {
      removal.error = placed.error();
      removal.why_not = placed.why();
    }
    return removal;
  }
  struct stat status {};
  // A link is not followed and is no regular file, so the read-only rule passes it by. When the
  // status cannot be had, the unlink below reports the error.
  if (read_only == ReadOnly::Kept &&
      ::fstatat(placed.folder(), placed.name().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(status.st_mode) && !(removal.why_not = read_only_reason(path, status)).empty())
    return removal;
  if (::unlinkat(placed.folder(), placed.name().c_str(), 0) == 0) {
    removal.removed = true;
  } else if (errno != ENOENT) {
    // Copied at once, as the calls below may change errno.
    removal.error = errno;
    // A folder closed to this user is named, whose it is and what to ask.
    if (removal.error == EACCES) removal.why_not = closed_folder_reason(path.parent_path());
    if (removal.why_not.empty()) removal.why_not = failure_reason(removal.error);
  }
  return removal;
}

std::string rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (const auto why = project_write_refusal(from); !why.empty())
    return "file " + from.filename().string() + " cannot be renamed: " + why;
  // A refused target is told as a failed write, naming `to` rather than `from`.
  if (const auto why = project_write_refusal(to); !why.empty()) return write_failure(to, why);
  const PlacedFile source(from);
  if (!source.reached()) return "file " + from.filename().string() + " cannot be renamed: " + source.why();
  const PlacedFile target(to);
  if (!target.reached()) return write_failure(to, target.why());
  if (::renameat(source.folder(), source.name().c_str(), target.folder(), target.name().c_str()) == 0)
    return {};
  // Saved before the strings are built, since allocating may change errno.
  const int error = errno;
  return "file " + from.filename().string() + " cannot be renamed: " + failure_reason(error);
}

}  // namespace base
