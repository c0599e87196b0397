#pragma once
// How the program reaches every file it reads, writes, makes, removes or renames: one name at a time,
// by descriptor, from the folder it holds. In a folder a team shares any member may put a link at any
// name on the way to a file (the file's own name, or a folder's: "data" made a link to another
// member's private folder), or rename one folder away and put another at its name while a program
// goes through it; a program that gave the system whole path texts would go wherever those lead now,
// and read, write or remove another member's file for the planter.
//
// So a path is taken apart and walked from a folder held open: the folder the program holds (a
// command line's kept folder, a workbench's project: walk_names_from) for a path that lies in it, by
// its exact names, or else the root. No name is followed by the system: each link met, at a folder on
// the way or at the file's own name, is judged (below) and the walk goes on from the folder descriptor
// it reached, so a folder swapped at its name meanwhile is never passed through unjudged. The file is
// then opened, made, removed or renamed relative to its folder's descriptor.
//
// A link is followed only when its owner is the one who walks, or when its maker may reach and read
// what it leads to by the system's own rules: each folder on the way one they may search, the file one
// they may read (for a writer, the folder one they may write in), by its mode, owner and group, the
// groups the maker belongs to, and the access list set on it, where one is. Otherwise the walk stops,
// naming the link and its maker: "it is a link to /home/ana/a.asc, which its maker ben may not read:
// a link is followed only to what its maker may read", "its folder data is a link to ...". A link that
// leads nowhere is told as such, never as a file that is not there.
//
// A path without a link costs one call to the system (openat2 refusing every link); only a link sends
// the walk name by name.
//
//   const PlacedFile placed(path);             // its folder reached, for a writer or remover
//   if (!placed.reached()) refuse(placed.why());
//   ::unlinkat(placed.folder(), placed.name().c_str(), 0);
//
//   OpenedToRead in = open_to_read(path);      // a reader (input_file.h keeps it)
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/held_folder.h"

namespace base {

// Walks every path that lies in `folder` from its descriptor (nullptr: from the root); a path lies in
// it when it starts with the folder's path, name for name as written (the drive map has matched the
// case of every name that stands on disk: a folder C:\PROJ beside C:\proj is another folder).
void walk_names_from(std::shared_ptr<const HeldFolder> folder);

// What follows the held folder's names in `path` ("" for the folder itself), or nothing when `path`
// does not lie in it.
bool below_held(const std::filesystem::path& path, std::filesystem::path& rest);

// A file's folder, reached by the walk, and the file's own name in it.
class PlacedFile {
 public:
  // `writing`: the folder is one the file is to be made in, so a link that led there must be one
  // whose maker may write in it.
  explicit PlacedFile(const std::filesystem::path& path, bool writing = true);
  ~PlacedFile();
  PlacedFile(PlacedFile&& other) noexcept;
  PlacedFile(const PlacedFile&) = delete;
  PlacedFile& operator=(const PlacedFile&) = delete;
  PlacedFile& operator=(PlacedFile&&) = delete;

  bool reached() const { return refusal_.empty() && error_ == 0; }
  // The folder's descriptor, for the *at calls (AT_FDCWD-like values included).
  int folder() const { return folder_; }
  const std::string& name() const { return name_; }
  // The system's error when the folder was not reached (ENOENT: a folder on the way is missing).
  int error() const { return error_; }
  // Why the walk stopped at a link: "its folder data is a link to ..."; "" otherwise.
  const std::string& refusal() const { return refusal_; }
  // Either, in words.
  std::string why() const;

 private:
  friend struct PlacedFileAccess;
  PlacedFile() = default;
  int folder_ = -1;
  bool owned_ = false;
  std::string name_;
  int error_ = 0;
  std::string refusal_;
};

// A file opened to read, without waiting (a pipe would wait for a writer), every link on the way
// judged.
struct OpenedToRead {
  int fd = -1;
  struct stat status {};  // the file's, as opened
  int error = 0;          // the system's error; ENOENT: nothing stands at the name, not even a link
  // Why the walk refused: a link not followed ("it is a link to ..."), or "it is not a file".
  std::string refusal;
  bool link = false;  // the refusal is about a link
};

OpenedToRead open_to_read(const std::filesystem::path& path);

// Removes the file at `path` in its folder as the walk reached it (0, or -1 with errno set): for the
// database engine's own journals, which it makes and removes itself as it writes; a file of the
// program's is removed through removal.h, which asks the project's gate first.
int unlink_in_reached_folder(const std::filesystem::path& path);

// What stands at `path`, reached as a reader reaches it but not opened: every link on the way, and one
// at the last name, judged as open_to_read judges it (a folder reached must be one the link's maker
// may search, any other file one they may read). A name the walk does not reach is not there for the
// program: a link into another member's private folder shows nothing of it, not even that a file is
// there.
struct ReachedStatus {
  struct stat status {};  // of what was reached, a link at the last name followed
  int error = 0;          // the system's error; ENOENT: nothing stands at the name
  std::string refusal;    // why the walk stopped at a link: "its folder data is a link to ..."
  bool reached() const { return error == 0 && refusal.empty(); }
};

ReachedStatus status_at(const std::filesystem::path& path);

// What stands at `path`'s own name, a link there not followed (told as a link), in its folder as the
// walk reaches it: whether anything stands at a name before a writer puts a file there.
ReachedStatus name_status_at(const std::filesystem::path& path);

// The names in the folder at `path`, reached as status_at reaches a folder (one to be read), and
// listed from its descriptor: each with what stands there, a link followed as status_at follows it.
// A link the walk does not follow is left out, and so, in a folder reached through another's link, is
// a name its maker may not read (or search, for a folder). A pipe is listed as what it is (its status
// says so); what lists only files leaves it out.
struct ListedName {
  std::string name;
  struct stat status {};  // of what stands there, a link followed
  bool link = false;      // the name is a link
};

struct FolderListing {
  std::vector<ListedName> names;
  int error = 0;  // the folder's, as for status_at
  std::string refusal;
};

FolderListing list_folder(const std::filesystem::path& path);

}  // namespace base
