#include "platform/databinding/data_binding.h"

#include "base/errors.h"
#include "platform/database.h"
#include "platform/forms.h"

namespace platform {
namespace {

// The rows of a recordset as the bound controls see them: values as text, Null as nullopt. The rows
// are read once when the control binds; a cell the user changes is written back through the
// recordset (edit, set, update), never through a statement built from the value.
class RecordsetSource : public forms::DataSource {
 public:
  RecordsetSource(std::unique_ptr<Database> db, std::unique_ptr<Recordset> rs, bool read_only)
      : db_(std::move(db)), rs_(std::move(rs)), read_only_(read_only || db_->read_only()) {
    read_rows();
  }

  std::vector<std::string> columns() const override {
    std::vector<std::string> names;
    for (const auto& f : rs_->fields()) names.push_back(f.name);
    return names;
  }
  int row_count() const override { return static_cast<int>(rows_.size()); }
  std::optional<std::string> value(int row, int column) const override {
    const Value& v = rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    if (v.is_null()) return std::nullopt;
    return v.text();
  }
  bool editable(int row, int column) const override {
    return !read_only_ && row >= 0 && row < row_count() && column >= 0 && column < rs_->field_count();
  }
  // A refused value leaves the row as it was, as for several cells.
  void set_value(int row, int column, std::optional<std::string> text) override {
    set_values(row, {{column, std::move(text)}});
  }
  void set_values(int row, const Cells& cells) override {
    for (const auto& cell : cells)
      if (!editable(row, cell.first))
        base::raise_error(dberr::kReadOnly, "Cannot update.  Database or object is read-only.");
    move_to(row);
    rs_->edit();
    try {
      for (const auto& [column, text] : cells) {
        const auto& field = rs_->fields().at(static_cast<size_t>(column));
        rs_->set_value(column, text ? coerce_to_field(Value(*text), field) : Value());
      }
      rs_->update();
    } catch (...) {
      rs_->cancel_update();  // a refused value leaves the row as it was
      throw;
    }
    for (const auto& cell : cells)
      rows_[static_cast<size_t>(row)][static_cast<size_t>(cell.first)] = rs_->value(cell.first);
  }
  // One transaction for the lot, so that the file is written once; what was stored before a refused
  // row stays stored.
  void write_rows(const RowCells& rows) override {
    if (read_only_) base::raise_error(dberr::kReadOnly, "Cannot update.  Database or object is read-only.");
    db_->execute("BEGIN");
    try {
      for (const auto& [row, cells] : rows) set_values(row, cells);
    } catch (...) {
      db_->execute("COMMIT");
      throw;
    }
    db_->execute("COMMIT");
  }
  int add_row() override {
    if (read_only_) base::raise_error(dberr::kReadOnly, "Cannot update.  Database or object is read-only.");
    rs_->add_new();
    try {
      rs_->update();
    } catch (...) {
      rs_->cancel_update();  // a refused row leaves the recordset as it was
      throw;
    }
    rs_->move_last();
    std::vector<Value> row;
    for (int i = 0; i < rs_->field_count(); ++i) row.push_back(rs_->value(i));
    rows_.push_back(std::move(row));
    return row_count() - 1;
  }
  void refresh() override {
    const std::string source = source_name_;
    if (!source.empty()) rs_ = db_->open_recordset(source);
    read_rows();
  }
  void delete_row(int row) override {
    if (read_only_) base::raise_error(dberr::kReadOnly, "Cannot update.  Database or object is read-only.");
    move_to(row);
    rs_->delete_current();
    rows_.erase(rows_.begin() + row);
  }
  void set_source_name(std::string name) { source_name_ = std::move(name); }

 private:
  void read_rows() {
    rows_.clear();
    if (rs_->record_count() == 0) return;
    for (rs_->move_first(); !rs_->eof(); rs_->move_next()) {
      std::vector<Value> row;
      for (int i = 0; i < rs_->field_count(); ++i) row.push_back(rs_->value(i));
      rows_.push_back(std::move(row));
    }
  }
  void move_to(int row) {
    rs_->move_first();
    for (int i = 0; i < row; ++i) rs_->move_next();
  }

  std::unique_ptr<Database> db_;
  std::unique_ptr<Recordset> rs_;
  bool read_only_;
  std::string source_name_;
  std::vector<std::vector<Value>> rows_;
};

forms::BindResult bind(const forms::Data& data) {
  try {
    OpenOptions options;
    options.read_only = data.read_only();
    options.exclusive = data.exclusive();
    auto db = open_database(data.database_name(), options);
    auto rs = db->open_recordset(data.record_source());
    auto source = std::make_shared<RecordsetSource>(std::move(db), std::move(rs), data.read_only());
    source->set_source_name(data.record_source());
    return source;
  } catch (const base::RuntimeError& e) {
    return forms::BindFailure{e.number(), e.description()};
  }
}

}  // namespace

void install_data_binding() {
  forms::set_binder(bind);
}

}  // namespace platform
