#pragma once
// The installation the program runs from: its folder, the settings files there, the program's title
// and version, and the small file routines the settings files are read and written with.
#include <string>
#include <string_view>
#include <vector>

#include "base/channels.h"

namespace shell {

// The installation folder, which is also the program's own folder (App.Path).
inline constexpr std::string_view kInstallDir = "C:\\Program Files\\OXV";
inline constexpr std::string_view kCdefPath = "c:\\program files\\oxv\\c.def";
inline constexpr std::string_view kDefaultsPath = "C:\\Program Files\\OXV\\defaults.txt";
inline constexpr std::string_view kUserIdPath = "C:\\Program Files\\OXV\\UserID.txt";

// The program's title: the title of its message boxes and the name its window settings are kept under.
inline constexpr std::string_view kProgramTitle = "Kovestra";

// "1.0.0": the program's major, minor and revision numbers joined by ".".
std::string program_version();
// "Kovestra Version 1.0.0": the caption of the splash and of the main window.
std::string version_caption();

// The first `count` items of a text file, read by the item rule (an item ends at a comma or a line
// end). Raises the runtime error of the read: 53 for a missing file, 62 for a file with fewer items.
std::vector<std::string> read_file_items(std::string_view path, int count);
// Writes a text file of the given lines, each ended by CR LF, replacing the file.
void write_file_lines(std::string_view path, const std::vector<std::string>& lines);

// A file channel opened on the lowest free number and closed when the guard goes, so a routine closes
// only what it opened, on every way out.
class OpenChannel {
 public:
  OpenChannel(std::string_view path, base::OpenMode mode);
  // Closes the channel: error 75 when the file written could not be completed.
  ~OpenChannel() noexcept(false);
  OpenChannel(const OpenChannel&) = delete;
  OpenChannel& operator=(const OpenChannel&) = delete;
  int number() const { return number_; }

 private:
  int number_;
  int unwinding_;  // the errors under way when the channel was opened
};

}  // namespace shell
