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
// - A row the person adds (Insert) is the grid's alone until every key cell of it holds a value: only
//   then is it stored, with what was typed. A row left before that leaves nothing in the table, and
//   goes with the window.
// Keys compare as the person reads them: blanks around them and case do not count, and numbers by
// their value ("2" and "2.0" are one domain).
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
// A stored row's cell changed: false, after telling the person, when the row would then hold
// another row's key.
bool row_may_take(const DBGrid& grid, int row, int column, const std::optional<std::string>& value);
// A stored row the person deletes: true when they said Yes to the question naming it (always for a
// grid that is not keyed).
bool row_may_go(const DBGrid& grid, int row);
// The added row not stored yet is dropped; the grid is gone.
void drop_unstored_row(const Control& grid);
void forget_keyed_rows(const Control& grid);

}  // namespace detail

}  // namespace forms
