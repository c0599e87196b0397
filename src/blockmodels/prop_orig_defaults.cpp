#include "blockmodels/prop_orig_defaults.h"

#include <algorithm>

#include "base/channels.h"
#include "base/text_rules.h"
#include "shared/box_rules.h"

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

// The items of one line: ended by a comma or a run of blanks (blanks around a comma count once).
void split_items(const std::string& line, std::vector<std::string>& items) {
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) return;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i]) && line[i] != ',') ++i;
    items.push_back(line.substr(start, i - start));
    while (i < line.size() && blank(line[i])) ++i;
    if (i < line.size() && line[i] == ',') ++i;
  }
}

constexpr std::array<const char*, 8> kBlockNames{
    "Start Unrotated", "Start Rotated", "Geo Unrotated",         "Geo Rotated",
    "Grade Unrotated", "Grade Rotated", "Global Mean Unrotated", "Global Mean Rotated"};
constexpr std::array<const char*, 9> kDesignBlock{"-46000", "-2907000", "-2600", "2", "2.5",
                                                  "10",     "700",      "600",   "70"};

}  // namespace

std::string prototype_block_name(int block) {
  return kBlockNames.at(static_cast<std::size_t>(block));
}

std::string prototype_design_text(int block, int field) {
  if (block == 0 && field == 8) return "1";
  return kDesignBlock.at(static_cast<std::size_t>(field));
}

const forms::BoxRule& prototype_rule(int field) {
  return field < 3 ? coordinate_rule() : field < 6 ? cell_size_rule() : cell_count_rule();
}

void write_prototype_settings(const std::string& path, const std::vector<PrototypeTexts>& blocks) {
  const int channel = base::free_file();
  base::open_channel(channel, path, base::OpenMode::Output);
  try {
    for (const auto& block : blocks) {
      std::vector<base::PrintItem> items;
      for (int k = 0; k < kPrototypeFields; ++k) {
        if (k > 0) items.emplace_back(base::next_zone);
        items.emplace_back(block[static_cast<std::size_t>(k)]);
      }
      base::print(channel, items);
    }
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}

std::vector<PrototypeValues> read_prototype_settings(const std::string& path, bool* refused) {
  SettingsReading reading(kPrototypeSettings, path);
  std::vector<PrototypeValues> blocks;
  if (!reading.empty("the boxes keep the values they show")) {
    std::vector<const forms::BoxRule*> rules;
    for (int k = 0; k < kPrototypeFields; ++k) rules.push_back(&prototype_rule(k));
    // Line n holds block n alone: a damaged line is set aside by its own number, and the blocks of
    // the lines around it keep their own values.
    const int lines = std::min(kPrototypeBlocks, static_cast<int>(reading.lines().size()));
    for (int n = 0; n < lines; ++n) {
      std::vector<std::string> items;
      split_items(reading.lines()[static_cast<std::size_t>(n)], items);
      // An empty item (two commas) reads as 0, as it always has; the rule then judges the 0.
      for (auto& item : items)
        if (item.empty()) item = "0";
      const auto texts = reading.take_line(
          n + 1, items, rules, "the " + prototype_block_name(n) + " block takes its default values");
      PrototypeValues block{};
      for (int k = 0; k < kPrototypeFields; ++k)
        block[static_cast<std::size_t>(k)] =
            *base::parse_number(texts ? (*texts)[static_cast<std::size_t>(k)] : prototype_design_text(n, k));
      blocks.push_back(block);
    }
  }
  reading.tell();
  if (refused) *refused = reading.refused_any();
  return blocks;
}

bool placeholder_settings(const std::vector<PrototypeValues>& blocks) {
  if (static_cast<int>(blocks.size()) != kPrototypeBlocks) return false;
  for (int n = 0; n < kPrototypeBlocks; ++n)
    for (int k = 0; k < kPrototypeFields; ++k)
      if (blocks[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] != 10 * n + k + 1) return false;
  return true;
}
