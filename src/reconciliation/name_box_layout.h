#pragma once
// The layout the reconciliation set-up forms share: Datamine file-name boxes in captioned frames, each
// with its label (in a label array indexed by the box's number) and a "..." button (in a button
// array) that picks a Datamine file into it.
#include <initializer_list>
#include <string>

#include "platform/forms.h"

struct FramePlace {
  forms::Frame* frame;
  const char* caption;
  forms::Rect place;
};

// Puts the captioned frames on page `tab` of the tabbed control.
void place_frames(forms::TabControl& tabs, int tab, std::initializer_list<FramePlace> frames);

struct NameBoxPlace {
  int number;           // the box is Text<number>
  forms::Frame* frame;  // the frame it stands in
  int row;              // from 0, in its frame
  const char* caption;
  const char* design_text;
};

// Places box Text<number> of `form` with its label in its frame.
void place_name_box(forms::Form& form, forms::ControlArray<forms::Label>& labels, const NameBoxPlace& place);

// The box Text<number> of the form (std::logic_error when the form has none).
forms::TextBox& name_box(forms::Form& form, int number);

// Adds the "..." button `index` beside box Text<number>.
void place_browse_button(forms::Form& form, forms::ControlArray<forms::CommandButton>& buttons, int index,
                         int number);

// The "..." button's click: the Datamine file dialog titled "Block Model"; the chosen name goes into
// the box, a cancelled dialog leaves it as it was.
void browse_into(forms::TextBox& box);
