#include "base/kept_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "base/atomic_file.h"
#include "base/project_gate.h"
#include "base/removal.h"
#include "base/walked_names.h"

namespace base {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPiece = 1 << 20;

// The kept name in quotes: the person is told it as it stands in the project, not as a working file
// of the step (which a name starting with "_" is, and would be told so).
std::string quoted(const fs::path& kept) {
  return "\"" + kept.filename().string() + "\"";
}

// The earlier file opened for reading, in its folder as the walk reached it (walked_names.h), never
// through a link at its own name; -1 with `why` set when it may not be.
int open_earlier(const fs::path& earlier, struct stat& status, std::string& why) {
  const base::PlacedFile placed(earlier, false);
  if (!placed.reached()) {
    why = placed.why();
    return -1;
  }
  const int fd =
      ::openat(placed.folder(), placed.name().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP ? earlier.filename().string() + " is a link" : base::failure_reason(errno);
    return -1;
  }
  if (::fstat(fd, &status) != 0)
    why = base::failure_reason(errno);
  else if (!S_ISREG(status.st_mode))
    why = earlier.filename().string() + " is not a file";
  else if (status.st_nlink != 1)
    why = earlier.filename().string() + " is a link";
  if (why.empty()) return fd;
  ::close(fd);
  return -1;
}

// Copies what `in` holds into the new file; the error of the read that failed, 0 when all was read.
int copy_into(int in, base::AtomicFile& out) {
  std::string piece(kPiece, '\0');
  for (;;) {
    const auto n = ::read(in, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    out.write(piece.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace

KeptAside keep_aside(const fs::path& earlier, const fs::path& kept) {
  KeptAside copy;
  struct stat there {};
  // Whatever is under the kept name already is not this run's: it may be the only copy of an earlier
  // file (a run killed while it wrote), or a link planted to have the copy written elsewhere.
  if (::lstat(kept.c_str(), &there) == 0) {
    copy.why_not =
        quoted(kept) + " is in the project already: move it out of the project, then start the step again";
    return copy;
  }
  struct stat status {};
  const int in = open_earlier(earlier, status, copy.why_not);
  if (in < 0) return copy;
  try {
    base::AtomicFile out(kept);
    out.set_permissions(status.st_mode & 07777);
    if (const int error = copy_into(in, out); error != 0)
      copy.why_not = earlier.filename().string() + " cannot be read: " + base::failure_reason(error);
    else
      out.commit();
  } catch (const std::runtime_error& e) {
    // "file _kept_B.dm cannot be written: the disk is full (...)": the reason, after the copy's name.
    const std::string told = e.what(), lead = base::write_failure(kept, "");
    copy.why_not = "the copy " + quoted(kept) +
                   " cannot be written: " + (told.starts_with(lead) ? told.substr(lead.size()) : told);
  }
  ::close(in);
  if (!copy.why_not.empty()) return copy;
  // The copy keeps the earlier file's time, so that once put back it is the earlier file.
  const struct timespec times[2] = {status.st_atim, status.st_mtim};
  ::utimensat(AT_FDCWD, kept.c_str(), times, AT_SYMLINK_NOFOLLOW);
  if (::lstat(kept.c_str(), &there) != 0) {
    copy.why_not = "the copy " + quoted(kept) + " cannot be written: " + base::failure_reason(errno);
    return copy;
  }
  copy.device = there.st_dev;
  copy.inode = there.st_ino;
  return copy;
}

std::string put_back(const KeptAside& copy, const fs::path& kept, const fs::path& output) {
  // The gate's words first: in a folder this program may not change, what the kept name holds is no
  // matter.
  if (const auto why = project_write_refusal(output); !why.empty()) return why;
  struct stat there {};
  if (::lstat(kept.c_str(), &there) != 0 || !S_ISREG(there.st_mode) || there.st_dev != copy.device ||
      there.st_ino != copy.inode)
    return kept.filename().string() + " is no longer the copy kept of it";
  return rename_file(kept, output);
}

}  // namespace base
