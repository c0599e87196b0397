#include "dataprep/frm_stackper.h"

#include "base/channels.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/code_tables.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {
const bool registered = forms::register_form<frm_stackper>();
}

frm_stackper::frm_stackper() : Form(form_name) {
  set_caption("Create Stacked Domain Perimeters");
  set_style({.border_style = forms::BorderStyle::FixedSingle, .min_button = false, .max_button = false});
  move(3000, 2000, 4620, 3600);
  Label1.set_caption("Stacked Domain Perimeters");
  Label1.set_geometry({0, 0, 4620, 375});
  Label1.set_alignment(forms::Alignment::Center);
  Label4.set_caption("Reef");
  Label4.set_geometry({240, 600, 1695, 255});
  Combo1.set_geometry({2040, 560, 2175, 315});
  Label2.set_caption("Domain Number");
  Label2.set_geometry({240, 1080, 1695, 255});
  Text1.set_text("1");
  Text1.set_geometry({2040, 1040, 1815, 315});
  UpDown1.set_geometry({3855, 1040, 255, 315});
  UpDown1.set_buddy(Text1);
  UpDown1.set_range(0, 29);
  Option1.set_caption("Hard Boundary");
  Option1.set_geometry({240, 1560, 1935, 255});
  Option2.set_caption("Soft Boundary");
  Option2.set_geometry({2280, 1560, 1935, 255});
  Command1.set_caption("Save");
  Command1.set_geometry({600, 2280, 1455, 495});
  // A domain number is whole, from 0 as the arrows give it; hard domains lie below 30 and soft ones
  // above, and 999 is past any domain a reef is split into.
  forms::accepts(Text1, forms::BoxRule::whole_from(0, 999), "Domain Number");
  forms::checks_boxes(Command1, "Nothing was saved.");
  Command1.on(forms::Event::Click, [] { m_frm_stackper_p(); });
  Command2.set_caption("Exit");
  Command2.set_geometry({2520, 2280, 1455, 495});
  Command2.on(forms::Event::Click, [this] {
    unload();
    show_main_window();
  });
}

void frm_stackper::Form_Load() {
  Option1.set_value(true);
  try {
    for (const std::string& reef : reef_setup_lines())
      if (!base::trim(reef).empty()) Combo1.add_item(reef);
    // The perimeters are digitised in the design window, beside the form.
    platform::show_design_window();
  } catch (const base::RuntimeError& e) {
    // Without the reef list no domain can be saved to a reef; a refused line is told with its number.
    dialogs::msg_box(
        dynamic_cast<const ReefSetupInvalid*>(&e) ? e.description() : std::string(kReefSetupMissingMessage),
        dialogs::vbCritical);
    unload();
    show_main_window();
  }
}

std::int16_t stacked_domain_number(const std::string& text) {
  return base::to_int16(base::numeric_prefix(text));
}
