#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "base/file_pieces.h"
#include "base/file_size_limit.h"

namespace base {

namespace {

// A name taken already is tried again under another tag; so many taken ones mean something else is
// wrong.
constexpr int kMostTries = 100;

}  // namespace

std::string failure_reason(int error) {
  // A file-size limit (EFBIG, file_size_limit.h) is told as that limit: there may be room on the disk.
  if (error == EFBIG) return file_size_limit_reason();
  return error == ENOSPC || error == EDQUOT
             ? "the disk is full (" + std::system_category().message(error) + ")"
             : std::system_category().message(error);
}

std::string write_failure(const std::filesystem::path& target, const std::string& why) {
  return "file " + target.filename().string() + " cannot be written: " + why;
}

std::string write_failure(const std::filesystem::path& target, int error) {
  return write_failure(target, failure_reason(error));
}

std::string read_only_reason(const std::filesystem::path& path, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
    return "it is read-only";
  return {};
}

std::string read_only_reason(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return read_only_reason(path, status);
}

AtomicFile::AtomicFile(std::filesystem::path target, ScratchKind kind, TagSource tags)
    : target_(std::move(target)), lock_(target_) {
  // An output takes the place of the plain file at its name only when that file may be written,
  // and then with its permissions: a file the user shared with the group stays shared. Whatever
  // else stands there (a link) is replaced, never followed. Checked under the writers' lock.
  struct stat earlier {};
  const bool replaces =
      kind == ScratchKind::Part && ::lstat(target_.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
  if (replaces) {
    if (const auto why = read_only_reason(target_, earlier); !why.empty())
      throw std::runtime_error(write_failure(target_, why));
  }
  // The first writer of the target while this process holds its lock clears what killed writers
  // left: nothing of this process's can be among it yet.
  lock_.remove_leftovers_once();
  // A part file becomes the output and is made as readable as outputs always were; runs and
  // spools are for this process alone.
  const mode_t mode = kind == ScratchKind::Part ? 0644 : 0600;
  int error = EEXIST;
  for (int tries = 0; fd_ < 0 && error == EEXIST && tries < kMostTries; ++tries) {
    temporary_ = scratch_path(target_, kind, tags()).string();
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    error = errno;
  }
  if (fd_ < 0) throw std::runtime_error(write_failure(target_, error));
  // Held while the file lives: a scratch file nobody holds is a leftover (leftovers.h). The file is
  // new, so nobody else holds it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) fail(errno);
  if (replaces && ::fchmod(fd_, earlier.st_mode & 07777) != 0) fail(errno);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) {
    ::unlink(temporary_.c_str());
    ::close(fd_);
  }
}

void AtomicFile::fail(int error) {
  ::unlink(temporary_.c_str());
  ::close(fd_);
  fd_ = -1;
  throw std::runtime_error(write_failure(target_, error));
}

void AtomicFile::set_permissions(unsigned mode) {
  if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) fail(errno);
}

void AtomicFile::write(const void* data, std::size_t size) {
  write({{const_cast<void*>(data), size}});
}

void AtomicFile::write(std::vector<iovec> pieces) {
  if (const int error = write_pieces(fd_, -1, std::move(pieces))) fail(error);
}

void AtomicFile::write_at(std::uint64_t offset, const void* data, std::size_t size) {
  write_at(offset, {{const_cast<void*>(data), size}});
}

void AtomicFile::write_at(std::uint64_t offset, std::vector<iovec> pieces) {
  if (const int error = write_pieces(fd_, static_cast<std::int64_t>(offset), std::move(pieces))) fail(error);
}

void AtomicFile::commit() {
  // Some file systems (NFS among them) report a full disk only when the file is closed. Once closed
  // the file's flock is gone; the lock of the target's writers still keeps every other writer from
  // taking it for a leftover until it is renamed.
  const int fd = fd_;
  fd_ = -1;
  int error = ::close(fd) == 0 ? 0 : errno;
  // rename() replaces whatever the target's name holds, a link included, without following it.
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary_.c_str());
    throw std::runtime_error(write_failure(target_, error));
  }
}

}  // namespace base
