#include "patterndesign/ore_block_saving.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "base/text_rules.h"

namespace {

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

const forms::BoxRule& short_code_rule() {
  static const forms::BoxRule rule = forms::BoxRule::name(
      [](std::string_view text) {
        return !text.empty() && text.size() <= 4 &&
               std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
      },
      "1 to 4 letters or digits");
  return rule;
}

const forms::BoxRule& material_type_rule() {
  static const forms::BoxRule rule = forms::BoxRule::name(
      [](std::string_view text) {
        const std::array<std::string_view, 6> types{"W", "OM", "WP", "OHL", "OLL", "WOX"};
        return std::find(types.begin(), types.end(), text) != types.end();
      },
      "one of W, OM, WP, OHL, OLL and WOX");
  return rule;
}

std::string ore_block_save_command(const OreBlockBoxes& b, double pvalue) {
  return "extra  &IN=_tmpstr &OUT=_tmp1 @ECHO=0 'BENCH=" + b.bench + "' 'ID;A4=" + quoted(b.id) +
         "' 'PROJECT;A4=" + quoted(b.project) + "' 'MTYPE;A4=" + quoted(b.material_type) +
         "' 'AREA=" + b.area + "' 'VOL=" + b.volume + "' 'SG=" + b.density + "' 'TON=" + b.tonnes +
         "' 'AUTOT=" + b.autot + "' 'CUTOT=" + b.cutot + "' 'STOT=" + b.stot +
         "' 'PVALUE=" + base::number_text(pvalue) + "' '' 'GO'";
}
