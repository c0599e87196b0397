#include "dataprep/form_layout.h"

void stack_in_frame(forms::Frame& frame, forms::Rect at, std::initializer_list<CaptionedControl> controls,
                    int row_height) {
  frame.set_geometry(at);
  int top = 240;
  for (const CaptionedControl& c : controls) {
    c.control.set_container(frame);
    c.control.set_geometry({120, top, at.width - 240, 255});
    if (auto* check = dynamic_cast<forms::CheckBox*>(&c.control)) check->set_caption(c.caption);
    if (auto* option = dynamic_cast<forms::OptionButton*>(&c.control)) option->set_caption(c.caption);
    top += row_height;
  }
}

int stack_labelled_boxes(std::initializer_list<LabelledBox> rows, int top, int label_width, int box_left,
                         int box_width) {
  for (const LabelledBox& row : rows) {
    row.label.set_caption(row.caption);
    row.label.set_geometry({120, top, label_width, 255});
    row.box.set_text(row.text);
    row.box.set_geometry({box_left, top, box_width, 315});
    top += 420;
  }
  return top;
}
