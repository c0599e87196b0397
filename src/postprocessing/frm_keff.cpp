#include "postprocessing/frm_keff.h"

#include <cmath>

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/form_design.h"
#include "shell/step_registry.h"

namespace {
const bool registered = forms::register_form<frm_keff>();
}  // namespace

frm_keff::frm_keff() : Form(form_name) {
  set_caption("Block Size vs Krig Efficiency");
  set_back_color(forms::kWhite);
  move(0, 0, 4005, 2580);
  design(Label1, "From", {240, 300, 1215, 255});
  Text1.set_geometry({1560, 270, 1815, 285});
  design(Label2, "To", {240, 720, 1215, 255});
  Text2.set_geometry({1560, 690, 1815, 285});
  design(Label3, "Increment", {240, 1140, 1215, 255});
  Text3.set_geometry({1560, 1110, 1815, 285});
  design(Command1, "Apply", {1560, 1620, 1815, 435});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
}

void frm_keff::Command1_Click() {
  const RangeReading reading = read_block_size_range(Text1.text(), Text2.text(), Text3.text());
  if (!reading.range) {
    dialogs::msg_box(reading.problem, dialogs::vbExclamation);
    return;
  }
  shell::call_step(kBlockSizeStudy);
}

int BlockSizeRange::passes() const {
  const double n = (to - from) / increment;
  return n < 1 ? 0 : static_cast<int>(std::floor(n + 1e-9));
}

double BlockSizeRange::block_size(int pass) const {
  return from + (pass - 1) * increment;
}

RangeReading read_block_size_range(const std::string& from, const std::string& to,
                                   const std::string& increment) {
  const struct {
    const char* label;
    const std::string& text;
  } boxes[] = {{"From", from}, {"To", to}, {"Increment", increment}};
  double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto value = base::parse_number(boxes[i].text);
    if (!value)
      return {std::nullopt,
              "\"" + std::string(boxes[i].label) + "\" must be a number, not \"" + boxes[i].text + "\"."};
    values[i] = *value;
  }
  if (values[2] <= 0) return {std::nullopt, "\"Increment\" must be above 0."};
  return {BlockSizeRange{values[0], values[1], values[2]}, ""};
}
