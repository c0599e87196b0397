#pragma once
// The twelve settings of a rotation (two origins, three angles, three axes) as the rotation form
// holds them: the text of one box each, in the order of the settings file set_rotate.txt, of the
// rotation log and of the transformation command.
#include <array>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"

struct RotationSetting {
  const char* box;             // "Text1" .. "Text12"
  const char* caption;         // the box's label, which names it to the user
  const char* design_default;  // the box's text at design
  const char* log_name;        // the log line's opening, "xorig ="
  const char* parameter;       // the transformation command's parameter, "@X0"
};

inline constexpr std::size_t kRotationSettingCount = 12;
extern const std::array<RotationSetting, kRotationSettingCount> kRotationSettings;

inline constexpr const char* kRotationSettingsFile = "set_rotate.txt";

// What setting `index` (0..11) accepts: the origins are coordinates of the site's grid, the angles
// turn about the axes, and an axis is one of X, Y and Z by its number.
const forms::BoxRule& rotation_setting_rule(std::size_t index);

// The items of the settings file in the current directory, each exactly as stored; nothing when the
// file is missing. A file that cannot be read, an empty file and a line that does not hold twelve
// items are told to the person by file, line and form, and give nothing: every box keeps what it
// holds. An item its setting does not accept is told the same way and comes back empty: its box
// keeps what it holds.
std::vector<std::string> read_rotation_settings();

// Writes the settings file afresh: the twelve texts joined by single commas on one CR LF line.
// Raises when the file cannot be written.
void write_rotation_settings(const std::array<std::string, kRotationSettingCount>& texts);
