#pragma once
// Services of the user's desktop: documents opened with the desktop's viewer, programs started with an
// argument vector (never through a shell), the user's settings store and registry reads.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Opens a document (a Windows path in the drive map) with the desktop's viewer for its kind and returns
// at once, without waiting for the opener or the viewer: true when it was handed over, false when the
// file is not there or no opener could be started. An opener that fails afterwards (no viewer for the
// kind) is told through the late-failure reporter.
bool open_document(std::string_view windows_path);

// Replaces how documents are opened (tests record them); nullptr restores the desktop's viewer.
using DocumentOpener = std::function<bool(const std::string& windows_path)>;
void set_document_opener(DocumentOpener opener);

// The program's own view of comma-separated tables (".csv", any case): when one is set, open_document()
// hands such a document to it rather than to the desktop's viewer, so the resource tables and reports
// the steps write open where a person can read them whether or not the desktop has a spreadsheet.
// A replaced opener (above) still takes every document. nullptr: CSV files go to the desktop's viewer.
void set_table_viewer(DocumentOpener viewer);

// Tells the person of a document whose opener failed after open_document() returned. It is called on
// a thread of its own, so it must hand the telling to the thread of the windows. Without one, the text
// goes to the standard error stream.
using LateFailureReporter = std::function<void(const std::string& text)>;
void set_late_failure_reporter(LateFailureReporter reporter);

// How a started program's window first appears: vbHide 0, vbNormalFocus 1, vbMinimizedFocus 2,
// vbMaximizedFocus 3, vbNormalNoFocus 4, vbMinimizedNoFocus 6.
enum class WindowStyle {
  Hide = 0,
  NormalFocus = 1,
  MinimizedFocus = 2,
  MaximizedFocus = 3,
  NormalNoFocus = 4,
  MinimizedNoFocus = 6
};

// Starts a program without waiting for it: the first element is the program's Windows path in the drive
// map, the others its arguments, each passed as one argument. False when the program does not exist,
// is not executable or could not be started. A program another user could replace is not started:
// error 70 is raised naming the file or folder at fault and how to mend it (base/private_place.h: the
// program and every folder on its way belong to this user or the administrator, and nobody else may
// write them). On Linux the window style is a wish the program may ignore.
bool start_program(const std::vector<std::string>& command, WindowStyle style);

// Replaces how programs are started (tests record them); nullptr restores the real start.
using ProgramStarter = std::function<bool(const std::vector<std::string>& command, WindowStyle style)>;
void set_program_starter(ProgramStarter starter);

// The user's settings store: one INI file per program title in the settings folder, a section per
// section name. Writing creates the folder and the file; a failure to write answers false.
bool save_setting(std::string_view app_name, std::string_view section, std::string_view key,
                  std::string_view value);
// The stored value, or nothing when the file, the section or the key is absent.
std::optional<std::string> get_setting(std::string_view app_name, std::string_view section,
                                       std::string_view key);
// The settings folder: $OXV_SETTINGS_DIR, else $XDG_CONFIG_HOME/oxv, else ~/.config/oxv.
std::string settings_dir();
// Points the settings store somewhere else (tests); empty restores the default.
void set_settings_dir(std::string dir);

// Registry hives the callers name.
enum class Hive { LocalMachine, CurrentUser };
// A registry value as text. Linux has no registry: always nothing, which callers treat as "missing".
std::optional<std::string> registry_value(Hive hive, std::string_view key_path, std::string_view value_name);

}  // namespace desktop
