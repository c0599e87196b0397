#pragma once
// The step the person started last, by the name the person knows it by: the caption of the workflow
// button or menu command that started it ("Dip Domain Perimeters", "SD Wireframe"). When a step stops
// through its error handler, the error-log writer's notice names it so. The unit that failed is no name
// for a person: one unit serves many steps (the origins form's Apply runs a dozen of them, a start model
// is built for three chains) and its file name means nothing to the person at the screen; the button or
// menu item the person pressed does. The shell records it where it dispatches those commands.
#include <string>

namespace platform {

void set_step_in_hand(std::string caption);
// Empty before the first step.
const std::string& step_in_hand();

}  // namespace platform
