#pragma once
// How the reconciliation's settings files are read back: item by item, each up to the next comma or
// line end with the blanks around it dropped, as many as asked for.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"
#include "shared/settings_file.h"

// What one item of a settings file holds: the caption of the box it goes into and the box's rule.
struct SettingItem {
  const char* caption;
  const forms::BoxRule& rule;
};

// The items of the file (relative to the current directory), one per entry of `items`. Items the
// file does not hold, and all of them when it cannot be read, are empty. An item its rule refuses is
// told to the person by file, line and form, and comes back as nothing: its box keeps its text.
std::vector<std::optional<std::string>> read_setting_items(const SettingsFile& file,
                                                           const std::vector<SettingItem>& items);

// The name of a Datamine file of the project in a set-up box, or nothing: letters, digits and
// underscores, as it goes into the reconciliation's commands.
const forms::BoxRule& recon_name_rule();

// Writes the file afresh on file channel `channel`, one line (CR LF) per text. Raises on a failed
// write, with the channel closed.
void write_setting_lines(const std::string& file, int channel, const std::vector<std::string>& lines);
