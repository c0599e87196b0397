#include "postprocessing/frm_eff.h"

#include <string>

#include "shared/code_tables.h"
#include "shared/form_design.h"

namespace {
const bool registered = forms::register_form<frm_eff>();
}  // namespace

frm_eff::frm_eff() : Form(form_name) {
  set_caption("Eff");
  set_back_color(forms::kWhite);
  move(0, 0, 9600, 7200);
  design(Label1, "Minimum Accepted kriged value", {240, 240, 2895, 255});
  Text1.set_geometry({3240, 210, 1215, 285});
  design(Label2, "Block variance", {240, 600, 2895, 255});
  Text2.set_geometry({3240, 570, 1215, 285});
  design(Label4, "", {240, 960, 2895, 255});
  Text3.set_geometry({3240, 930, 1215, 285});
  design(Frame1, "Reefs", {240, 1440, 6135, 4935});
  // Five columns of seven boxes.
  for (int i = 1; i <= kReefBoxes; ++i) {
    auto& box = rcb.add(i);
    box.set_container(Frame1);
    box.set_geometry({120 + ((i - 1) / 7) * 1200, 300 + ((i - 1) % 7) * 600, 1095, 255});
  }
  design(Frame2, "", {6600, 1440, 2775, 3975});
  design(Label3, "Select Area", {120, 240, 2535, 255}, &Frame2);
  int top = 600;
  for (auto [button, caption] : {std::pair{&Command1, "Select All"}, std::pair{&Command2, "Ruvessa Ridge"},
                                 std::pair{&Command3, "Un-Select All"}, std::pair{&Command11, "Tolma"},
                                 std::pair{&Command12, "Yssel"}, std::pair{&Command13, "Wendaro"}}) {
    design(*button, caption, {120, top, 2535, 435}, &Frame2);
    top += 540;
  }
  design(Check1, "Show Results in Datamine Display Window", {240, 6480, 4200, 255});
  design(Command4, "Apply", {6600, 6360, 2775, 435});
  Command11.on(forms::Event::Click, [this] {
    for (int i = 1; i <= kReefBoxes; ++i) rcb[i].set_value(forms::vbUnchecked);
  });
}

void frm_eff::Form_Load() {
  for (int i = 1; i <= kReefBoxes; ++i) rcb[i].set_caption(m_get_reef_f024(static_cast<std::int16_t>(i)));
}
