#include "reconciliation/setting_items.h"

#include <algorithm>

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/box_rules.h"

std::vector<std::optional<std::string>> read_setting_items(const SettingsFile& file,
                                                           const std::vector<SettingItem>& items) {
  std::vector<std::optional<std::string>> texts(items.size(), std::string());
  std::optional<SettingsReading> reading;
  try {
    reading.emplace(file, file.name);
  } catch (const base::RuntimeError&) {
    return texts;
  }
  std::vector<SettingsItem> held;
  for (const SettingItem& item : items) held.push_back({item.caption, &item.rule});
  const auto taken = reading->take_items(held, "keep their texts");
  std::copy(taken.begin(), taken.end(), texts.begin());
  reading->tell();
  return texts;
}

const forms::BoxRule& recon_name_rule() {
  static const forms::BoxRule rule = file_name_rule().or_empty();
  return rule;
}

void write_setting_lines(const std::string& file, int channel, const std::vector<std::string>& lines) {
  base::open_channel(channel, file, base::OpenMode::Output);
  try {
    for (const std::string& line : lines) base::print(channel, {line});
  } catch (const base::RuntimeError&) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}
