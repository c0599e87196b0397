#include "combination/frm_dilution.h"

#include "combination/m_frm_dilution_p.h"
#include "platform/dialogs.h"
#include "platform/forms/close_box.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<frm_dilution>();

constexpr const char* kNoReefSelected = "You have not selected any reefs";

}  // namespace

frm_dilution::frm_dilution() : Form(form_name) {
  set_caption("Dilution Options");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 6300, 8400);
  Label1.set_caption("Dilution Options");
  Label1.set_geometry({120, 120, 6000, 375});
  Image1.set_geometry({120, 555, 6000, 1335});

  Frame1.set_caption("Dilution Method");
  Frame1.set_geometry({120, 1950, 6000, 2055});
  const auto in = [](forms::Control& control, forms::Control& frame, forms::Rect where) {
    control.set_container(frame);
    control.set_geometry(where);
  };
  in(Option1, Frame1, {120, 270, 5600, 255});
  Option1.set_caption("Top and Bottom Skin (m)");
  in(Option2, Frame1, {120, 585, 5600, 255});
  Option2.set_caption("Percentage to all blocks");
  struct Box {
    forms::Label& label;
    forms::TextBox& text;
    const char* caption;
    const char* value;
  };
  int top = 930;
  for (const Box& box : {Box{Label2, Text4, "Percentage dilution (%)", "15"},
                         Box{Label3, Text10, "Percentage ore loss (%)", "10"},
                         Box{Label4, Text11, "Dilution Grade (g/t)", "0.29"}}) {
    in(box.label, Frame1, {480, top, 3000, 255});
    box.label.set_caption(box.caption);
    in(box.text, Frame1, {3600, top - 30, 975, 285});
    box.text.set_text(box.value);
    top += 345;
  }

  Frame2.set_caption("Apply Dilution Skin");
  Frame2.set_geometry({120, 4065, 6000, 3615});
  // Top and bottom are groups of their own.
  in(Frame3, Frame2, {120, 240, 5760, 1635});
  Frame3.set_caption("Top");
  in(Frame4, Frame2, {120, 1905, 5760, 1635});
  Frame4.set_caption("Bottom");
  in(Option3, Frame3, {120, 270, 1200, 255});
  Option3.set_caption("Dilute");
  in(Text2, Frame3, {1440, 240, 735, 285});
  Text2.set_text("0.3");
  in(Label5, Frame3, {2235, 270, 480, 255});
  Label5.set_caption("m @");
  in(Text1, Frame3, {2775, 240, 735, 285});
  Text1.set_text("0.1");
  in(Label6, Frame3, {3570, 270, 480, 255});
  Label6.set_caption("g/t");
  in(Option4, Frame3, {120, 705, 3000, 255});
  Option4.set_caption("Exclude Already Mined");
  in(Label7, Frame3, {480, 1095, 1335, 255});
  Label7.set_caption("Skin to exclude");
  in(Text6, Frame3, {1875, 1065, 735, 285});
  Text6.set_text("0.3");
  in(Label8, Frame3, {2670, 1095, 300, 255});
  Label8.set_caption("m");
  in(Label9, Frame3, {3135, 1095, 480, 255});
  Label9.set_caption("Reef");
  in(Text7, Frame3, {3675, 1065, 735, 285});
  Text7.set_text("A1");
  in(Option5, Frame4, {120, 270, 1200, 255});
  Option5.set_caption("Dilute");
  in(Text3, Frame4, {1440, 240, 735, 285});
  Text3.set_text("0.2");
  in(Label10, Frame4, {2235, 270, 480, 255});
  Label10.set_caption("m @");
  in(Text5, Frame4, {2775, 240, 735, 285});
  Text5.set_text("0.1");
  in(Label11, Frame4, {3570, 270, 480, 255});
  Label11.set_caption("g/t");
  in(Option6, Frame4, {120, 705, 3000, 255});
  Option6.set_caption("Exclude Already Mined");
  in(Text8, Frame4, {1875, 1065, 735, 285});
  Text8.set_text("0.3");
  in(Label12, Frame4, {2670, 1095, 300, 255});
  Label12.set_caption("m");
  in(Text9, Frame4, {3675, 1065, 735, 285});
  Text9.set_text("A1");

  Command2.set_caption("Apply");
  Command2.set_geometry({1200, 7800, 1455, 375});
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command1.set_caption("Exit");
  Command1.set_geometry({3480, 7800, 1455, 375});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::close_box_as(Command1);
}

void frm_dilution::Form_Load() {
  move(g_next_left, g_next_top);
}

void frm_dilution::Command2_Click() {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box(kNoReefSelected);
    return;
  }
  m_frm_dilution_p();
}

void frm_dilution::Command1_Click() {
  if (g_batch_flag == kTrue) unload();
  unload_background_window();
  show_main_window();
}
