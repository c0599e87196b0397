// TablePages over a whole recordset, for the storages and queries that are read only whole: every row
// is held from the open on, and written through the recordset.
#include "platform/database.h"

namespace platform {
namespace {

class HeldPages : public TablePages {
 public:
  HeldPages(Database& db, std::string source) : db_(db), source_(std::move(source)) { refresh(); }

  const std::vector<FieldDef>& fields() const override { return rs_->fields(); }
  int row_count() const override { return rs_->record_count(); }

  const Row& row(int position) override {
    if (position != shown_.key) {
      rs_->move_to(position);
      shown_.values.clear();
      for (int i = 0; i < rs_->field_count(); ++i) shown_.values.push_back(rs_->value(i));
      shown_.key = position;
    }
    return shown_;
  }

  void update_row(int position, const std::vector<Value>& values) override {
    rs_->move_to(position);
    forget_shown();
    rs_->edit();
    try {
      for (int i = 0; i < rs_->field_count() && i < static_cast<int>(values.size()); ++i)
        rs_->set_value(i, values[static_cast<std::size_t>(i)]);
      rs_->update();
    } catch (...) {
      rs_->cancel_update();  // a refused value leaves the row as it was
      throw;
    }
  }

  int append_row() override {
    forget_shown();
    rs_->add_new();
    try {
      rs_->update();
    } catch (...) {
      rs_->cancel_update();  // a refused row leaves the recordset as it was
      throw;
    }
    return rs_->record_count() - 1;
  }

  void delete_row(int position) override {
    rs_->move_to(position);
    forget_shown();
    rs_->delete_current();
  }

  void refresh() override {
    forget_shown();
    rs_ = db_.open_recordset(source_);
  }

  int find_row(const std::vector<int>& columns, const ValuesMatch& match, int except) override {
    std::vector<Value> values(columns.size());
    for (int position = 0; position < rs_->record_count(); ++position) {
      if (position == except) continue;
      rs_->move_to(position);
      for (std::size_t i = 0; i < columns.size(); ++i) values[i] = rs_->value(columns[i]);
      if (match(values)) return position;
    }
    return -1;
  }

 private:
  void forget_shown() { shown_ = Row{-1, {}}; }

  Database& db_;
  std::string source_;
  std::unique_ptr<Recordset> rs_;
  Row shown_{-1, {}};  // the row last asked for, its position as its key
};

}  // namespace

std::unique_ptr<TablePages> Database::open_table_pages(std::string_view source) {
  return std::make_unique<HeldPages>(*this, std::string(source));
}

}  // namespace platform
