/*
 * Opens a file for reading once and sorts the outcome into open, absent, refused by the opener's
 * own rules, or refused by the system. The InputFile constructor settles this, and the reading and
 * refusal methods rest on the descriptor and reason it stores. InputFile owns the descriptor until
 * release() hands it over. InputStream puts a std::istream on the same descriptor through a buffer
 * that borrows it without closing it.
 */
#include "base/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/login_names.h"
#include "base/walked_names.h"

namespace base {

namespace {

constexpr std::size_t kStreamPiece = std::size_t{1} << 16;
// Why the system refused the open, a file another member made and keeps to themselves told as theirs,
// with what to ask them (atomic_file.h). One whose mode would let this user read it is kept from them
// by an access list set on it: letting the group read it would not help.
std::string refused_by_system(const std::filesystem::path& path, int error) {
  struct stat status {};
  // Only a permission refusal on another user's regular file is told as that person's; any other
  // error, or a name stat cannot reach, keeps the system's plain reason.
  if (error != EACCES || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid == ::geteuid())
    return failure_reason(error);
  // One permission class counts, as in the system's own check: with mode 0604 a member of the
  // file's group may not read it, though others may.
  const bool mode_lets_read =
      in_group(status.st_gid) ? (status.st_mode & S_IRGRP) != 0 : (status.st_mode & S_IROTH) != 0;
  if (!mode_lets_read) return not_yours_reason(path, status);
  const auto owner = login_name(status.st_uid).value_or("user " + std::to_string(status.st_uid));
  const auto me = login_name(::geteuid()).value_or(std::to_string(::geteuid()));
  return "made by " + owner + "; an access list set on it keeps you from reading it: ask " + owner +
         " to let you read it (setfacl -m u:" + me + ":r " + path.filename().string() + ")";
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) : path_(path) {
  OpenedToRead opened = open_to_read(path_);
  fd_ = opened.fd;
  status_ = opened.status;
  if (fd_ >= 0) return;
  if (!opened.refusal.empty()) {
    refused_link_ = opened.link;
    refuse(std::move(opened.refusal));
    return;
  }
  // The opener's refusals have returned by now, so a link it refused is not taken for an absent
  // file.
  absent_ = opened.error == ENOENT;
  reason_ = absent_ ? "it does not exist" : refused_by_system(path_, opened.error);
}

void InputFile::refuse(std::string why) {
  close();
  refused_ = true;
  reason_ = std::move(why);
}

InputFile::~InputFile() {
  close();
}

// With -1 left behind, the destructor closes nothing and is_open() turns false; the caller must
// close what it receives.
int InputFile::release() {
  return std::exchange(fd_, -1);
}

void InputFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string InputFile::refusal() const {
  return "file " + path_.filename().string() + " cannot be read: " + reason_;
}

void InputFile::raise_refusal(const std::string& name) const {
  if (absent_) raise_error(err::kFileNotFound, "File not found: " + name);
  raise_error(err::kPathFileAccessError, refusal());
}

std::size_t InputFile::read(char* to, std::size_t size) {
  while (true) {
    const auto got = ::read(fd_, to, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      // Copied before the message is built, as calls made on the way may change errno.
      const int error = errno;
      raise_error(err::kPathFileAccessError, read_failure(path_, error));
    }
  }
}

std::string InputFile::read_all() {
  // Read at the size the file has, and on past it should it have grown since.
  std::string text(static_cast<std::size_t>(size()) + 1, '\0');
  // The spare byte lets the end be seen without growing: for 10 bytes the buffer is 11, the first
  // read fills 10 and the next, asking for 1, returns 0. A full buffer is doubled at once, since a
  // read of size 0 would look like the end.
  std::size_t filled = 0;
  while (const auto got = read(text.data() + filled, text.size() - filled)) {
    filled += got;
    if (filled == text.size()) text.resize(text.size() * 2);
  }
  text.resize(filled);
  return text;
}

std::string read_whole_file(const std::filesystem::path& path, const std::string& shown) {
  InputFile file(path);
  if (!file.is_open()) file.raise_refusal(shown);
  return file.read_all();
}

std::string read_refusal(const std::filesystem::path& path) {
  const OpenedToRead opened = open_to_read(path);
  if (opened.fd >= 0) ::close(opened.fd);
  return opened.refusal;
}

InputStream::InputStream(const std::filesystem::path& path)
    : std::istream(nullptr), file_(path), buffer_(file_.fd()) {
  if (file_.refused()) raise_error(err::kPathFileAccessError, file_.refusal());
  // The base is built before buffer_, so it starts with no buffer; init attaches it and clears the
  // error state, which is why failbit is set afterwards.
  init(&buffer_);
  if (!file_.is_open()) setstate(std::ios::failbit);
}

void InputStream::close() {
  // The buffer forgets the descriptor first, so a later read meets the end instead of a closed
  // number the system may have reused.
  buffer_.close();
  file_.close();
}

InputStream::Buffer::int_type InputStream::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0) return traits_type::eof();
  bytes_.resize(kStreamPiece);
  ssize_t got = 0;
  do {
    got = ::read(fd_, bytes_.data(), bytes_.size());
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
  return traits_type::to_int_type(*gptr());
}

InputStream::Buffer::pos_type InputStream::Buffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                           std::ios_base::openmode) {
  if (fd_ < 0) return pos_type(off_type(-1));
  // The descriptor stands past what the buffer holds unread.
  if (from == std::ios_base::cur) offset -= egptr() - gptr();
  const int whence = from == std::ios_base::beg ? SEEK_SET : from == std::ios_base::cur ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(fd_, offset, whence);
  if (at < 0) return pos_type(off_type(-1));
  // The unread bytes belong to the old position; emptying the buffer makes the next read fetch
  // from the new one.
  setg(nullptr, nullptr, nullptr);
  return pos_type(at);
}

InputStream::Buffer::pos_type InputStream::Buffer::seekpos(pos_type position, std::ios_base::openmode mode) {
  return seekoff(off_type(position), std::ios_base::beg, mode);
}

}  // namespace base
