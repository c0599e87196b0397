#include "base/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/made_mode.h"
#include "base/project_gate.h"
#include "base/walked_names.h"
#include "base/writer_lock.h"

namespace fs = std::filesystem;

namespace base {

namespace {

constexpr std::size_t kLargeWrite = 1 << 16;

// Why a file of this status may not be written; "" when it may. Read-only is the outputs' one rule
// (atomic_file.h). A file `opened` for writing already was let to this user by the system: only the
// owner's word is left to ask (no write bit at all, which the system does not hold against root).
std::string refusal(const fs::path& path, const struct stat& status, bool opened = false) {
  if (S_ISLNK(status.st_mode)) return "it is a link";
  if (!S_ISREG(status.st_mode)) return "it is not a file";
  if (status.st_nlink != 1) return "it is a link";
  if (opened && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0) return {};
  return read_only_reason(path, status);
}

// The file opened to append to, never through a link; -1 with `why` set when it may not be. Reached
// from its folder as the walk reached it (walked_names.h): in a folder a command line keeps, through
// its descriptor (kept_folder.h).
int open_appending(const fs::path& target, std::string& why) {
  if (why = project_write_refusal(target); !why.empty()) return -1;
  const PlacedFile placed(target);
  if (!placed.reached()) {
    const auto folder = placed.error() == EACCES ? closed_folder_reason(target.parent_path()) : std::string();
    why = folder.empty() ? placed.why() : folder;
    return -1;
  }
  // Made as every file is (made_mode.h): the umask decides who else may add to it.
  const int fd = ::openat(placed.folder(), placed.name().c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kMadeForAll);
  if (fd < 0) {
    const int error = errno;
    struct stat status {};
    // A file this user may not open for writing is refused as read-only, like one found so below.
    if (::fstatat(placed.folder(), placed.name().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !(why = refusal(target, status)).empty())
      return -1;
    // No file yet, in a folder closed to this user: the folder is named, whose it is and what to ask.
    if (error == EACCES && !(why = closed_folder_reason(target.parent_path())).empty()) return -1;
    why = error == ELOOP ? "it is a link" : failure_reason(error);
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    why = failure_reason(errno);
  else
    why = refusal(target, status, true);
  if (why.empty()) return fd;
  ::close(fd);
  return -1;
}

// Writes all of `text`, adding what went out to `written`; the error number of the write that
// failed, 0 when all went out.
int write_all(int fd, std::string_view text, std::uintmax_t& written) {
  while (!text.empty()) {
    const auto n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing without an error has met the end of the space.
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    text.remove_prefix(static_cast<std::size_t>(n));
    written += static_cast<std::uintmax_t>(n);
  }
  return 0;
}

// Adds all of `text` at the end of the file in one write, or nothing: a piece cut short (a full disk)
// is taken back, so that the file holds whole pieces only (a journal line cut in two would be read
// with the next one as a command nobody sent). It is taken back only while the file ends with it.
// No lock is taken: one O_APPEND write lands whole at the end on a local disk whoever else appends,
// and a lock would let anyone who may read the file (and so lock it) hold every writer up.
int append_whole(int fd, std::string_view text) {
  std::uintmax_t written = 0;
  const int error = write_all(fd, text, written);
  if (error != 0 && written > 0) {
    // Where this piece ends: an append leaves the offset at the end of what it wrote.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat after {};
    if (end >= 0 && ::fstat(fd, &after) == 0 && after.st_size == end &&
        ::ftruncate(fd, end - static_cast<off_t>(written)) != 0) {
      // Nothing more can be done: the write's own error is the one told.
    }
  }
  return error;
}

}  // namespace

FileWriter::FileWriter(const fs::path& target, WriteMode mode) : target_(target) {
  if (mode == WriteMode::Append) {
    std::string why;
    appending_ = open_appending(target_, why);
    if (appending_ < 0) fail(why);
    struct stat status {};
    if (::fstat(appending_, &status) == 0) size_ = static_cast<std::uintmax_t>(status.st_size);
    return;
  }
  if (const auto why = project_write_refusal(target_); !why.empty()) fail(why);
  const PlacedFile placed(target_);
  struct stat status {};
  if (placed.reached() &&
      ::fstatat(placed.folder(), placed.name().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const auto why = refusal(target_, status); !why.empty()) fail(why);
  }
  try {
    // The new file takes the place of the old one with its permissions (atomic_file.h).
    replacing_ = std::make_unique<AtomicFile>(target_);
  } catch (const RuntimeError&) {
    throw;
  } catch (const std::runtime_error& e) {
    raise_error(err::kPathFileAccessError, e.what());
  }
}

FileWriter::~FileWriter() {
  if (appending_ >= 0) ::close(appending_);
}

void FileWriter::write_pending() {
  try {
    replacing_->write(pending_.data(), pending_.size());
    pending_.clear();
  } catch (const std::runtime_error& e) {
    replacing_.reset();
    raise_error(err::kPathFileAccessError, e.what());
  }
}

void FileWriter::fail(const std::string& why) {
  raise_error(err::kPathFileAccessError, write_failure(target_, why));
}

void FileWriter::write(std::string_view text) {
  if (appending_ >= 0) {
    if (const int error = append_whole(appending_, text); error != 0)
      raise_error(err::kPathFileAccessError, write_failure(target_, error));
  } else if (replacing_) {
    // Nobody sees the new file before commit(): small pieces gather into large writes.
    pending_ += text;
    if (pending_.size() >= kLargeWrite) write_pending();
  } else {
    raise_error(err::kBadFileMode, write_failure(target_, "it is closed already"));
  }
  size_ += text.size();
}

void FileWriter::commit() {
  if (appending_ >= 0) {
    const int fd = appending_;
    appending_ = -1;
    // Some file systems (NFS among them) report a full disk only when the file is closed.
    if (::close(fd) != 0) raise_error(err::kPathFileAccessError, write_failure(target_, errno));
    return;
  }
  if (!replacing_) return;
  write_pending();
  auto file = std::move(replacing_);
  try {
    file->commit();
  } catch (const std::runtime_error& e) {
    raise_error(err::kPathFileAccessError, e.what());
  }
}

void write_file(const fs::path& target, std::string_view content) {
  FileWriter out(target, WriteMode::Replace);
  out.write(content);
  out.commit();
}

void append_file(const fs::path& target, std::string_view content) {
  FileWriter out(target, WriteMode::Append);
  out.write(content);
  out.commit();
}

void put_in_place(const fs::path& finished, const fs::path& target) {
  if (const auto why = project_write_refusal(target); !why.empty())
    raise_error(err::kPathFileAccessError, write_failure(target, why));
  // Both reached from their folders as the walk reached them (walked_names.h).
  const PlacedFile made_at(finished);
  if (!made_at.reached()) raise_error(err::kPathFileAccessError, write_failure(target, made_at.why()));
  const PlacedFile placed(target);
  if (!placed.reached()) raise_error(err::kPathFileAccessError, write_failure(target, placed.why()));
  struct stat made {};
  if (::fstatat(made_at.folder(), made_at.name().c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0)
    raise_error(err::kPathFileAccessError, write_failure(target, errno));
  if (const auto why = refusal(finished, made); !why.empty())
    raise_error(err::kPathFileAccessError, write_failure(finished, why));
  struct stat old {};
  if (::fstatat(placed.folder(), placed.name().c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const auto why = refusal(target, old); !why.empty())
      raise_error(err::kPathFileAccessError, write_failure(target, why));
    if (::fchmodat(made_at.folder(), made_at.name().c_str(), old.st_mode & 07777, 0) != 0)
      raise_error(err::kPathFileAccessError, write_failure(target, errno));
  }
  // Under the lock of the target's writers, as a FileWriter replaces it.
  try {
    const WriterLock lock(target);
    if (::renameat(made_at.folder(), made_at.name().c_str(), placed.folder(), placed.name().c_str()) != 0)
      raise_error(err::kPathFileAccessError, write_failure(target, errno));
  } catch (const RuntimeError&) {
    throw;
  } catch (const std::runtime_error& e) {
    raise_error(err::kPathFileAccessError, e.what());
  }
}

std::string try_append(const fs::path& target, std::string_view text) {
  std::string why;
  const int fd = open_appending(target, why);
  if (fd < 0) return why;
  if (const int error = append_whole(fd, text); error != 0) why = failure_reason(error);
  ::close(fd);
  return why;
}

}  // namespace base
