#pragma once
// The layout the data-preparation forms share: captioned check boxes and option buttons stacked in
// a frame, one row below the other.
#include <initializer_list>

#include "platform/forms.h"

struct CaptionedControl {
  forms::Control& control;
  const char* caption;
};

// Places the frame at `at` and the controls in it from the top, `row_height` twips apart, each as wide
// as the frame less its margins; check boxes and option buttons take their captions.
void stack_in_frame(forms::Frame& frame, forms::Rect at, std::initializer_list<CaptionedControl> controls,
                    int row_height);

// A text box with its caption on the label to its left.
struct LabelledBox {
  forms::Label& label;
  forms::TextBox& box;
  const char* caption;
  const char* text;  // design text
};

// Places the rows one below the other from `top`, 420 twips apart: each label from the left margin,
// `label_width` wide, its box from `box_left`, `box_width` wide. Returns the top of the next row.
int stack_labelled_boxes(std::initializer_list<LabelledBox> rows, int top, int label_width, int box_left,
                         int box_width);
