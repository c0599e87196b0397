#pragma once
// A file another user must not be able to change or put in its place: the users database (whoever
// can change it can log in as whom they like), a program the workbench starts (whoever can replace
// it runs what they like as the person). The file and every folder on its way from the root belong
// to this user or the administrator (root), and nobody else may write them; a folder above the
// file's own may be writable by all with the sticky bit (as /tmp is), where nobody may rename or
// remove what is not theirs. A link on the way is followed, and the folders of what it leads to are
// held to the same rule.
//
// The walk opens each folder from the one before it, never by its path again, and the file from its
// checked folder: the file opened is the file checked, whatever anyone renames meanwhile.
#include <filesystem>
#include <string>
#include <utility>

namespace base {

// How a refusal speaks of the file: "the users database", and what another user could do.
struct PrivateFileWords {
  std::string what;          // "the users database", "the program"
  std::string in_it;         // with the file itself: "put a password or a login token of their own in it"
  std::string in_its_place;  // with a folder on its way: "put a users database of their own in its place"
  std::string or_else;       // a way out beside mending it: ", or name a users database of your own in
                             // OXV_USERS_DB"; may be empty
};

// A file opened as checked: its descriptor (closed with the object) and its path with every link
// followed.
class PrivateFile {
 public:
  PrivateFile(int fd, std::filesystem::path real) : fd_(fd), real_(std::move(real)) {}
  ~PrivateFile();
  PrivateFile(PrivateFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), real_(std::move(other.real_)) {}
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  int fd() const { return fd_; }
  const std::filesystem::path& real() const { return real_; }
  // Whether `path` names the very file this one is (device and inode): a file opened again by its
  // path is checked with it.
  bool same_as(const std::filesystem::path& path) const;

 private:
  int fd_;
  std::filesystem::path real_;
};

// Opens `path` (with `flags`, never following a link at its last step) by the walk above. Raises error
// 70 for a file or folder another user owns or may write, naming it, what that user could do and how
// to mend it ("chmod go-w /srv/shared"); error 53 when there is no such file.
PrivateFile open_private_file(const std::filesystem::path& path, int flags, const PrivateFileWords& words);

// The same refusal, for a check that found the file it opened was not the one checked.
[[noreturn]] void raise_changed_while_opened(const std::filesystem::path& path,
                                             const PrivateFileWords& words);

}  // namespace base
