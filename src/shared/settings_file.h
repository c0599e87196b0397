#pragma once
// The reading of the settings files the system writes and reads back (the block-model origins, the
// cut-off list, ...). Each file is read line by line; a line that does not parse is set aside, what
// is used in its place is noted, and the person is told in one message which lines of which file
// could not be read and which form sets that file, so that the step goes on and the person knows
// where to mend it. No line of a settings file ever ends a step with a bare "Type mismatch".
#include <string>
#include <vector>

// A settings file and the form that sets it.
struct SettingsFile {
  const char* name;  // "prop_orig_defaults.txt"
  const char* form;  // "Select Block Model Origins"
};

class SettingsReading {
 public:
  // Reads every line of `path` (line ends CR LF or LF). Raises the runtime error 53 when the file
  // cannot be opened, as any file read does.
  SettingsReading(const SettingsFile& file, const std::string& path);

  const std::vector<std::string>& lines() const { return lines_; }
  // Line `number` (from 1) could not be read; `instead` says what takes its place ("the Start
  // Unrotated block takes its default values"). A line already set aside is told once.
  void refuse(int number, const std::string& instead);
  bool refused_any() const { return !refusals_.empty(); }
  // The message for the person, empty when every line was read.
  std::string message() const;
  // Shows message() when a line was refused.
  void tell() const;

 private:
  SettingsFile file_;
  std::vector<std::string> lines_;
  std::vector<int> refused_lines_;
  std::vector<std::string> refusals_;
};
