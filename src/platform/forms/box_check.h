#pragma once
// The one check of a form's value boxes, run before a button that writes or runs anything.
//
// In its form's design a value box declares what it accepts and the caption the user knows it by,
// and a button that writes or runs declares that it checks the boxes:
//
//   forms::accepts(Text1, sg_rule(), "Default SG");
//   forms::checks_boxes(Command1, "The resource table did not run.");
//
// A combo box that takes typed text is a value box too (forms::accepts(Combo2, month_rule(), "Month")).
// A click on such a button runs its handler only when every shown box with a rule holds a value it
// accepts. The first box that does not is named to the user by its caption, with what it holds and
// what it must hold; it is marked (the view frames it in red until its text changes), its page of a
// tabbed control is shown and it takes the focus; nothing is written or run.
#include <string>
#include <string_view>

#include "platform/forms/box_rule.h"

namespace forms {

class ComboBox;
class Control;
class CommandButton;
class Form;
class TextBox;

// Design declarations.
void accepts(TextBox& box, BoxRule rule, std::string caption);
void accepts(ComboBox& box, BoxRule rule, std::string caption);
void checks_boxes(CommandButton& button, std::string what_did_not_happen);

// Whether a click on the button checks the boxes first.
bool checks_boxes(const CommandButton& button);
// What a box (a text box or a combo box) accepts (nullptr: any text) and its caption.
const BoxRule* box_rule(const Control& box);
std::string box_caption(const Control& box);
// The text a value box holds: a text box's or a combo box's text; empty for any other control.
std::string box_text(const Control& box);

// The box's text broke its rule when last checked; a new text takes the mark off.
bool box_marked(const Control& box);
void set_box_marked(Control& box, bool marked);

// The first shown and enabled box of the form whose text breaks its rule, or nullptr when every box
// holds.
Control* refused_box(const Form& form);

// The message for a refused box: `The box "X Cell Size" of the Select Block Model Origins form must
// hold a number above 0 and at most 10000 (it holds "-10"). The settings were not saved.` A masked
// box (a password) is not shown back.
std::string refused_box_message(const Control& box, std::string_view what_did_not_happen);

// Runs the check: true when every box holds; otherwise the user is told, the box marked and focused.
bool boxes_hold(Form& form, std::string_view what_did_not_happen);

namespace detail {
// The button's click: false when the button checks the boxes and one was refused.
bool click_may_run(CommandButton& button);
// A control's life: its text changed, the form put it back to its design, it is gone.
void box_text_changed(Control& box);
void design_restored(const Control& control);
void forget(const Control& control);
}  // namespace detail

}  // namespace forms
