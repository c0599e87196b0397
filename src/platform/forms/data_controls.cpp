#include "platform/forms/data_controls.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/binder_installed.h"
#include "platform/forms/box_check.h"
#include "platform/forms/form.h"
#include "platform/forms/keyed_rows.h"

namespace forms {

namespace {
Binder& binder() {
  static Binder b;
  return b;
}
}  // namespace

void set_binder(Binder b) {
  binder() = std::move(b);
}

bool binder_installed() {
  return static_cast<bool>(binder());
}

int DataSource::column_index(const std::string& name) const {
  const auto cols = columns();
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (base::iequals(cols[i], name)) return static_cast<int>(i);
  return -1;
}

int DataSource::find_row(const std::vector<int>& columns, const CellsMatch& match, int except) const {
  std::vector<std::optional<std::string>> cells(columns.size());
  for (int row = 0; row < row_count(); ++row) {
    if (row == except) continue;
    for (std::size_t i = 0; i < columns.size(); ++i) cells[i] = value(row, columns[i]);
    if (match(cells)) return row;
  }
  return -1;
}

void DataSource::delete_row(int) {
  base::raise_error(3027, "Cannot update.  Database or object is read-only.");
}

void DataSource::set_values(int row, const Cells& cells) {
  for (const auto& [column, value] : cells) set_value(row, column, value);
}

void DataSource::write_rows(const RowCells& rows) {
  for (const auto& [row, cells] : rows) set_values(row, cells);
}

int DataSource::add_row() {
  base::raise_error(3027, "Cannot update.  Database or object is read-only.");
}

Data::Data(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

void Data::refresh() {
  touch();
  source_.reset();
  position_ = -1;
  current_deleted_ = false;
  notify_bound();
  if (!binder())
    base::raise_error(base::err::kInvalidProcedureCall,
                      "No database layer is installed to open " + s_.database_name);
  BindResult result = binder()(*this);
  if (auto* failure = std::get_if<BindFailure>(&result))
    base::raise_error(failure->number, failure->description);
  source_ = std::get<std::shared_ptr<DataSource>>(std::move(result));
  position_ = source_->row_count() > 0 ? 0 : -1;
  current_deleted_ = false;
  notify_bound();
}

DataSource* Data::recordset() const {
  touch();
  return source_.get();
}

namespace {
constexpr int kNoCurrentRecord = 3021;
[[noreturn]] void no_current_record() {
  base::raise_error(kNoCurrentRecord, "No current record.");
}
}  // namespace

int Data::row_count() const {
  DataSource* rows = recordset();
  return rows ? rows->row_count() : 0;
}

int Data::current_row() const {
  touch();
  return position_;
}

void Data::set_current_row(int row) {
  touch();
  if (row < 0 || row >= row_count()) no_current_record();
  position_ = row;
  current_deleted_ = false;
}

bool Data::eof() const {
  return !current_deleted_ && (row_count() == 0 || current_row() >= row_count());
}

void Data::move_next() {
  touch();
  if (current_deleted_) {
    // The rows after the deleted one moved up: the next row is at its place.
    current_deleted_ = false;
  } else {
    if (position_ < 0 || position_ >= row_count()) no_current_record();
    ++position_;
  }
  if (position_ >= row_count()) position_ = row_count();
  notify_bound();
}

void Data::move_last() {
  touch();
  current_deleted_ = false;
  if (row_count() == 0) {
    position_ = -1;
    no_current_record();
  }
  position_ = row_count() - 1;
  notify_bound();
}

void Data::delete_current() {
  touch();
  if (current_deleted_ || position_ < 0 || position_ >= row_count()) no_current_record();
  source_->delete_row(position_);
  current_deleted_ = true;
  notify_bound();
}

void Data::add_row() {
  touch();
  if (!source_) no_current_record();
  position_ = source_->add_row();
  current_deleted_ = false;
  notify_bound();
}

void Data::notify_bound() {
  changed();
  for (Control* c : bound_) form().control_changed(*c);
}

void Data::form_loading() {
  source_.reset();
  position_ = -1;
  current_deleted_ = false;
}

void Data::restore_design() {
  StatefulControl::restore_design();
  source_.reset();
  position_ = -1;
  current_deleted_ = false;
}

void bind_data_controls(Form& form) {
  if (!binder()) return;
  for (Control* c : form.controls()) {
    auto* data = dynamic_cast<Data*>(c);
    if (!data || data->database_name().empty() || data->record_source().empty()) continue;
    try {
      data->refresh();
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box(e.description(), dialogs::vbExclamation);
    }
  }
}

DBList::DBList(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void DBList::set_row_source(Data& data) {
  row_source_ = &data;
  data.add_bound(*this);
}

std::string DBList::column_value(const std::string& column, int row) const {
  DataSource* rows = row_source_ ? row_source_->recordset() : nullptr;
  if (!rows || row < 0 || row >= rows->row_count()) return {};
  const int col = rows->column_index(column);
  if (col < 0) return {};
  return rows->value(row, col).value_or("");
}

std::vector<std::string> DBList::items() const {
  touch();
  std::vector<std::string> out;
  DataSource* rows = row_source_ ? row_source_->recordset() : nullptr;
  for (int r = 0; rows && r < rows->row_count(); ++r) out.push_back(column_value(s_.list_field, r));
  return out;
}

void DBList::set_list_index(int i) {
  touch();
  if (i < -1 || i >= static_cast<int>(items().size())) base::raise_error(380, "Invalid property value");
  if (assign(s_.list_index, i)) fire(Event::Click);
}

std::string DBList::text() const {
  return column_value(s_.list_field, list_index());
}

std::string DBList::bound_text() const {
  return column_value(s_.bound_column, list_index());
}

DBGrid::DBGrid(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void DBGrid::set_data_source(Data& data) {
  data_source_ = &data;
  data.add_bound(*this);
}

DataSource* DBGrid::rows() const {
  touch();
  return data_source_ ? data_source_->recordset() : nullptr;
}

bool DBGrid::cell_editable(int row, int column) const {
  DataSource* source = rows();
  if (detail::is_unstored_row(*this, row))
    return allow_update() && !data_source_->read_only() && column >= 0 &&
           column < static_cast<int>(source->columns().size());
  return source && allow_update() && !data_source_->read_only() && row >= 0 && row < source->row_count() &&
         column >= 0 && column < static_cast<int>(source->columns().size()) && source->editable(row, column);
}

bool DBGrid::edit_cell(int row, int column, std::optional<std::string> value) {
  if (!cell_editable(row, column)) return false;
  value = detail::as_stored(*this, column, std::move(value));
  if (detail::is_unstored_row(*this, row)) {
    if (detail::unstored_value(*this, row, column).value_or("") == value.value_or("")) return true;
    if (!detail::cell_may_take(*this, row, column, value.value_or(""))) return false;
    const bool kept = detail::edit_unstored_cell(*this, column, std::move(value));
    changed();
    return kept;
  }
  // A cell given back its own value (the view showing the rows again) is no change to check or store.
  if (rows()->value(row, column).value_or("") == value.value_or("")) return true;
  if (!detail::cell_may_take(*this, row, column, value.value_or(""))) return false;
  if (!detail::row_may_take(*this, row, column, value)) return false;
  const std::string typed = value.value_or("");
  try {
    rows()->set_value(row, column, std::move(value));
  } catch (const base::RuntimeError& e) {
    // The cell shows the stored value again once the caller redraws the grid.
    detail::cell_not_stored(*this, row, column, typed, e.description());
    return false;
  }
  changed();
  return true;
}

bool DBGrid::add_row() {
  touch();
  if (!allow_add_new() || !rows() || data_source_->read_only()) return false;
  // A keyed row is stored only once it holds its key (keyed_rows.h).
  if (detail::keyed(*this)) {
    const bool added = detail::add_unstored_row(*this);
    changed();
    return added;
  }
  data_source_->add_row();
  changed();
  return true;
}

bool DBGrid::delete_row(int row) {
  touch();
  DataSource* source = rows();
  if (detail::is_unstored_row(*this, row)) {  // nothing of it is stored: it goes without a question
    detail::drop_unstored_row(*this);
    changed();
    return true;
  }
  if (!allow_delete() || !source || data_source_->read_only() || row < 0 || row >= source->row_count())
    return false;
  // A parameter row goes only after the question naming it (keyed_rows.h).
  if (detail::keyed(*this) && !row_may_go(*this, row)) return false;
  data_source_->set_current_row(row);
  data_source_->delete_current();
  data_source_->move_next();
  if (data_source_->eof() && source->row_count() > 0) data_source_->move_last();
  changed();
  return true;
}

}  // namespace forms
