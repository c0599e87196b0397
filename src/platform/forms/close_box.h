#pragma once
// A window whose close box leaves as one of its buttons does. A step's window whose "Exit" closes the
// step's other windows and brings the main window back is not closed alone by the X of its title bar,
// which would leave the person among the step's other windows (the reef list, the option panels, the
// grey background window) with no way on but the background window's menu. Its design declares it:
//
//   forms::close_box_as(Command4);  // "Exit"
//
// The close box then presses the button, with the button's own checks (which may keep the window open
// to mend a box). Where the button is hidden or disabled (the form serves another step as a companion,
// without its "Exit") the close box closes the window alone, as any other.
namespace forms {

class CommandButton;
class Control;
class Form;

void close_box_as(CommandButton& exit);

namespace detail {
// The button the form's close box presses now: declared, shown and enabled; nullptr when none.
CommandButton* close_box_button(const Form& form);
// A control going away is no longer declared.
void forget_close_box(const Control& c);
}  // namespace detail

}  // namespace forms
