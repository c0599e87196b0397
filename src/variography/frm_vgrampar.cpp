#include "variography/frm_vgrampar.h"

#include <array>
#include <utility>

#include "base/text_rules.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_vgrampar>();

// An angle between directions (a regularisation or an increment), in degrees: 0 to 360.
const forms::BoxRule& spread_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_from(0, 360);
  return rule;
}

// A number of directions or lags: whole, 1 to 1000.
const forms::BoxRule& count_rule() {
  static const forms::BoxRule rule = forms::BoxRule::whole_from(1, 1000);
  return rule;
}

struct VariogramBox {
  const char* label;
  const char* value;
  const forms::BoxRule& (*rule)();
};

// Each box's label, default and rule, in box order.
constexpr std::array<VariogramBox, 16> kBoxes{{
    {"Lag Distance", "25", cell_size_rule},
    {"Number of Lags", "25", count_rule},
    {"Azimuth of first variogram", "0", bearing_rule},
    {"Azimuth regularisation angle", "22", spread_rule},
    {"Dip direction of first variogram", "0", bearing_rule},
    {"Dip regularisation angle", "5", spread_rule},
    {"Number of azimuths", "1", count_rule},
    {"Azimuth increment angle", "0", spread_rule},
    {"Number of dips", "1", count_rule},
    {"Dip increment angle", "0", spread_rule},
    {"First rotation angle", "0", bearing_rule},
    {"First rotation axis. 1=X, 2=Y, 3=Z.", "3", axis_rule},
    {"Second rotation angle", "0", bearing_rule},
    {"Second rotation axis. 1=X, 2=Y, 3=Z", "1", axis_rule},
    {"Third rotation angle", "0", bearing_rule},
    {"Third rotation axis. 1=X, 2=Y, 3=Z", "2", axis_rule},
}};
}  // namespace

frm_vgrampar::frm_vgrampar() : Form(form_name) {
  set_caption("Variogram Input Parameters");
  move(0, 0, 6375, 7035);
  design(Label17, "Reef -", {240, 120, 2775, 255});
  design(Label18, "Domain -", {3240, 120, 2775, 255});
  for (int i = 0; i < static_cast<int>(kBoxes.size()); ++i) {
    const int top = 480 + i * 360;
    const VariogramBox& row = kBoxes[static_cast<std::size_t>(i)];
    design(Label1.add(i), row.label, {240, top, 3975, 255});
    auto& box = Text1.add(i);
    box.set_text(row.value);
    forms::accepts(box, row.rule(), row.label);
    box.set_geometry({4320, top - 30, 1335, 315});
  }
  design(Command1, "Continue", {2280, 6360, 1695, 495});
  forms::checks_boxes(Command1, "The parameters were not taken.");
  Command1.on(forms::Event::Click, [this] { hide(); });
}

void frm_vgrampar::Form_Load() {
  Label17.set_caption("Reef " + g_current_reef);
  Label18.set_caption("Domain " + base::label_text(static_cast<int>(g_op_code)));
}
