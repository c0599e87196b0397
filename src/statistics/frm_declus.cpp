#include "statistics/frm_declus.h"

#include <array>

#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"

namespace {
const bool registered = forms::register_form<frm_declus>();
}  // namespace

frm_declus::frm_declus() : Form(form_name) {
  set_caption("Decluster Parameters");
  set_style({.border_style = forms::BorderStyle::FixedDialog, .min_button = false, .max_button = false});
  move(0, 0, 5400, 4200);
  struct Box {
    forms::TextBox& text;
    const char* label;
    const char* value;
  };
  const std::array<Box, 6> boxes{{{Text1, "X Origin", "4500"},
                                  {Text2, "Y Origin", "9000"},
                                  {Text3, "Z Origin", "-420"},
                                  {Text4, "X Grid", "100"},
                                  {Text5, "Y Grid", "100"},
                                  {Text6, "Z Grid", "100"}}};
  for (int i = 0; i < 6; ++i) {
    const Box& box = boxes[static_cast<std::size_t>(i)];
    const int top = 240 + i * 405;
    design(Label1.add(i), box.label, {240, top, 1335, 255});
    box.text.set_text(box.value);
    box.text.set_geometry({1680, top - 30, 1215, 315});
    // The origin is a point of the site's grid; the declustering cells have a size above 0.
    forms::accepts(box.text, i < 3 ? coordinate_rule() : cell_size_rule(), box.label);
  }
  design(Frame1, "Select Area", {3120, 120, 2055, 2415});
  design(Command8, "Ruvessa Ridge", {120, 270, 1815, 435}, &Frame1);
  design(Command11, "Tolma", {120, 780, 1815, 435}, &Frame1);
  design(Command12, "Yssel", {120, 1290, 1815, 435}, &Frame1);
  design(Command13, "Wendaro", {120, 1800, 1815, 435}, &Frame1);
  design(Command1, "Apply", {1800, 2880, 1695, 495});

  Command8.on(forms::Event::Click, [this] { set_origin("4500", "9000", "-420"); });
  Command11.on(forms::Event::Click, [this] { set_origin("8500", "9500", "-390"); });
  Command12.on(forms::Event::Click, [this] { set_origin("3000", "7000", "-1296"); });
  Command13.on(forms::Event::Click, [this] { set_origin("9000", "6600", "-420"); });
  forms::checks_boxes(Command1, "The parameters were not taken.");
  Command1.on(forms::Event::Click, [this] { hide(); });
}

void frm_declus::set_origin(const char* x, const char* y, const char* z) {
  Text1.set_text(x);
  Text2.set_text(y);
  Text3.set_text(z);
}
