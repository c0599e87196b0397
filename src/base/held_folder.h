#pragma once
// The folder a program works in, kept by a descriptor opened when it began: whether the folder's name
// still names that folder (device and inode). Anyone who may write the folder above could rename the
// project away and put another folder, or a link, at its name; a program that went on by the name
// alone would sweep and write in that other folder without a word.
//
//   const HeldFolder held(project);
//   if (const auto what = held.change(); !what.empty()) stop("... " + what);
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace base {

// A folder as the disk knows it, whatever name reaches it.
struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

class HeldFolder {
 public:
  // Opens `folder` (following links, as the program reaches it); a folder that cannot be opened is
  // held by the device and inode its name gives now, or not at all when it has none.
  explicit HeldFolder(std::filesystem::path folder);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // What happened to the folder since it was opened, "" while its name still names it: "it was
  // renamed or removed, and another folder stands at its name", "... a link to another folder ...",
  // "... a file ...", "... and nothing stands at its name".
  std::string change() const;
  // The folder opened, by device and inode; nothing when it could not be told.
  std::optional<FolderIdentity> identity() const;
  // The descriptor the folder is held by; -1 when it could not be opened.
  int descriptor() const { return fd_; }
  // Where the folder is now, wherever it was renamed to (a host path); empty when it was removed or
  // cannot be told.
  std::filesystem::path where_now() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool known_ = false;
  bool reached_by_link_ = false;  // the name was a link when the folder was opened
};

}  // namespace base
