#include "postprocessing/post_processing_settings.h"

#include "base/channels.h"
#include "base/text_rules.h"

namespace {
// The cells of an SMU row span 6400 m along X and along Y.
constexpr double kCellSpan = 6400;
}  // namespace

const PostSettings& post_settings_defaults() {
  static const PostSettings defaults = {"30", "30", "1", "20", "20", "300", "10", "10", "1", "5", "5", "1"};
  return defaults;
}

std::string post_settings_line(const PostSettings& settings) {
  std::string line = settings.front();
  for (std::size_t i = 1; i < settings.size(); ++i) line += "," + settings[i];
  return line + "\r\n";
}

void write_post_settings(const std::string& path, const PostSettings& settings) {
  const int channel = base::free_file();
  base::open_channel(channel, path, base::OpenMode::Output);
  try {
    std::string line = post_settings_line(settings);
    line.resize(line.size() - 2);  // the print statement ends the line
    base::print(channel, {line});
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}

std::optional<std::string> cell_count_text(std::string_view size_text) {
  const double size = base::numeric_prefix(size_text);
  if (!(size > 0)) return std::nullopt;
  return base::number_text(kCellSpan / size, base::Precision::Double);
}
