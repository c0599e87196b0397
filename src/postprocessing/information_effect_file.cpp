#include "postprocessing/information_effect_file.h"

#include <vector>

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"

namespace {
constexpr std::size_t kItems = 13;
}  // namespace

std::string information_effect_file(const std::string& reef, const std::string& dom, const std::string& ft) {
  return "ie_" + reef + "d" + dom + "_" + ft + ".txt";
}

InformationEffect read_information_effect(const std::string& file) {
  const int channel = base::free_file();
  base::open_channel(channel, file, base::OpenMode::Input);
  std::vector<std::string> items;
  if (!base::eof(channel)) items = base::read_items(base::line_input(channel));
  base::close_channel(channel);
  if (items.size() < kItems) base::raise_error(62, file + " holds fewer than 13 items");
  InformationEffect ie;
  ie.block_variance = static_cast<float>(base::numeric_prefix(items[5]));
  ie.dispersion = base::numeric_prefix(items[7]);
  ie.average_grade = static_cast<float>(base::numeric_prefix(items[8]));
  ie.variable = items[10];
  ie.krig_type = items[11];
  ie.relative_flag = base::numeric_prefix(items[12]);
  return ie;
}
