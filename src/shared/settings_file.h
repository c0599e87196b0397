#pragma once
// The reading of the settings files the system writes and reads back (the block-model origins, the
// rotation, the cut-off list, ...). Each file is read line by line: a line that does not parse is set
// aside alone, named by its own number, and what is used in its place is noted; the lines around it
// keep their own values. The person is told in one message which lines of which file could not be
// read, why, and where the file is set, so that the step goes on and the person knows where to mend
// it. An empty file is told as such, never silently taken for the design values. No line of a
// settings file ever ends a step with a bare "Type mismatch", and no byte of a damaged file is shown
// back as if it were text.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"

// A settings file and where the person sets it.
struct SettingsFile {
  const char* name;  // "prop_orig_defaults.txt"
  const char* form;  // "Select Block Model Origins"
  // Where the file is set when no form of that name does: "The menu Defaults > Default Domain Type
  // sets domtype.txt." (nullptr: the form sets it).
  const char* set_by = nullptr;
};

// One item of a settings file whose items run across line ends: the caption of the box it goes into
// and the box's rule (nullptr: any text).
struct SettingsItem {
  std::string caption;
  const forms::BoxRule* rule;
};

class SettingsReading {
 public:
  // Reads every line of `path` (line ends CR LF or LF). Raises the runtime error 53 when the file
  // cannot be opened, as any file read does.
  SettingsReading(const SettingsFile& file, const std::string& path);

  const std::vector<std::string>& lines() const { return lines_; }

  // Line `number` (from 1) as the `items` split from it: taken when it holds one item per rule and
  // each item holds its rule; otherwise set aside with the reason ("it holds 3 values where 9
  // belong", "its 4th value must be a number above 0 and at most 10000"), `instead` noted, and
  // nothing answered. A line past the end of the file gives nothing, untold: the caller knows whether
  // the file must hold it.
  std::optional<std::vector<std::string>> take_line(int number, const std::vector<std::string>& items,
                                                    const std::vector<const forms::BoxRule*>& rules,
                                                    const std::string& instead);
  // The file's items in order, read across line ends (each up to the next comma or line end, the blanks
  // around it dropped), one per entry of `items` at most (fewer when the file is short). An item its
  // rule refuses comes back as nothing, and its line is refused naming the items it could not give:
  // "the boxes "X", "Y" " followed by `instead` ("keep their design values").
  std::vector<std::optional<std::string>> take_items(const std::vector<SettingsItem>& items,
                                                     const std::string& instead);
  // Whether the file holds nothing but blank lines; an empty file is noted with `instead` ("the boxes
  // keep the values they show").
  bool empty(const std::string& instead);

  // Line `number` (from 1) could not be read, because `why` when given; `instead` says what takes its
  // place ("the Start Unrotated block takes its default values"). A line already set aside is told once.
  void refuse(int number, const std::string& instead, const std::string& why = {});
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

// Where `file` is set, as the closing sentence of a message about it: "The form "Select Block Model
// Origins" sets prop_orig_defaults.txt: open it, check the values it shows and save them." Where the
// file could not be written now (read-only, another member's, the project held elsewhere), the person
// is not sent to a form that would be refused in turn: "domtype.txt cannot be written here now (it is
// read-only), so the menu Defaults > Default Domain Type, which sets it, would be refused too until
// that is mended." A reason found in `told` (the message it closes) is not repeated.
std::string settings_set_by(const SettingsFile& file, const std::string& told = {});

// Tells the person that `file` could not be read at all (`why`: "it cannot be opened") and what is
// used instead.
void tell_settings_unread(const SettingsFile& file, const std::string& why, const std::string& instead);

// A line of a settings file as a message shows it: in quotes, cut after 160 characters; a line holding
// anything but printable text is described rather than shown ("a line of 212 characters that are not
// text").
std::string shown_settings_line(const std::string& line);
