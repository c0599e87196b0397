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
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/box_rule.h"

namespace forms {

class ComboBox;
class Control;
class CommandButton;
class DBGrid;
class Form;
class TextBox;

// Design declarations.
void accepts(TextBox& box, BoxRule rule, std::string caption);
void accepts(ComboBox& box, BoxRule rule, std::string caption);
void checks_boxes(CommandButton& button, std::string what_did_not_happen);

// A period given in two rows of boxes (a start date and an end date): once every box of the form holds,
// the end may not come before the start. `read` gives both ends, as the person reads them and as keys
// that compare as the dates do, or nothing while a row is not filled in yet. A period that ends
// before it starts is refused as a box is, by its two captions; the end row's `end_box` is marked.
struct PeriodEnds {
  std::string start_text;  // "24 June 2008"
  std::string end_text;
  double start_key = 0;  // 20080624
  double end_key = 0;
};
void accepts_period(Control& end_box, std::string start_caption, std::string end_caption,
                    std::function<std::optional<PeriodEnds>()> read);

// A grid whose cells are values of a table: `rule_of` answers what a cell of a column of the table the
// grid shows accepts (nullptr: any text). A cell the person changes to a text its rule refuses is not
// stored: they are told the column, the row and what the cell must hold, and the cell shows its value
// again. Clearing a cell is a change like any other.
using CellRules = std::function<const BoxRule*(std::string_view table, std::string_view column)>;
void accepts_cells(DBGrid& grid, CellRules rule_of);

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

// The message for a period of the form that ends before it starts, and the box to mark; nothing when
// every period holds (or a row is not filled in).
struct RefusedPeriod {
  Control* box;
  std::string message;
};
std::optional<RefusedPeriod> refused_period(const Form& form, std::string_view what_did_not_happen);

// Runs the check: true when every box holds; otherwise the user is told, the box marked and focused.
bool boxes_hold(Form& form, std::string_view what_did_not_happen);
// The same for some of a form's boxes: those a run reads when it is started without the form's button
// (a chain), whose other boxes it does not read.
bool boxes_hold(const std::vector<Control*>& boxes, std::string_view what_did_not_happen);

// The message for a text a grid's cell refuses, or nothing when the cell takes it (or has no rule).
std::optional<std::string> refused_cell_message(const DBGrid& grid, int row, int column,
                                                std::string_view text);

namespace detail {
// Whether a cell of `column` must hold a value: its rule refuses an empty cell.
bool cell_needs_value(const DBGrid& grid, int column);
// The button's click: false when the button checks the boxes and one was refused.
bool click_may_run(CommandButton& button);
// A cell's change: false, after telling the person, when the cell's rule refuses the text.
bool cell_may_take(const DBGrid& grid, int row, int column, std::string_view text);
// A cell's change the store refused (a text that does not fit the field's type, a key another row
// holds): the person is told in a sentence, never by the raw error.
void cell_not_stored(const DBGrid& grid, int row, int column, std::string_view text, const std::string& why);
// A control's life: its text changed, its form is being unloaded (still loaded), the form put it back
// to its design, it is gone.
void box_text_changed(Control& box);
void form_closing(const Control& control);
void design_restored(const Control& control);
void forget(const Control& control);
}  // namespace detail

}  // namespace forms
