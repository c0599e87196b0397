#pragma once
// The drive, directory and file list boxes, over the workbench's drive map. Each takes the current
// drive and directory as the form loads.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/list_controls.h"

namespace forms {

struct DriveState {
  std::string drive;  // "c:"
};

class DriveListBox : public StatefulControl<DriveState> {
 public:
  DriveListBox(Form& owner, std::string name);
  // "c:": the chosen drive, lower case.
  std::string drive() const { return read(s_.drive); }
  // Takes the first letter of "d", "D:" or "d:\x"; error 68 for a drive that is not mapped. A
  // changed drive raises Change.
  void set_drive(const std::string& drive);
  // The mapped drives as listed: "c:", "d:", ...
  std::vector<std::string> drives() const;
  void form_loading() override;
};

struct DirState {
  std::string path;  // "C:\Proj", as the folders are spelled on disk
};

class DirListBox : public StatefulControl<DirState> {
 public:
  DirListBox(Form& owner, std::string name);
  std::string path() const { return read(s_.path); }
  // Error 76 for a folder that does not exist. A changed path raises Change.
  void set_path(const std::string& path);
  // The person chose `folder` in the list: it becomes the path and Change is raised, also when it is
  // the path already (whoever follows the list takes the folder anew: one put in place of another of
  // the same name is then taken, and listed, as it is now). A folder no longer there (removed or renamed
  // since the list was shown) is told in a message and the list is shown afresh; the path stays.
  void choose(const std::string& folder);
  // The sub-folders of the path: list_count() of them, list(0..) their full paths in order;
  // list(-1) is the path itself.
  int list_count() const;
  std::string list(int i) const;
  void form_loading() override;

 private:
  std::vector<std::string> subfolders() const;
};

struct FileListState {
  std::string path;
  std::string pattern = "*.*";  // several patterns are separated by ";"
  int list_index = -1;
  MultiSelect multi_select = MultiSelect::None;
  std::set<std::string> selected;  // names of the selected files (multiple selection)
};

class FileListBox : public StatefulControl<FileListState> {
 public:
  FileListBox(Form& owner, std::string name);
  std::string path() const { return read(s_.path); }
  // Error 76 for a folder that does not exist; a changed path raises PathChange.
  void set_path(const std::string& path);
  std::string pattern() const { return read(s_.pattern); }
  // A changed pattern raises PatternChange.
  void set_pattern(const std::string& pattern);
  // Design: the names `hidden` answers true for are not listed (a step's scratch files).
  void set_hidden_names(std::function<bool(std::string_view)> hidden) { hidden_ = std::move(hidden); }
  // The names of the matching files, sorted, as they are now in the folder.
  std::vector<std::string> files() const;
  int list_count() const { return static_cast<int>(files().size()); }
  std::string list(int i) const;
  int list_index() const { return read(s_.list_index); }
  // A changed index raises Click.
  void set_list_index(int i);
  // The chosen file's name, "" when none.
  std::string file_name() const { return list(list_index()); }
  MultiSelect multi_select() const { return read(s_.multi_select); }
  void set_multi_select(MultiSelect m) { assign(s_.multi_select, m); }
  // Selected(i): with multiple selection whether file i is selected, else whether it is the current
  // one. A new folder or pattern selects nothing.
  bool selected(int i) const;
  void set_selected(int i, bool selected);
  void form_loading() override;

 private:
  std::function<bool(std::string_view)> hidden_;
};

}  // namespace forms
