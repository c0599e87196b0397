#include "platform/forms/file_controls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "base/walked_names.h"
#include "platform/dialogs.h"

namespace forms {

namespace {

// The folder as it is spelled on disk; error 76 when it does not exist.
std::string existing_folder(const std::string& path) {
  if (!base::dir_exists(path)) base::raise_error(base::err::kPathNotFound);
  return base::windows_path(base::resolve(base::absolute_path(path).text()));
}

// Why a folder chosen from a list, which stands at its name, cannot be gone into: it is closed to this
// user (another member's, named with what to ask them), or it is a link into a folder that is (a
// project's name turned into one), or a link its maker may not follow there (walked_names.h); "" when
// it can, or when nothing stands there.
std::string closed_folder_words(const std::string& folder) {
  const auto host = base::resolve(folder);
  const auto listing = base::list_folder(host);
  if (!listing.refusal.empty())
    return "The folder " + folder + " cannot be opened: " + listing.refusal + ". Choose another folder.";
  if (listing.error != EACCES) return {};
  const base::PlacedFile placed(host, false);
  struct stat at_name {};
  const bool link = placed.reached() &&
                    ::fstatat(placed.folder(), placed.name().c_str(), &at_name, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(at_name.st_mode);
  // A member's folder closed to the group (made at umask 077): whose it is and the command to ask for.
  if (auto why = link ? std::string() : base::unentered_folder_reason(host); !why.empty()) {
    why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    return why + ", or choose another folder.";
  }
  return "The folder " + folder + " cannot be opened: " +
         (link ? "it is a link into a folder you may not enter" : std::string("you may not enter it")) +
         " (" + std::strerror(EACCES) +
         "). Ask the owner of the folder to let you in, or choose another folder.";
}

std::string join(const std::string& folder, const std::string& name) {
  return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

}  // namespace

DriveListBox::DriveListBox(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void DriveListBox::form_loading() {
  s_.drive = std::string(1, base::cur_drive()) + ":";
}

void DriveListBox::set_drive(const std::string& drive) {
  touch();
  const char letter =
      drive.empty() ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
  const auto mapped = base::mapped_drives();
  if (std::find(mapped.begin(), mapped.end(), letter) == mapped.end())
    base::raise_error(68, "Device unavailable");
  if (assign(s_.drive, std::string(1, letter) + ":")) fire(Event::Change);
}

std::vector<std::string> DriveListBox::drives() const {
  touch();
  std::vector<std::string> out;
  for (char letter : base::mapped_drives()) out.push_back(std::string(1, letter) + ":");
  return out;
}

DirListBox::DirListBox(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void DirListBox::form_loading() {
  s_.path = base::cur_dir();
}

void DirListBox::set_path(const std::string& path) {
  touch();
  if (assign(s_.path, existing_folder(path))) fire(Event::Change);
}

void DirListBox::choose(const std::string& folder) {
  touch();
  if (const auto why = closed_folder_words(folder); !why.empty()) {
    changed();
    dialogs::msg_box(why, dialogs::vbExclamation);
    return;
  }
  if (!base::dir_exists(folder)) {
    changed();  // the list as the disk holds it now, behind the message that says so
    dialogs::msg_box("The folder " + folder +
                         " is no longer there: it was removed or renamed after the list was shown. The list "
                         "now shows the folders that are there.",
                     dialogs::vbExclamation);
    return;
  }
  // Chosen again, the folder is listed afresh: it may not be the one listed before.
  if (!assign(s_.path, existing_folder(folder))) changed();
  fire(Event::Change);
}

std::vector<std::string> DirListBox::subfolders() const {
  std::vector<std::string> names;
  // Listed as the walk of every name reaches the folder: a link that cannot be followed (a loop, one
  // that leads nowhere, one its maker may not follow) is no folder to go into: it is passed over.
  for (auto& listed : base::list_folder(base::resolve(s_.path)).names)
    if (S_ISDIR(listed.status.st_mode)) names.push_back(std::move(listed.name));
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return base::to_upper(a) < base::to_upper(b); });
  for (auto& name : names) name = join(s_.path, name);
  return names;
}

int DirListBox::list_count() const {
  touch();
  return static_cast<int>(subfolders().size());
}

std::string DirListBox::list(int i) const {
  touch();
  if (i == -1) return s_.path;
  const auto folders = subfolders();
  return i >= 0 && i < static_cast<int>(folders.size()) ? folders[i] : std::string();
}

FileListBox::FileListBox(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void FileListBox::form_loading() {
  s_.path = base::cur_dir();
}

void FileListBox::set_path(const std::string& path) {
  touch();
  const std::string folder = existing_folder(path);
  if (folder == s_.path) return;
  s_.list_index = -1;
  s_.selected.clear();
  assign(s_.path, folder);
  fire(Event::PathChange);
}

void FileListBox::set_pattern(const std::string& pattern) {
  touch();
  if (pattern == s_.pattern) return;
  s_.list_index = -1;
  s_.selected.clear();
  assign(s_.pattern, pattern);
  fire(Event::PatternChange);
}

std::vector<std::string> FileListBox::files() const {
  touch();
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= s_.pattern.size()) {
    const std::size_t end = std::min(s_.pattern.find(';', start), s_.pattern.size());
    const std::string one = base::trim(s_.pattern.substr(start, end - start));
    if (!one.empty())
      for (auto& name : base::matching_files(join(s_.path, one)))
        if (!hidden_ || !hidden_(name)) names.push_back(std::move(name));
    start = end + 1;
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string FileListBox::list(int i) const {
  const auto names = files();
  return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::string();
}

void FileListBox::set_list_index(int i) {
  touch();
  if (i < -1 || i >= list_count()) base::raise_error(380, "Invalid property value");
  if (assign(s_.list_index, i)) fire(Event::Click);
}

bool FileListBox::selected(int i) const {
  touch();
  if (s_.multi_select == MultiSelect::None) return i >= 0 && i == s_.list_index;
  const std::string name = list(i);
  return !name.empty() && s_.selected.count(name) != 0;
}

void FileListBox::set_selected(int i, bool selected) {
  touch();
  if (i < 0 || i >= list_count()) base::raise_error(380, "Invalid property value");
  if (s_.multi_select == MultiSelect::None) {
    if (selected) set_list_index(i);
    return;
  }
  auto names = s_.selected;
  if (selected)
    names.insert(list(i));
  else
    names.erase(list(i));
  if (assign(s_.selected, std::move(names))) fire(Event::Click);
}

}  // namespace forms
