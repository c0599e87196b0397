#include "blockmodels/prototype_block.h"

#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "platform/forms/box_check.h"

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

std::vector<forms::Control*> block_boxes(int base) {
  std::vector<forms::Control*> boxes;
  for (int k = 1; k <= 9; ++k) boxes.push_back(&forms::instance<FRM_PROP>().Text1[base + k]);
  return boxes;
}

bool block_boxes_hold(int base, std::string_view what_did_not_happen) {
  return forms::boxes_hold(block_boxes(base), what_did_not_happen);
}

PrototypeBox prototype_box_of_block(int base) {
  const auto texts = block_texts(base);
  std::array<double, 9> values{};
  for (std::size_t k = 0; k < texts.size(); ++k) values[k] = base::numeric_prefix(texts[k]);
  return prototype_box_from_values(values);
}

PrototypeBoxes prototype_boxes(int base) {
  return {block_name(base) + " of Select Block Model Origins",
          {kBoxes[0], kBoxes[1], kBoxes[2]},
          {kBoxes[6], kBoxes[7], kBoxes[8]}};
}

std::string cell_volume_text(const std::string& x, const std::string& y, const std::string& z) {
  return base::label_text(base::numeric_prefix(x) * base::numeric_prefix(y) * base::numeric_prefix(z));
}
