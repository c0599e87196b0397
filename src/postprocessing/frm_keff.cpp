#include "postprocessing/frm_keff.h"

#include <cmath>

#include "base/text_rules.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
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
  // Block sizes in metres, as the SMU boxes of the post-processing form take them.
  forms::accepts(Text1, cell_size_rule(), "From");
  forms::accepts(Text2, cell_size_rule(), "To");
  forms::accepts(Text3, cell_size_rule(), "Increment");
  forms::checks_boxes(Command1, kBlockSizeStudyNotRun);
  Command1.on(forms::Event::Click, [] { shell::call_step(kBlockSizeStudy); });
}

int BlockSizeRange::passes() const {
  const double n = (to - from) / increment;
  return n < 1 ? 0 : static_cast<int>(std::floor(n + 1e-9));
}

double BlockSizeRange::block_size(int pass) const {
  return from + (pass - 1) * increment;
}

BlockSizeRange block_size_range(const frm_keff& form) {
  auto value = [](const forms::TextBox& box) { return base::parse_number(box.text()).value_or(0); };
  return {value(form.Text1), value(form.Text2), value(form.Text3)};
}
