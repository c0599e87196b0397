#include "blockmodels/prototype_block.h"

#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"

namespace {

constexpr std::array<const char*, 4> kBlocks{"Start", "Geo", "Grade", "Global Mean"};
constexpr std::array<const char*, 9> kBoxes{"X Origin",      "Y Origin",      "Z Origin",
                                            "X Cell Size",   "Y Cell Size",   "Z Cell Size",
                                            "No cells in X", "No cells in Y", "No cells in Z"};

// "the Grade block (Unrotated)"
std::string block_name(int base) {
  return std::string("the ") + kBlocks[static_cast<std::size_t>(base / 20)] + " block (" +
         (base % 20 == 0 ? "Unrotated" : "Rotated") + ")";
}

}  // namespace

std::array<std::string, 9> block_texts(int base) {
  std::array<std::string, 9> texts;
  for (int k = 1; k <= 9; ++k)
    texts[static_cast<std::size_t>(k - 1)] = forms::instance<FRM_PROP>().Text1[base + k].text();
  return texts;
}

std::optional<std::string> block_refusal(int base) {
  const auto texts = block_texts(base);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const auto value = base::parse_number(texts[k]);
    const bool size_or_count = k >= 3;
    if (value && (!size_or_count || *value > 0)) continue;
    return "T" + block_name(base).substr(1) + " box \"" + kBoxes[k] + "\" holds \"" + texts[k] + "\"" +
           (size_or_count ? ", not a number above 0" : ", not a number") + ": nothing was built.";
  }
  return std::nullopt;
}

PrototypeBox prototype_box(int base) {
  const auto texts = block_texts(base);
  std::array<double, 9> values{};
  for (std::size_t k = 0; k < texts.size(); ++k) values[k] = base::numeric_prefix(texts[k]);
  return ::prototype_box(values);
}

PrototypeBoxes prototype_boxes(int base) {
  return {block_name(base) + " of Select Block Model Origins",
          {kBoxes[0], kBoxes[1], kBoxes[2]},
          {kBoxes[6], kBoxes[7], kBoxes[8]}};
}

std::string cell_volume_text(const std::string& x, const std::string& y, const std::string& z) {
  return base::label_text(base::numeric_prefix(x) * base::numeric_prefix(y) * base::numeric_prefix(z));
}
