#include "base/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/followed_links.h"

namespace base {

namespace {

// Opened without waiting (a pipe would wait for a writer) and without following a link, which is
// judged apart (followed_links.h).
constexpr int kReading = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr std::size_t kStreamPiece = std::size_t{1} << 16;
constexpr const char* kNotAFile = "it is not a file";

// Why the system refused the open, a file another member made and keeps to themselves told as theirs,
// with what to ask them (atomic_file.h).
std::string refused_by_system(const std::filesystem::path& path, int error) {
  struct stat status {};
  return error == EACCES && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                 status.st_uid != ::geteuid()
             ? not_yours_reason(path, status)
             : failure_reason(error);
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) : path_(path) {
  fd_ = ::open(path_.c_str(), kReading);
  if (fd_ < 0) {
    const int error = errno;
    // O_NOFOLLOW fails so when the name is a link.
    struct stat at_name {};
    if (error == ELOOP && ::lstat(path_.c_str(), &at_name) == 0 && S_ISLNK(at_name.st_mode)) {
      open_link();
      return;
    }
    // A socket, or a device with nothing behind it, cannot be opened at all.
    if (error == ENXIO || error == ENODEV) {
      refuse(kNotAFile);
      return;
    }
    absent_ = error == ENOENT;
    reason_ = absent_ ? "it does not exist" : refused_by_system(path_, error);
    return;
  }
  if (::fstat(fd_, &status_) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    reason_ = failure_reason(error);
    return;
  }
  if (!S_ISREG(status_.st_mode)) refuse(kNotAFile);
}

void InputFile::open_link() {
  const FollowedLink link = follow_link(path_);
  if (!link.refusal.empty()) {
    refused_link_ = true;
    refuse(link.refusal);
    return;
  }
  fd_ = ::open(link.file.c_str(), kReading);
  if (fd_ < 0) {
    const int error = errno;
    reason_ = refused_by_system(link.file, error);
    return;
  }
  // The file opened is the file judged, whatever was renamed on the way meanwhile.
  if (::fstat(fd_, &status_) != 0 || status_.st_dev != link.device || status_.st_ino != link.inode) {
    refused_link_ = true;
    refuse("it is a link that was changed while it was read");
  }
}

void InputFile::refuse(std::string why) {
  close();
  refused_ = true;
  reason_ = std::move(why);
}

InputFile::~InputFile() {
  close();
}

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
      const int error = errno;
      raise_error(err::kPathFileAccessError, read_failure(path_, error));
    }
  }
}

std::string InputFile::read_all() {
  // Read at the size the file has, and on past it should it have grown since.
  std::string text(static_cast<std::size_t>(size()) + 1, '\0');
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
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return {};
  if (S_ISLNK(status.st_mode)) return follow_link(path).refusal;
  return S_ISREG(status.st_mode) ? std::string() : kNotAFile;
}

InputStream::InputStream(const std::filesystem::path& path)
    : std::istream(nullptr), file_(path), buffer_(file_.fd()) {
  if (file_.refused()) raise_error(err::kPathFileAccessError, file_.refusal());
  init(&buffer_);
  if (!file_.is_open()) setstate(std::ios::failbit);
}

void InputStream::close() {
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
  setg(nullptr, nullptr, nullptr);
  return pos_type(at);
}

InputStream::Buffer::pos_type InputStream::Buffer::seekpos(pos_type position, std::ios_base::openmode mode) {
  return seekoff(off_type(position), std::ios_base::beg, mode);
}

}  // namespace base
