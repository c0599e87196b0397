#include "reconciliation/setting_items.h"

#include <map>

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
  // Items run across line ends; the names of the items a line could not give are told with it.
  std::map<int, std::string> kept;
  std::size_t next = 0;
  for (std::size_t n = 0; n < reading->lines().size() && next < items.size(); ++n) {
    for (std::string& text : base::read_items(reading->lines()[n])) {
      if (next == items.size()) break;
      const SettingItem& item = items[next];
      if (item.rule.holds(text)) {
        texts[next++] = std::move(text);
        continue;
      }
      std::string& names = kept[static_cast<int>(n + 1)];
      names += std::string(names.empty() ? "\"" : ", \"") + item.caption + "\"";
      texts[next++].reset();
    }
  }
  for (const auto& [line, names] : kept) reading->refuse(line, "the boxes " + names + " keep their texts");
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
