// The user's settings store: an INI file per program title under the XDG config folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "base/user_folders.h"
#include "platform/desktop.h"

namespace desktop {

namespace {

std::string& dir_override() {
  static std::string dir;
  return dir;
}

std::filesystem::path settings_file(std::string_view app_name) {
  return std::filesystem::path(settings_dir()) / (std::string(app_name) + ".ini");
}

// Dropping the "\r" lets a file with CRLF line ends work: "[Main]\r" would otherwise not end in
// "]", and values would carry the stray character.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  base::InputStream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// At least two characters are needed because names_section takes size() - 2 of them: a lone "["
// would make that count wrap round. "[]" passes, as a section with an empty name.
bool is_section(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}
bool names_section(const std::string& line, std::string_view section) {
  return is_section(line) && base::iequals(line.substr(1, line.size() - 2), section);
}
// "key=value": the key part when the line has one, compared without regard to case.
bool names_key(const std::string& line, std::string_view key) {
  // Blanks around the stored key are ignored, so "Width = 80" answers to "width"; the key asked
  // for is not trimmed.
  const auto eq = line.find('=');
  return eq != std::string::npos && base::iequals(base::trim(line.substr(0, eq)), key);
}

}  // namespace

// Worked out anew at each call, so a changed override applies from the next read or save. An empty
// override or environment variable counts as unset.
std::string settings_dir() {
  if (!dir_override().empty()) return dir_override();
  if (const char* d = std::getenv("OXV_SETTINGS_DIR"); d && *d) return d;
  return base::user_config_folder().string();
}

void set_settings_dir(std::string dir) {
  dir_override() = std::move(dir);
}

std::optional<std::string> get_setting(std::string_view app_name, std::string_view section,
                                       std::string_view key) {
  bool in_section = false;
  for (const auto& line : read_lines(settings_file(app_name))) {
    if (is_section(line)) {
      in_section = names_section(line, section);
    } else if (in_section && names_key(line, key)) {
      // Cuts at the first "=" only and trims nothing: "a=b=c" gives "b=c".
      return line.substr(line.find('=') + 1);
    }
  }
  return std::nullopt;
}

bool save_setting(std::string_view app_name, std::string_view section, std::string_view key,
                  std::string_view value) {
  const auto file = settings_file(app_name);
  auto lines = read_lines(file);
  const std::string entry = std::string(key) + "=" + std::string(value);
  // Replace the key in its section, or add it at the section's end, or add the section.
  auto section_start = lines.end();
  for (auto it = lines.begin(); it != lines.end(); ++it)
    if (names_section(*it, section)) section_start = it;
  if (section_start == lines.end()) {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  } else {
    auto it = section_start + 1;
    // Stops at the key, the next section's header or the end of the file.
    for (; it != lines.end() && !is_section(*it); ++it)
      if (names_key(*it, key)) break;
    // A stop on a line that is no header can only be the key. Otherwise the entry goes in before
    // the stop: adding y=2 to "[A]", "x=1", "[B]" puts it just above "[B]".
    if (it != lines.end() && !is_section(*it))
      *it = it->substr(0, it->find('=') + 1) + std::string(value);  // the key keeps its spelling
    else
      lines.insert(it, entry);
  }
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made is left for the write
  // to run into.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  try {
    base::write_file(file, text);
    return true;
  } catch (const base::RuntimeError&) {
    return false;
  }
}

}  // namespace desktop
