#pragma once
// Design-time shorthand for the forms' constructors: a captioned control placed in its container.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/text_rules.h"
#include "platform/forms.h"
#include "platform/forms/up_down.h"

// Gives a control with a caption (button, check box, option button, label, frame) its caption and its
// place in twips, inside `container` when one is given.
template <class C>
C& design(C& control, std::string caption, forms::Rect place, forms::Control* container = nullptr) {
  control.set_caption(std::move(caption));
  if (container) control.set_container(*container);
  control.set_geometry(place);
  return control;
}

// The steps of an up-down control: from `min` to `max` by `step`.
struct UpDownSteps {
  int min = 0;
  int max = 10;
  int step = 1;
};

// Places up-down arrows against the right edge of `box`, in the box's container, as tall as the box.
// Tied arrows step the box and start at its number; untied ones sit beside it and change nothing.
inline forms::UpDown& design_up_down(forms::UpDown& arrows, forms::TextBox& box, UpDownSteps steps,
                                     bool tied = true) {
  constexpr int kArrowsWidth = 255;
  if (box.container()) arrows.set_container(*box.container(), box.container_tab());
  const forms::Rect beside = box.geometry();
  arrows.set_geometry({beside.left + beside.width, beside.top, kArrowsWidth, beside.height});
  arrows.set_range(steps.min, steps.max);
  arrows.set_increment(steps.step);
  if (tied) {
    arrows.set_buddy(box);
    const double start = std::nearbyint(base::numeric_prefix(box.text()));
    arrows.set_value(static_cast<int>(std::clamp(start, double(steps.min), double(steps.max))));
  }
  return arrows;
}

// The style of the step panels: a child window of the background window with a fixed single border and
// no minimise or maximise button.
inline constexpr forms::FormStyle kChildPanelStyle{.border_style = forms::BorderStyle::FixedSingle,
                                                   .min_button = false,
                                                   .max_button = false,
                                                   .kind = forms::FormKind::MdiChild};
