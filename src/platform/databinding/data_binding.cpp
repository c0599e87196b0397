#include "platform/databinding/data_binding.h"

#include <stdexcept>

#include "base/errors.h"
#include "platform/database.h"
#include "platform/forms.h"

namespace platform {
namespace {

// A value as the bound controls show it: text, Null as nullopt.
std::optional<std::string> cell_text(const Value& value) {
  if (value.is_null()) return std::nullopt;
  return value.text();
}

// The rows of a table or query as the bound controls see them: values as text, Null as nullopt. The
// rows are read as the controls ask for them, a page at a time where the database can
// (TablePages), so that a window over a large table reads the rows it shows; a cell the user
// changes is written back by its row's key, never through a statement built from the value.
class TableSource : public forms::DataSource {
 public:
  TableSource(std::unique_ptr<Database> db, std::unique_ptr<TablePages> pages, bool read_only)
      : db_(std::move(db)), pages_(std::move(pages)), read_only_(read_only || db_->read_only()) {
    // The first rows are read as the control binds, as the window shows them at once: a database
    // that cannot be read is told then, not at the first cell drawn.
    if (pages_->row_count() > 0) pages_->row(0);
  }

  std::vector<std::string> columns() const override {
    std::vector<std::string> names;
    for (const auto& f : pages_->fields()) names.push_back(f.name);
    return names;
  }
  int row_count() const override { return pages_->row_count(); }
  std::optional<std::string> value(int row, int column) const override {
    if (row < 0 || row >= row_count()) throw std::out_of_range("no such row");
    return cell_text(pages_->row(row).values.at(static_cast<size_t>(column)));
  }
  // Asked of the database, so that a look among many rows reads only the cells compared.
  int find_row(const std::vector<int>& columns, const CellsMatch& match, int except) const override {
    std::vector<std::optional<std::string>> cells(columns.size());
    return pages_->find_row(
        columns,
        [&](const std::vector<Value>& values) {
          for (std::size_t i = 0; i < values.size(); ++i) cells[i] = cell_text(values[i]);
          return match(cells);
        },
        except);
  }
  bool editable(int row, int column) const override {
    return !read_only_ && row >= 0 && row < row_count() && column >= 0 &&
           column < static_cast<int>(pages_->fields().size());
  }
  // A refused value leaves the row as it was, as for several cells.
  void set_value(int row, int column, std::optional<std::string> text) override {
    set_values(row, {{column, std::move(text)}});
  }
  void set_values(int row, const Cells& cells) override {
    for (const auto& cell : cells)
      if (!editable(row, cell.first)) refuse();
    std::vector<Value> values = pages_->row(row).values;
    for (const auto& [column, text] : cells) {
      const auto& field = pages_->fields().at(static_cast<size_t>(column));
      values.at(static_cast<size_t>(column)) = text ? coerce_to_field(Value(*text), field) : Value();
    }
    pages_->update_row(row, values);
  }
  // One transaction for the lot, so that the file is written once; what was stored before a refused
  // row stays stored.
  void write_rows(const RowCells& rows) override {
    if (read_only_) refuse();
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
    if (read_only_) refuse();
    return pages_->append_row();
  }
  void refresh() override { pages_->refresh(); }
  void delete_row(int row) override {
    if (read_only_) refuse();
    pages_->delete_row(row);
  }

 private:
  [[noreturn]] static void refuse() {
    base::raise_error(dberr::kReadOnly, "Cannot update.  Database or object is read-only.");
  }

  std::unique_ptr<Database> db_;
  std::unique_ptr<TablePages> pages_;
  bool read_only_;
};

forms::BindResult bind(const forms::Data& data) {
  try {
    OpenOptions options;
    options.read_only = data.read_only();
    options.exclusive = data.exclusive();
    auto db = open_database(data.database_name(), options);
    auto pages = db->open_table_pages(data.record_source());
    return std::make_shared<TableSource>(std::move(db), std::move(pages), data.read_only());
  } catch (const base::RuntimeError& e) {
    return forms::BindFailure{e.number(), e.description()};
  }
}

}  // namespace

void install_data_binding() {
  forms::set_binder(bind);
}

}  // namespace platform
