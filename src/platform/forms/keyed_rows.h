#pragma once
// A grid whose rows are keyed: the table it shows keeps one row per key (the columns `key_of` names
// for the table, those the table has), so that a step that looks a row up by its key never meets two.
//
//   forms::keeps_one_row_per_key(DBGrid1, [](std::string_view table) { return key_columns(table); });
//
// - A key cell changed so that its row would hold another row's key is refused with a sentence naming
//   that row; nothing is stored.
// - A row is deleted only after the person said Yes to a question naming it (No is the default): the
//   row goes from the database at once and cannot be brought back.
// - A row the person adds (Insert) is the grid's alone until every cell the table needs holds a value
//   (its key cells and every cell whose rule refuses an empty cell): only then is it stored, with
//   what was typed. A row left before that stores nothing: the person is told which of its cells are
//   empty, as they leave it for another row and as the window closes (the row goes with the window).
// - A key cell of a stored row cannot be emptied: two rows would share a partial key.
// Keys compare as the person reads them (same_key): blanks around them and case do not count, and
// numbers by their value ("2" and "2.0" are one domain). The steps that look a row up by its key
// compare so too, so that the row the grid keeps is the row they find.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Control;
class DBGrid;

using RowKey = std::function<std::vector<std::string>(std::string_view table)>;
void keeps_one_row_per_key(DBGrid& grid, RowKey key_of);

// Whether two values of a key cell are one: " b" is B, and 2.0 is domain 2.
bool same_key(std::string_view a, std::string_view b);

// A stored row the person deletes, by a keyed grid's Delete key or a window's Delete button: true
// when they said Yes to the question naming the row (No is the default). A grid without a key names
// the row by its first cells.
bool row_may_go(const DBGrid& grid, int row);

namespace detail {

// Whether the grid keeps its rows by their key.
bool keyed(const DBGrid& grid);
// The rows the grid shows: the stored ones and an added one not stored yet.
int shown_row_count(const DBGrid& grid);
// A cell of an added row not stored yet (nothing for any other row).
std::optional<std::string> unstored_value(const DBGrid& grid, int row, int column);
// Whether `row` is the added row not stored yet.
bool is_unstored_row(const DBGrid& grid, int row);
// The person adds a row: false when one not stored yet is there already.
bool add_unstored_row(DBGrid& grid);
// A cell of the added row typed: kept; the row is stored once it holds its key. False, after
// telling the person, when the value makes the row another's double or the store refuses it.
bool edit_unstored_cell(DBGrid& grid, int column, std::optional<std::string> value);
// A value typed into a key cell, as the key is compared and stored: without the blanks around it,
// so that "au " keys the row of "AU" and is never stored beside it. Other cells' values are kept.
std::optional<std::string> as_stored(const DBGrid& grid, int column, std::optional<std::string> value);
// A stored row's cell changed: false, after telling the person, when the row would then hold
// another row's key.
bool row_may_take(const DBGrid& grid, int row, int column, const std::optional<std::string>& value);
// The person leaves the added row not stored yet for another (`what` ends the sentence: "is not
// stored yet"): they are told which of its cells are empty. False when there is no such row.
bool tell_unstored_row(const DBGrid& grid, std::string_view what);
// The added row not stored yet is dropped; the grid is gone.
void drop_unstored_row(const Control& grid);
void forget_keyed_rows(const Control& grid);

}  // namespace detail

}  // namespace forms
