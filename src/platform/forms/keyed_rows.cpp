#include "platform/forms/keyed_rows.h"

#include <algorithm>
#include <unordered_map>

#include "base/errors.h"
#include "base/text_rules.h"
#include "base/typed_number.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/data_controls.h"

namespace forms {

namespace {

using Cells = std::vector<std::optional<std::string>>;

struct Keyed {
  RowKey key_of;
  std::optional<Cells> unstored;  // a row added and not stored yet
};

std::unordered_map<const Control*, Keyed>& keyed_grids() {
  // Never destroyed: the forms of the default instances outlive every other static.
  static auto* grids = new std::unordered_map<const Control*, Keyed>;
  return *grids;
}

Keyed* find(const DBGrid& grid) {
  const auto it = keyed_grids().find(&grid);
  return it == keyed_grids().end() ? nullptr : &it->second;
}

// The columns of the key that the grid's table has, in the order the key names them.
std::vector<int> key_columns(const DBGrid& grid) {
  const Keyed* keyed = find(grid);
  const DataSource* rows = grid.rows();
  if (!keyed || !rows || !grid.data_source()) return {};
  std::vector<int> keys;
  for (const std::string& name : keyed->key_of(grid.data_source()->record_source()))
    if (const int column = rows->column_index(name); column >= 0) keys.push_back(column);
  return keys;
}

Cells stored_cells(const DBGrid& grid, int row) {
  const DataSource& rows = *grid.rows();
  Cells cells;
  for (int c = 0; c < static_cast<int>(rows.columns().size()); ++c) cells.push_back(rows.value(row, c));
  return cells;
}

std::string cell_text(const Cells& cells, int column) {
  return base::trim(cells[static_cast<std::size_t>(column)].value_or(""));
}

bool holds_key(const Cells& cells, const std::vector<int>& keys) {
  return std::all_of(keys.begin(), keys.end(), [&](int c) { return !cell_text(cells, c).empty(); });
}

// The columns a row must fill before it is stored: its key and every cell whose rule refuses an empty
// cell, in column order.
std::vector<int> needed_columns(const DBGrid& grid) {
  const auto keys = key_columns(grid);
  std::vector<int> needed;
  const int count = static_cast<int>(grid.rows()->columns().size());
  for (int c = 0; c < count; ++c)
    if (std::find(keys.begin(), keys.end(), c) != keys.end() || detail::cell_needs_value(grid, c))
      needed.push_back(c);
  return needed;
}

// The names of the needed cells of `cells` that are empty: "AZIMUTH, DIP".
std::string empty_cells(const DBGrid& grid, const Cells& cells) {
  const auto columns = grid.rows()->columns();
  std::string names;
  for (const int c : needed_columns(grid))
    if (cell_text(cells, c).empty())
      names += (names.empty() ? "" : ", ") + columns[static_cast<std::size_t>(c)];
  return names;
}

// The stored row other than `row` whose key `cells` holds, or -1.
int holder_of(const DBGrid& grid, const Cells& cells, const std::vector<int>& keys, int row) {
  std::vector<std::string> wanted;
  for (const int c : keys) wanted.push_back(cell_text(cells, c));
  // Only the key cells are asked for, by the rows themselves: a table may hold many rows.
  const auto same = [&](const Cells& held) {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!same_key(wanted[i], held[i].value_or(""))) return false;
    return true;
  };
  return grid.rows()->find_row(keys, same, row);
}

// "REEF B, DOMAIN 2, DIPDOMAIN 1, INTERP AU".
std::string key_text(const DBGrid& grid, const Cells& cells, const std::vector<int>& keys) {
  const auto columns = grid.rows()->columns();
  std::string text;
  for (const int c : keys) {
    const std::string value = cell_text(cells, c);
    text += (text.empty() ? "" : ", ") + columns[static_cast<std::size_t>(c)] + " " +
            (value.empty() ? "(empty)" : value);
  }
  return text;
}

// The cells `row` would hold are refused when they hold another row's key, which the person is told.
bool no_double(const DBGrid& grid, int row, const Cells& cells, const std::vector<int>& keys) {
  if (!holds_key(cells, keys)) return true;
  const int holder = holder_of(grid, cells, keys, row);
  if (holder < 0) return true;
  dialogs::msg_box("Row " + std::to_string(row + 1) + " of " + grid.data_source()->record_source() +
                       " would hold the key of row " + std::to_string(holder + 1) + " (" +
                       key_text(grid, cells, keys) +
                       "): the table keeps one row per key, so that a run never has two to choose from. "
                       "The value was not stored.",
                   dialogs::vbExclamation);
  return false;
}

bool is_key(const std::vector<int>& keys, int column) {
  return std::find(keys.begin(), keys.end(), column) != keys.end();
}

}  // namespace

void keeps_one_row_per_key(DBGrid& grid, RowKey key_of) {
  keyed_grids()[&grid].key_of = std::move(key_of);
}

bool same_key(std::string_view a, std::string_view b) {
  const std::string x = base::trim(std::string(a)), y = base::trim(std::string(b));
  const auto u = base::typed_number(x), v = base::typed_number(y);
  if (u && v) return *u == *v;
  return base::iequals(x, y);
}

bool row_may_go(const DBGrid& grid, int row) {
  const DataSource* rows = grid.rows();
  if (!rows || !grid.data_source() || row < 0 || row >= rows->row_count()) return false;
  auto keys = key_columns(grid);
  // A table without a key is named by its first three cells.
  for (int c = 0; keys.empty() && c < std::min<int>(3, static_cast<int>(rows->columns().size())); ++c)
    keys.push_back(c);
  if (keys.empty()) keys.push_back(0);
  const std::string question = "Delete row " + std::to_string(row + 1) + " (" +
                               key_text(grid, stored_cells(grid, row), keys) + ") from " +
                               grid.data_source()->record_source() +
                               "? It goes from the database at once and cannot be brought back.";
  return dialogs::msg_box(question, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2) ==
         dialogs::vbYes;
}

namespace detail {

bool keyed(const DBGrid& grid) {
  return !key_columns(grid).empty();
}

bool is_unstored_row(const DBGrid& grid, int row) {
  const Keyed* keyed = find(grid);
  const DataSource* rows = grid.rows();
  return keyed && keyed->unstored && rows && row == rows->row_count() &&
         keyed->unstored->size() == rows->columns().size();
}

int shown_row_count(const DBGrid& grid) {
  const DataSource* rows = grid.rows();
  if (!rows) return 0;
  return rows->row_count() + (is_unstored_row(grid, rows->row_count()) ? 1 : 0);
}

std::optional<std::string> unstored_value(const DBGrid& grid, int row, int column) {
  if (!is_unstored_row(grid, row) || column < 0) return std::nullopt;
  const Cells& cells = *find(grid)->unstored;
  return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                         : std::nullopt;
}

bool add_unstored_row(DBGrid& grid) {
  Keyed* keyed = find(grid);
  const DataSource* rows = grid.rows();
  if (!keyed || !rows) return false;
  if (is_unstored_row(grid, rows->row_count())) return false;  // the one added is still to be filled
  keyed->unstored = Cells(rows->columns().size());
  return true;
}

bool edit_unstored_cell(DBGrid& grid, int column, std::optional<std::string> value) {
  Keyed* keyed = find(grid);
  DataSource* rows = grid.rows();
  const int row = rows->row_count();
  if (!is_unstored_row(grid, row)) return false;
  const auto keys = key_columns(grid);
  Cells cells = *keyed->unstored;
  cells[static_cast<std::size_t>(column)] = value;
  if (is_key(keys, column) && !no_double(grid, row, cells, keys)) return false;
  keyed->unstored = cells;
  if (!holds_key(cells, needed_columns(grid))) return true;
  // The row holds its key: it is stored with everything typed into it, as one change.
  DataSource::Cells typed;
  for (int c = 0; c < static_cast<int>(cells.size()); ++c)
    if (cells[static_cast<std::size_t>(c)]) typed.emplace_back(c, cells[static_cast<std::size_t>(c)]);
  Data& data = *grid.data_source();
  try {
    data.add_row();
  } catch (const base::RuntimeError& e) {
    // The store refused the row (a project this program may not change): the typed row stays the
    // grid's to mend.
    cell_not_stored(grid, row, column, value.value_or(""), e.description());
    return false;
  }
  try {
    rows->set_values(row, typed);
  } catch (const base::RuntimeError& e) {
    // The empty row the store made goes again; the typed row stays the grid's to mend.
    data.set_current_row(row);
    data.delete_current();
    if (row > 0) data.set_current_row(row - 1);
    cell_not_stored(grid, row, column, value.value_or(""), e.description());
    return false;
  }
  keyed->unstored.reset();
  return true;
}

std::optional<std::string> as_stored(const DBGrid& grid, int column, std::optional<std::string> value) {
  if (value && is_key(key_columns(grid), column)) value = base::trim(*value);
  return value;
}

bool row_may_take(const DBGrid& grid, int row, int column, const std::optional<std::string>& value) {
  const auto keys = key_columns(grid);
  if (!is_key(keys, column)) return true;
  if (base::trim(value.value_or("")).empty()) {
    const bool whole_key = keys.size() == 1;
    dialogs::msg_box("The cell " + grid.rows()->columns()[static_cast<std::size_t>(column)] + " of row " +
                         std::to_string(row + 1) + " of " + grid.data_source()->record_source() +
                         (whole_key ? " is the row's key and cannot be emptied: a row is found by it."
                                    : " is part of the row's key and cannot be emptied: two rows would share "
                                      "what is left of it.") +
                         " The value was not stored.",
                     dialogs::vbExclamation);
    return false;
  }
  Cells cells = stored_cells(grid, row);
  cells[static_cast<std::size_t>(column)] = value;
  return no_double(grid, row, cells, keys);
}

bool tell_unstored_row(const DBGrid& grid, std::string_view what) {
  const DataSource* rows = grid.rows();
  if (!rows || !is_unstored_row(grid, rows->row_count())) return false;
  const std::string empty = empty_cells(grid, *find(grid)->unstored);
  const bool one = empty.find(',') == std::string::npos;
  dialogs::msg_box("Row " + std::to_string(rows->row_count() + 1) + " of " +
                       grid.data_source()->record_source() + " " + std::string(what) + ": its cell" +
                       (one ? " " : "s ") + empty + (one ? " is" : " are") +
                       " empty. A row is stored only when every cell the table needs holds a value; "
                       "nothing of it is in the database.",
                   dialogs::vbExclamation);
  return true;
}

void drop_unstored_row(const Control& grid) {
  if (auto it = keyed_grids().find(&grid); it != keyed_grids().end()) it->second.unstored.reset();
}

void forget_keyed_rows(const Control& grid) {
  keyed_grids().erase(&grid);
}

}  // namespace detail

}  // namespace forms
