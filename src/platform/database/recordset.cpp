#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/database.h"
#include "platform/database/storages.h"

namespace platform {
namespace {

[[noreturn]] void no_current_record() {
  base::raise_error(dberr::kNoCurrentRecord, "No current record.");
}
[[noreturn]] void not_editing() {
  base::raise_error(dberr::kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
}

}  // namespace

Recordset::Recordset(std::vector<FieldDef> fields, std::vector<Row> rows, std::shared_ptr<RowWriter> writer)
    : fields_(std::move(fields)), rows_(std::move(rows)), writer_(std::move(writer)) {
  position_ = rows_.empty() ? -1 : 0;
}

int Recordset::field_index(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (base::iequals(fields_[i].name, name)) return static_cast<int>(i);
  }
  base::raise_error(dberr::kItemNotFound, "Item not found in this collection.");
}

int Recordset::checked_index(int index) const {
  if (index < 0 || index >= field_count()) {
    base::raise_error(dberr::kItemNotFound, "Item not found in this collection.");
  }
  return index;
}

const Row& Recordset::current_row() const {
  if (current_deleted_) base::raise_error(dberr::kRecordDeleted, "Record is deleted.");
  if (bof() || eof()) no_current_record();
  return rows_[static_cast<std::size_t>(position_)];
}

Value Recordset::value(int index) const {
  checked_index(index);
  if (mode_ != Mode::None) return buffer_[static_cast<std::size_t>(index)];
  return current_row().values[static_cast<std::size_t>(index)];
}

void Recordset::set_value(int index, const Value& value) {
  checked_index(index);
  if (mode_ == Mode::None) not_editing();
  buffer_[static_cast<std::size_t>(index)] = coerce_to_field(value, fields_[static_cast<std::size_t>(index)]);
}

bool Recordset::eof() const {
  return rows_.empty() || position_ >= record_count();
}
bool Recordset::bof() const {
  return rows_.empty() || position_ < 0;
}

void Recordset::move_first() {
  if (rows_.empty()) no_current_record();
  cancel_update();
  position_ = 0;
  current_deleted_ = false;
}

void Recordset::move_last() {
  if (rows_.empty()) no_current_record();
  cancel_update();
  position_ = record_count() - 1;
  current_deleted_ = false;
}

void Recordset::move_to(int position) {
  if (position < 0 || position >= record_count()) no_current_record();
  cancel_update();
  position_ = position;
  current_deleted_ = false;
}

void Recordset::move_next() {
  if (eof() && !current_deleted_) no_current_record();
  cancel_update();
  // After a deletion the row that followed the deleted one already sits at the position.
  if (!current_deleted_) ++position_;
  if (position_ > record_count()) position_ = record_count();
  current_deleted_ = false;
}

void Recordset::move_previous() {
  if (bof() && !current_deleted_) no_current_record();
  cancel_update();
  --position_;
  current_deleted_ = false;
}

void Recordset::add_new() {
  if (!writer_->updatable()) raise_read_only();
  mode_ = Mode::Adding;
  buffer_.assign(fields_.size(), Value());
}

void Recordset::edit() {
  if (!writer_->updatable()) raise_read_only();
  buffer_ = current_row().values;
  mode_ = Mode::Editing;
}

void Recordset::update() {
  if (mode_ == Mode::None) not_editing();
  if (mode_ == Mode::Adding) {
    const bool was_past_end = eof();
    const std::int64_t key = writer_->insert_row(buffer_);
    rows_.push_back(Row{key, buffer_});
    // The current row stays current; a recordset that stood past its end (or was empty) stays there.
    if (was_past_end) position_ = record_count();
  } else {
    Row& row = rows_[static_cast<std::size_t>(position_)];
    writer_->update_row(row.key, buffer_);
    row.values = buffer_;
  }
  cancel_update();
}

void Recordset::cancel_update() {
  mode_ = Mode::None;
  buffer_.clear();
}

void Recordset::delete_current() {
  if (!writer_->updatable()) raise_read_only();
  const Row& row = current_row();
  cancel_update();
  writer_->delete_row(row.key);
  rows_.erase(rows_.begin() + position_);
  current_deleted_ = true;
}

}  // namespace platform
