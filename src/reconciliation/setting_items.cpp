#include "reconciliation/setting_items.h"

#include "base/channels.h"
#include "base/errors.h"

std::vector<std::string> read_setting_items(const std::string& file, std::size_t count) {
  std::vector<std::string> items(count);
  const int channel = base::free_file();
  try {
    base::open_channel(channel, file, base::OpenMode::Input);
    for (std::string& item : items) {
      if (base::eof(channel)) break;
      item = base::input_item(channel);
    }
  } catch (const base::RuntimeError&) {
    // Read errors leave the items read so far.
  }
  base::close_channel(channel);
  return items;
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
