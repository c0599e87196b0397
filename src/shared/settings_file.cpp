#include "shared/settings_file.h"

#include <algorithm>

#include "base/channels.h"
#include "platform/dialogs.h"

SettingsReading::SettingsReading(const SettingsFile& file, const std::string& path) : file_(file) {
  const int channel = base::free_file();
  base::open_channel(channel, path, base::OpenMode::Input);
  try {
    while (!base::eof(channel)) lines_.push_back(base::line_input(channel));
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}

void SettingsReading::refuse(int number, const std::string& instead) {
  if (std::find(refused_lines_.begin(), refused_lines_.end(), number) != refused_lines_.end()) return;
  refused_lines_.push_back(number);
  const std::string text = number >= 1 && number <= static_cast<int>(lines_.size())
                               ? lines_[static_cast<std::size_t>(number - 1)]
                               : std::string();
  refusals_.push_back("Line " + std::to_string(number) + " of " + file_.name + " could not be read (\"" + text +
                      "\"): " + instead + ".");
}

std::string SettingsReading::message() const {
  if (refusals_.empty()) return "";
  std::string message;
  for (const auto& r : refusals_) message += r + "\n";
  return message + "The form \"" + file_.form + "\" sets " + file_.name +
         ": open it, check the values it shows and save them.";
}

void SettingsReading::tell() const {
  if (refused_any()) dialogs::msg_box(message(), dialogs::vbExclamation);
}
