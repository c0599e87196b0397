#include "patterndesign/ore_block_saving.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "base/text_rules.h"

namespace {

bool short_code(const std::string& text) {
  return !text.empty() && text.size() <= 4 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::optional<std::string> ore_block_refusal(const OreBlockBoxes& b) {
  const std::array<std::pair<const char*, const std::string*>, 8> numbers{{{"Bench", &b.bench},
                                                                           {"Area", &b.area},
                                                                           {"Volume", &b.volume},
                                                                           {"Density", &b.density},
                                                                           {"Tonnes", &b.tonnes},
                                                                           {"AUTOT", &b.autot},
                                                                           {"CUTOT", &b.cutot},
                                                                           {"STOT", &b.stot}}};
  for (const auto& [label, text] : numbers)
    if (!base::parse_number(*text)) return std::string("The ") + label + " box must hold a number.";
  if (!short_code(b.id)) return std::string("The Id must be 1 to 4 letters or digits.");
  if (!short_code(b.project)) return std::string("The Project No must be 1 to 4 letters or digits.");
  const std::array<const char*, 6> types{"W", "OM", "WP", "OHL", "OLL", "WOX"};
  if (std::find(types.begin(), types.end(), b.material_type) == types.end())
    return std::string("The MType must be one of W, OM, WP, OHL, OLL and WOX.");
  return std::nullopt;
}

std::string ore_block_save_command(const OreBlockBoxes& b) {
  return "extra  &IN=_tmpstr &OUT=_tmp1 @ECHO=0 'BENCH=" + b.bench + "' 'ID;A4=" + quoted(b.id) +
         "' 'PROJECT;A4=" + quoted(b.project) + "' 'MTYPE;A4=" + quoted(b.material_type) +
         "' 'AREA=" + b.area + "' 'VOL=" + b.volume + "' 'SG=" + b.density + "' 'TON=" + b.tonnes +
         "' 'AUTOT=" + b.autot + "' 'CUTOT=" + b.cutot + "' 'STOT=" + b.stot + "' '' 'GO'";
}
