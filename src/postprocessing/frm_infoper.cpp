#include "postprocessing/frm_infoper.h"

#include <algorithm>
#include <string_view>

#include "base/text_rules.h"
#include "platform/forms/box_check.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_infoper>();
constexpr const char* kCaption = "Info_per";
}  // namespace

frm_infoper::frm_infoper() : Form(form_name) {
  set_caption(kCaption);
  set_style({.border_style = forms::BorderStyle::FixedDialog, .min_button = false, .max_button = false});
  move(0, 0, 4200, 2790);
  design(Label4, "Create Info Perimeter", {120, 120, 3855, 255});
  Label4.set_alignment(forms::Alignment::Center);
  design(Label1, "Domain", {120, 540, 1500, 255});
  Text1.set_geometry({1740, 510, 1095, 285});
  Text1.set_text("1");
  Text1.set_enabled(false);
  design(Label2, "Ref Number", {120, 900, 1500, 255});
  Text2.set_geometry({1740, 870, 1095, 285});
  Text2.set_text("11");
  design(Label3, "Use Reef", {120, 1260, 1500, 255});
  Text3.set_geometry({1740, 1230, 1095, 285});
  Text3.set_text("A1");
  design(Command1, "Save Info Perimeter", {120, 1740, 2055, 435});
  // The tags go into the perimeter file's command: REFNUM picks a search-parameter row (the domain
  // code followed by a dip domain, a positive whole number) and USEREEF a reef whose composites exist.
  forms::accepts(Text2, forms::BoxRule::whole_from(1, 999999999), "Ref Number");
  forms::accepts(Text3,
                 forms::BoxRule::name(
                     [this](std::string_view reef) {
                       return std::find(known_reefs.begin(), known_reefs.end(), reef) != known_reefs.end();
                     },
                     "one of the project's reef codes"),
                 "Use Reef");
  forms::checks_boxes(Command1, "The perimeter was not stored.");
  design(Command2, "Next", {2280, 1740, 1695, 435});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { unload(); });
}

void frm_infoper::Form_Load() {
  move(0, 0);
  m_swot_f030(kCaption);
  known_reefs.clear();
  for (std::int16_t i = 1; i <= kReefCount; ++i) {
    std::string code = m_get_reef_f024(i);
    if (!base::trim(code).empty()) known_reefs.push_back(std::move(code));
  }
}

void frm_infoper::Command1_Click() {
  g_prompts_off = kTrue;
  hide();
}
