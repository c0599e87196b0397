#include "postprocessing/frm_infoper.h"

#include <algorithm>
#include <cmath>

#include "base/text_rules.h"
#include "platform/dialogs.h"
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
  design(Command2, "Next", {2280, 1740, 1695, 435});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { unload(); });
}

void frm_infoper::Form_Load() {
  move(0, 0);
  m_swot_f030(kCaption);
}

void frm_infoper::Command1_Click() {
  const std::string problem = info_perimeter_tags_problem(Text2.text(), Text3.text(), known_reefs);
  if (!problem.empty()) {
    dialogs::msg_box(problem, dialogs::vbExclamation);
    return;
  }
  g_prompts_off = kTrue;
  hide();
}

std::string info_perimeter_tags_problem(const std::string& ref_number, const std::string& use_reef,
                                        const std::vector<std::string>& known_reefs) {
  const auto number = base::parse_number(ref_number);
  if (!number || *number != std::floor(*number) || std::abs(*number) >= 1e9)
    return "\"Ref Number\" must be a whole number, not \"" + ref_number + "\".";
  if (std::find(known_reefs.begin(), known_reefs.end(), use_reef) == known_reefs.end())
    return "\"Use Reef\" must be one of the project's reef codes, not \"" + use_reef + "\".";
  return "";
}
