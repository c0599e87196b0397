#pragma once
// The Windows file system the workbench believes in, made true on Linux in one place.
//
// Drive letters map to host folders: drive C is $OXV_DRIVES/c (by default under the XDG data
// directory, ~/.local/share/oxv/drives/c). A Windows path, with either separator and in any case, is
// resolved to a host path, and an existing entry is found without regard to case ("BHA.dm" and
// "bha.dm" are one file). A new entry takes the case it was given. The current drive, and the
// current directory of every drive, are held here for the whole process (not the OS's): relative
// names resolve against them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The folder that holds one folder per drive letter: $OXV_DRIVES, else under user_folders.h's
// (empty while the map is one drive's).
std::filesystem::path drives_root();
// Points the drive map somewhere else (tests use a temporary folder) and resets every current
// directory to its drive's root and the current drive to C. A map of one drive is left.
void set_drives_root(const std::filesystem::path& root);
// Makes the map one of a single drive, held in this process alone (nothing is made on disk): drive C
// is host folder `folder` itself, and no other letter is mapped. Every function here keeps its
// meaning: paths resolve in that folder and are named from it, another drive is refused as one that
// does not exist. The current drive is C and its current directory C:\.
void map_one_drive(const std::filesystem::path& folder);
// Whether the map is one drive's (map_one_drive): its Windows paths are this process's own, so a
// folder is best shown to a person by its host path.
bool one_drive_mapped();
// The host folder of a drive letter (created when absent; for a map of one drive, drive C's folder
// and error 68 for another letter).
std::filesystem::path drive_folder(char letter);
// The drive letters that have a folder, lower case, C always among them.
std::vector<char> mapped_drives();

// A Windows path made absolute and normal: its drive and its names, without "." or "..".
struct WinPath {
  char drive = 'c';                // lower case
  std::vector<std::string> names;  // as given; empty for the drive's root
  std::string text() const;        // "C:\Proj\bha.dm", "C:\" for a root
};

// Makes a Windows path absolute against the current drive and directories. A path beginning with
// "\" is rooted on the current drive; "d:name" is relative to drive D's current directory.
// A ".." above the drive's root and a host path ("/home/...") are refused with error 64.
WinPath absolute_path(std::string_view path);

// The host path of a Windows path: each existing name matched without regard to case, the rest
// kept as given.
std::filesystem::path resolve(std::string_view path);
// The Windows path of a host path inside the drive map, by the names it is written with (a folder
// reached through a link in the map keeps the link's name); error 64 for a path outside it.
std::string windows_path(const std::filesystem::path& host);
// The same, or nothing for a path outside the map: for a caller to whom that is no error.
std::optional<std::string> windows_path_in_map(const std::filesystem::path& host);

// The name of the entry of host folder `folder` that matches `name` without regard to case, the
// exact name first; `name` itself when none does.
std::string existing_name(const std::filesystem::path& folder, const std::string& name);

// Current drive and directories.
char cur_drive();                       // lower case letter
std::string cur_dir(char drive = 0);    // "C:\Proj"; the current drive's when drive is 0
void ch_drive(std::string_view drive);  // "d", "D:", "d:\x": the first letter; error 68 when not mapped
void ch_dir(std::string_view path);     // sets that drive's current directory; error 76 when absent
// The host folder of the current directory as its names stood on disk when it was entered (ch_dir),
// not looked up again: the same folder's path however often it is asked, for a caller that checks
// what stands there itself (a command line's hold of the folder it started in).
std::filesystem::path current_folder();

// A DOS wildcard ("*", "?"; "*.*" is every name; "name.*" also matches "name") compared without
// regard to case.
bool wildcard_match(std::string_view pattern, std::string_view name);
// The names (not paths) of the files in a pattern's folder that match it, sorted: Dir("_t*.*").
std::vector<std::string> matching_files(std::string_view pattern);

// File-system statements in the system's terms; each takes Windows paths.
bool file_exists(std::string_view path);  // an existing regular file
bool dir_exists(std::string_view path);
void kill(std::string_view pattern);  // delete matching files; error 53 when none matches
void file_copy(std::string_view from, std::string_view to);    // error 53 when `from` is absent
void mk_dir(std::string_view path);                            // error 75 when it exists already
void rename_path(std::string_view from, std::string_view to);  // Name ... As ...
std::uintmax_t file_len(std::string_view path);

}  // namespace base
