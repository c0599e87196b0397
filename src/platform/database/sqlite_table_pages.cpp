// A table's rows in rowid order, read a page at a time. A page is found from a neighbour already
// read by its rowids (the rows after its last or before its first), so that scrolling row by row
// steps through the table's index; a page far from any read is found by its place (LIMIT/OFFSET),
// which the engine reaches by counting rows without reading their values. A row looked for by its
// values is placed so too, by counting the rows before it.
#include "platform/database/sqlite_table_pages.h"

#include <algorithm>
#include <list>

#include "base/errors.h"

namespace platform::sqlite {
namespace {

// Rows a page holds, and the pages kept: a window shows a few dozen rows, so the pages kept cover
// the rows shown and those a scroll of a screen either way reaches, and no more.
constexpr int kPageRows = 200;
constexpr std::size_t kPagesKept = 4;

struct Page {
  int number = 0;
  std::vector<Row> rows;
};

class SqliteTablePages : public TablePages {
 public:
  SqliteTablePages(std::shared_ptr<Connection> connection, TableDef def, std::shared_ptr<RowWriter> writer)
      : connection_(std::move(connection)), def_(std::move(def)), writer_(std::move(writer)) {
    std::string names;
    for (const auto& f : def_.fields) names += ", " + quote_identifier(f.name);
    select_ = "SELECT rowid" + names + " FROM " + quote_identifier(def_.name);
    count_rows();
  }

  const std::vector<FieldDef>& fields() const override { return def_.fields; }
  int row_count() const override { return count_; }

  const Row& row(int position) override { return row_at(position); }

  void update_row(int position, const std::vector<Value>& values) override {
    Row& stored = row_at(position);
    if (stored.key < 0) base::raise_error(dberr::kRecordDeleted, "Record is deleted.");
    std::vector<Value> fitted;
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
      fitted.push_back(coerce_to_field(i < values.size() ? values[i] : Value(), def_.fields[i]));
    writer_->update_row(stored.key, fitted);
    stored.values = std::move(fitted);
  }

  int append_row() override {
    writer_->insert_row(std::vector<Value>(def_.fields.size()));
    // A new row takes a rowid above every other one: it is the last. Its page is read again.
    forget_pages_from(count_);
    return count_++;
  }

  void delete_row(int position) override {
    const Row& stored = row(position);
    if (stored.key < 0) base::raise_error(dberr::kRecordDeleted, "Record is deleted.");
    writer_->delete_row(stored.key);
    // The rows after it move up a place.
    forget_pages_from(position);
    --count_;
  }

  void refresh() override {
    pages_.clear();
    count_rows();
  }

  // The fields asked for are read row by row in rowid order, and a row that passes is
  // placed by counting the rows before it, so that the pages held stay as they are.
  int find_row(const std::vector<int>& columns, const ValuesMatch& match, int except) override {
    std::string names;
    for (const int c : columns)
      names += ", " + quote_identifier(def_.fields.at(static_cast<std::size_t>(c)).name);
    Statement select(connection_,
                     "SELECT rowid" + names + " FROM " + quote_identifier(def_.name) + " ORDER BY rowid");
    std::vector<Value> values(columns.size());
    while (select.step()) {
      for (std::size_t i = 0; i < columns.size(); ++i)
        values[i] = shown_as(select.column(static_cast<int>(i) + 1),
                             def_.fields[static_cast<std::size_t>(columns[i])].type);
      if (!match(values)) continue;
      const int position = position_of(static_cast<std::int64_t>(select.column(0).number()));
      if (position != except) return position;
    }
    return -1;
  }

 private:
  Row& row_at(int position) {
    if (position < 0 || position >= count_) base::raise_error(dberr::kNoCurrentRecord, "No current record.");
    Page& page = page_of(position / kPageRows);
    const auto at = static_cast<std::size_t>(position % kPageRows);
    if (at < page.rows.size()) return page.rows[at];
    // Fewer rows than counted: another program deleted some since.
    gone_ = Row{-1, std::vector<Value>(def_.fields.size())};
    return gone_;
  }

  void count_rows() {
    Statement count(connection_, "SELECT count(*) FROM " + quote_identifier(def_.name));
    count_ = count.step() ? static_cast<int>(count.column(0).number()) : 0;
  }

  // The place of the row of rowid `key`: the count of the rows before it.
  int position_of(std::int64_t key) {
    Statement count(connection_, "SELECT count(*) FROM " + quote_identifier(def_.name) + " WHERE rowid < ?");
    count.bind({Value(static_cast<double>(key))});
    return count.step() ? static_cast<int>(count.column(0).number()) : 0;
  }

  // The page, read when it is not held; the page used last goes to the front.
  Page& page_of(int number) {
    const auto held =
        std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.number == number; });
    if (held != pages_.end()) {
      pages_.splice(pages_.begin(), pages_, held);
      return pages_.front();
    }
    Page page{number, read_page(number)};
    pages_.push_front(std::move(page));
    if (pages_.size() > kPagesKept) pages_.pop_back();
    return pages_.front();
  }

  const Page* held(int number) const {
    for (const Page& p : pages_)
      if (p.number == number && !p.rows.empty()) return &p;
    return nullptr;
  }

  std::vector<Row> read_page(int number) {
    if (const Page* before = held(number - 1);
        before && before->rows.size() == static_cast<std::size_t>(kPageRows))
      return read("WHERE rowid > ? ORDER BY rowid LIMIT ?",
                  {Value(static_cast<double>(before->rows.back().key)), Value(kPageRows)}, false);
    if (const Page* after = held(number + 1))
      return read("WHERE rowid < ? ORDER BY rowid DESC LIMIT ?",
                  {Value(static_cast<double>(after->rows.front().key)), Value(kPageRows)}, true);
    return read("ORDER BY rowid LIMIT ? OFFSET ?", {Value(kPageRows), Value(number * kPageRows)}, false);
  }

  std::vector<Row> read(const std::string& rest, const std::vector<Value>& params, bool backwards) {
    Statement select(connection_, select_ + " " + rest);
    select.bind(params);
    std::vector<Row> rows;
    while (select.step()) {
      Row row{static_cast<std::int64_t>(select.column(0).number()), {}};
      row.values.reserve(def_.fields.size());
      for (std::size_t i = 0; i < def_.fields.size(); ++i)
        row.values.push_back(shown_as(select.column(static_cast<int>(i) + 1), def_.fields[i].type));
      rows.push_back(std::move(row));
    }
    if (backwards) std::reverse(rows.begin(), rows.end());
    return rows;
  }

  void forget_pages_from(int position) {
    pages_.remove_if([&](const Page& p) { return (p.number + 1) * kPageRows > position; });
  }

  std::shared_ptr<Connection> connection_;
  TableDef def_;
  std::shared_ptr<RowWriter> writer_;
  std::string select_;
  int count_ = 0;
  std::list<Page> pages_;
  Row gone_;
};

}  // namespace

std::unique_ptr<TablePages> open_table_pages(std::shared_ptr<Connection> connection, TableDef def,
                                             std::shared_ptr<RowWriter> writer) {
  return std::make_unique<SqliteTablePages>(std::move(connection), std::move(def), std::move(writer));
}

}  // namespace platform::sqlite
