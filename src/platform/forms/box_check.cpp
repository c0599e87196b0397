#include "platform/forms/box_check.h"

#include <memory>
#include <regex>
#include <string>
#include <unordered_map>

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/buttons.h"
#include "platform/forms/data_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/keyed_rows.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/text_box.h"

namespace forms {

namespace {

// A period whose end row holds the box it is declared with.
struct Period {
  std::string start_caption;
  std::string end_caption;
  std::function<std::optional<PeriodEnds>()> read;
};

// What the design declared of a control, and whether a box is marked now.
struct Declared {
  std::shared_ptr<const BoxRule> rule;
  std::string caption;
  std::string what_did_not_happen;       // a button that checks the boxes
  std::shared_ptr<const Period> period;  // the end box of a period
  CellRules cells;                       // a grid of values
  bool marked = false;
};

std::unordered_map<const Control*, Declared>& declared() {
  // Never destroyed: the forms of the default instances outlive every other static.
  static auto* table = new std::unordered_map<const Control*, Declared>;
  return *table;
}

const Declared* find(const Control& c) {
  const auto it = declared().find(&c);
  return it == declared().end() ? nullptr : &it->second;
}

// A form still called by its design name ("Form1") is not named in the message: the user never
// sees that name as a title worth repeating.
std::string form_part(const Form& form) {
  const std::string caption = base::trim(form.caption());
  static const std::regex design_name("Form[0-9]*");
  if (caption.empty() || std::regex_match(caption, design_name)) return "";
  return " of the " + caption + " form";
}

// What a box holds, as a message shows it: in quotes, a long text cut (a message box is no place for
// three hundred letters) with its length said.
std::string shown_text(const std::string& text) {
  constexpr std::size_t kShown = 60;
  if (text.size() <= kShown) return "\"" + text + "\"";
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return "\"" + text.substr(0, cut) + "...\", " + std::to_string(text.size()) + " characters";
}

// Brings the box into sight before it takes the focus: the page of a tabbed control it sits on.
void show_page_of(const Control& box) {
  for (const Control* c = &box; c && c->container(); c = c->container())
    if (auto* tabs = dynamic_cast<TabControl*>(c->container()); tabs && c->container_tab() >= 0)
      tabs->set_tab(c->container_tab());
}

}  // namespace

namespace {
void declare(const Control& box, BoxRule rule, std::string caption) {
  auto& d = declared()[&box];
  d.rule = std::make_shared<const BoxRule>(std::move(rule));
  d.caption = std::move(caption);
}
}  // namespace

void accepts(TextBox& box, BoxRule rule, std::string caption) {
  declare(box, std::move(rule), std::move(caption));
}

void accepts(ComboBox& box, BoxRule rule, std::string caption) {
  declare(box, std::move(rule), std::move(caption));
}

void accepts_period(Control& end_box, std::string start_caption, std::string end_caption,
                    std::function<std::optional<PeriodEnds>()> read) {
  declared()[&end_box].period = std::make_shared<const Period>(
      Period{std::move(start_caption), std::move(end_caption), std::move(read)});
}

void accepts_cells(DBGrid& grid, CellRules rule_of) {
  declared()[&grid].cells = std::move(rule_of);
}

void checks_boxes(CommandButton& button, std::string what_did_not_happen) {
  declared()[&button].what_did_not_happen = std::move(what_did_not_happen);
}

bool checks_boxes(const CommandButton& button) {
  const Declared* d = find(button);
  return d && !d->what_did_not_happen.empty();
}

const BoxRule* box_rule(const Control& box) {
  const Declared* d = find(box);
  return d ? d->rule.get() : nullptr;
}

std::string box_caption(const Control& box) {
  const Declared* d = find(box);
  return d ? d->caption : std::string();
}

std::string box_text(const Control& box) {
  if (const auto* text = dynamic_cast<const TextBox*>(&box)) return text->text();
  if (const auto* combo = dynamic_cast<const ComboBox*>(&box)) return combo->text();
  return {};
}

bool box_marked(const Control& box) {
  const Declared* d = find(box);
  return d && d->marked;
}

void set_box_marked(Control& box, bool marked) {
  auto it = declared().find(&box);
  if (it == declared().end() || it->second.marked == marked) return;
  it->second.marked = marked;
  box.form().control_changed(box);
}

namespace {

Control* first_refused(const std::vector<Control*>& boxes) {
  for (Control* c : boxes) {
    const BoxRule* rule = box_rule(*c);
    // A box the person cannot change (a name that is not used in this mode) is not read either.
    if (rule && c->visible() && c->enabled() && !rule->holds(box_text(*c))) return c;
  }
  return nullptr;
}

// Tells the refused box (marked, its page shown, focused): false; true when there is none.
bool tell_refused(Control* box, std::string message) {
  if (!box) return true;
  set_box_marked(*box, true);
  show_page_of(*box);
  dialogs::msg_box(message, dialogs::vbExclamation);
  box->set_focus();
  return false;
}

}  // namespace

Control* refused_box(const Form& form) {
  return first_refused(form.controls());
}

std::string refused_box_message(const Control& box, std::string_view what_did_not_happen) {
  std::string message = "The box \"" + box_caption(box) + "\"" + form_part(box.form()) + " must hold " +
                        box_rule(box)->wanted();
  // A password is never shown back.
  const auto* text = dynamic_cast<const TextBox*>(&box);
  message +=
      text && text->password_char() ? std::string(".") : " (it holds " + shown_text(box_text(box)) + ").";
  if (const auto reason = box_rule(box)->refusal(box_text(box)); reason && !(text && text->password_char()))
    message += " " + *reason + ".";
  if (!what_did_not_happen.empty()) message += " " + std::string(what_did_not_happen);
  return message;
}

std::optional<RefusedPeriod> refused_period(const Form& form, std::string_view what_did_not_happen) {
  for (Control* c : form.controls()) {
    const Declared* d = find(*c);
    if (!d || !d->period || !c->visible() || !c->enabled()) continue;
    const auto ends = d->period->read();
    if (!ends || ends->end_key >= ends->start_key) continue;
    std::string message = "The \"" + d->period->end_caption + "\"" + form_part(form) + " (" + ends->end_text +
                          ") comes before the \"" + d->period->start_caption + "\" (" + ends->start_text +
                          "): a period cannot end before it starts.";
    if (!what_did_not_happen.empty()) message += " " + std::string(what_did_not_happen);
    return RefusedPeriod{c, std::move(message)};
  }
  return std::nullopt;
}

bool boxes_hold(Form& form, std::string_view what_did_not_happen) {
  for (Control* c : form.controls()) set_box_marked(*c, false);
  if (Control* box = refused_box(form))
    return tell_refused(box, refused_box_message(*box, what_did_not_happen));
  if (auto period = refused_period(form, what_did_not_happen))
    return tell_refused(period->box, std::move(period->message));
  return true;
}

bool boxes_hold(const std::vector<Control*>& boxes, std::string_view what_did_not_happen) {
  for (Control* c : boxes) set_box_marked(*c, false);
  Control* box = first_refused(boxes);
  return tell_refused(box, box ? refused_box_message(*box, what_did_not_happen) : std::string());
}

std::optional<std::string> refused_cell_message(const DBGrid& grid, int row, int column,
                                                std::string_view text) {
  const Declared* d = find(grid);
  const DataSource* rows = grid.rows();
  if (!d || !d->cells || !grid.data_source() || !rows) return std::nullopt;
  const auto columns = rows->columns();
  if (column < 0 || column >= static_cast<int>(columns.size())) return std::nullopt;
  const std::string& name = columns[static_cast<std::size_t>(column)];
  const BoxRule* rule = d->cells(grid.data_source()->record_source(), name);
  if (!rule || rule->holds(text)) return std::nullopt;
  return "The cell " + name + " of row " + std::to_string(row + 1) + form_part(grid.form()) + " must hold " +
         rule->wanted() + " (it was given \"" + std::string(text) + "\"). The value was not stored.";
}

namespace detail {

bool cell_needs_value(const DBGrid& grid, int column) {
  const Declared* d = find(grid);
  const DataSource* rows = grid.rows();
  if (!d || !d->cells || !grid.data_source() || !rows) return false;
  const auto columns = rows->columns();
  if (column < 0 || column >= static_cast<int>(columns.size())) return false;
  const BoxRule* rule =
      d->cells(grid.data_source()->record_source(), columns[static_cast<std::size_t>(column)]);
  return rule && !rule->holds("");
}

bool click_may_run(CommandButton& button) {
  if (!checks_boxes(button)) return true;
  const std::string what = find(button)->what_did_not_happen;  // the table may grow while the message shows
  return boxes_hold(button.form(), what);
}

bool cell_may_take(const DBGrid& grid, int row, int column, std::string_view text) {
  const auto message = refused_cell_message(grid, row, column, text);
  if (!message) return true;
  dialogs::msg_box(*message, dialogs::vbExclamation);
  return false;
}

void cell_not_stored(const DBGrid& grid, int row, int column, std::string_view text, const std::string& why) {
  const auto columns = grid.rows() ? grid.rows()->columns() : std::vector<std::string>{};
  const std::string name = column >= 0 && column < static_cast<int>(columns.size())
                               ? columns[static_cast<std::size_t>(column)]
                               : "";
  dialogs::msg_box("The cell " + name + " of row " + std::to_string(row + 1) + form_part(grid.form()) +
                       " could not take \"" + std::string(text) + "\": " + why + " The value was not stored.",
                   dialogs::vbExclamation);
}

void box_text_changed(Control& box) {
  set_box_marked(box, false);
}

void form_closing(const Control& control) {
  // A grid's row not stored yet goes with the window: the person is told what it lacked.
  if (const auto* grid = dynamic_cast<const DBGrid*>(&control)) tell_unstored_row(*grid, "was not stored");
}

void design_restored(const Control& control) {
  if (auto it = declared().find(&control); it != declared().end()) it->second.marked = false;
  drop_unstored_row(control);  // a grid's row not stored yet goes with the window
}

void forget(const Control& control) {
  declared().erase(&control);
  forget_keyed_rows(control);
}

}  // namespace detail

}  // namespace forms
