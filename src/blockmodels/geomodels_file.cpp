#include "blockmodels/geomodels_file.h"

#include "base/channels.h"
#include "base/text_rules.h"
#include "shared/settings_file.h"

namespace {

// Closes the channel however the body ends.
template <class Body>
void on_channel(const std::string& path, base::OpenMode mode, Body&& body) {
  const int channel = base::free_file();
  base::open_channel(channel, path, mode);
  try {
    body(channel);
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}

}  // namespace

void write_geo_model_cell_sizes(const std::string& path, const GeoModelCellSizes& texts) {
  on_channel(path, base::OpenMode::Output, [&](int channel) {
    for (const auto& text : texts) base::print(channel, {text});
  });
}

const forms::BoxRule& geo_model_cell_size_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_from(0, 10000).or_empty();
  return rule;
}

std::vector<std::string> read_geo_model_cell_sizes(const std::string& path) {
  static constexpr SettingsFile kFile{kGeoModelsFile, "Number of Models to Process"};
  SettingsReading reading(kFile, path);
  std::vector<std::string> sizes;
  int number = 0;
  for (const std::string& line : reading.lines()) {
    ++number;
    // The sizes are items: a line may hold several, separated by commas.
    for (const std::string& item : base::read_items(line)) {
      if (sizes.size() == GeoModelCellSizes{}.size()) break;
      const std::string size = base::trim(item);
      const bool holds = geo_model_cell_size_rule().holds(size);
      if (!holds) reading.refuse(number, "its box keeps its value");
      sizes.push_back(holds ? size : std::string());
    }
  }
  reading.tell();
  return sizes;
}
