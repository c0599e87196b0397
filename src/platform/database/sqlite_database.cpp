// The SQLite storage behind database.h: one SQLite file per database, rows kept in rowid order.
#include <sys/stat.h>

#include "base/drives.h"
#include "base/errors.h"
#include "base/project_gate.h"
#include "base/text_rules.h"
#include "base/walked_names.h"
#include "platform/database.h"
#include "platform/database/sqlite_statement.h"
#include "platform/database/sqlite_table_pages.h"
#include "platform/database/storages.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;

// Written into every database this program creates, so that its files can be told apart.
constexpr const char* kApplicationId = "PRAGMA application_id = 1330140749";

std::string joined_names(const std::vector<FieldDef>& fields) {
  std::string names;
  for (const auto& f : fields) names += (names.empty() ? "" : ", ") + quote_identifier(f.name);
  return names;
}

// Writes one table's rows by rowid.
class SqliteRowWriter : public RowWriter {
 public:
  SqliteRowWriter(std::shared_ptr<Connection> connection, std::string table, std::vector<FieldDef> fields,
                  bool read_only)
      : connection_(std::move(connection)),
        table_(quote_identifier(table)),
        fields_(std::move(fields)),
        read_only_(read_only) {}

  bool updatable() const override { return !read_only_; }

  std::int64_t insert_row(const std::vector<Value>& values) override {
    if (read_only_) raise_read_only();
    std::string placeholders;
    for (std::size_t i = 0; i < fields_.size(); ++i) placeholders += i ? ", ?" : "?";
    Statement insert(connection_, "INSERT INTO " + table_ + " (" + joined_names(fields_) + ") VALUES (" +
                                      placeholders + ")");
    insert.bind(values);
    insert.step();
    return sqlite3_last_insert_rowid(connection_->handle());
  }

  void update_row(std::int64_t key, const std::vector<Value>& values) override {
    if (read_only_) raise_read_only();
    std::string assignments;
    for (const auto& f : fields_)
      assignments += (assignments.empty() ? "" : ", ") + quote_identifier(f.name) + " = ?";
    Statement update(connection_, "UPDATE " + table_ + " SET " + assignments + " WHERE rowid = ?");
    std::vector<Value> bound = values;
    bound.emplace_back(static_cast<long long>(key));
    update.bind(bound);
    update.step();
  }

  void delete_row(std::int64_t key) override {
    if (read_only_) raise_read_only();
    Statement remove(connection_, "DELETE FROM " + table_ + " WHERE rowid = ?");
    remove.bind({Value(static_cast<long long>(key))});
    remove.step();
  }

 private:
  std::shared_ptr<Connection> connection_;
  std::string table_;
  std::vector<FieldDef> fields_;
  bool read_only_;
};

class SqliteDatabase : public Database {
 public:
  SqliteDatabase(std::string name, std::shared_ptr<Connection> connection, bool read_only)
      : name_(std::move(name)), connection_(std::move(connection)), read_only_(read_only) {}

  const std::string& name() const override { return name_; }
  bool read_only() const override { return read_only_; }

  std::vector<std::string> table_names() const override {
    Statement list(
        connection_,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid");
    std::vector<std::string> names;
    while (list.step()) names.push_back(list.column(0).text());
    return names;
  }

  bool table_exists(std::string_view table) const override { return !stored_name(table).empty(); }

  TableDef table_def(std::string_view table) const override {
    TableDef def{existing_name(table), {}};
    Statement info(connection_, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    info.bind({Value(def.name)});
    while (info.step())
      def.fields.push_back(sqlite::field_from_declaration(info.column(0).text(), info.column(1).text()));
    return def;
  }

  void create_table(const TableDef& def) override {
    writable();
    if (table_exists(def.name)) {
      base::raise_error(dberr::kTableExists, "Table '" + def.name + "' already exists.");
    }
    std::string columns;
    for (const auto& f : def.fields) {
      columns += (columns.empty() ? "" : ", ") + quote_identifier(f.name) + " " + sqlite::declared_type(f);
    }
    run("CREATE TABLE " + quote_identifier(def.name) + " (" + columns + ")");
  }

  void delete_table(std::string_view table) override {
    writable();
    run("DROP TABLE " + quote_identifier(existing_name(table)));
  }

  void append_field(std::string_view table, const FieldDef& field) override {
    writable();
    run("ALTER TABLE " + quote_identifier(existing_name(table)) + " ADD COLUMN " +
        quote_identifier(field.name) + " " + sqlite::declared_type(field));
  }

  void rename_field(std::string_view table, int index, std::string_view new_name) override {
    writable();
    const TableDef def = table_def(table);
    if (index < 0 || index >= static_cast<int>(def.fields.size())) {
      base::raise_error(dberr::kItemNotFound, "Item not found in this collection.");
    }
    const std::string prefix = "ALTER TABLE " + quote_identifier(def.name) + " RENAME COLUMN ";
    std::string old_name = def.fields[static_cast<std::size_t>(index)].name;
    if (base::iequals(old_name, new_name)) {
      // SQLite sees a change of case only as no change: go through a passing name.
      const std::string passing = old_name + "_renaming";
      run(prefix + quote_identifier(old_name) + " TO " + quote_identifier(passing));
      old_name = passing;
    }
    run(prefix + quote_identifier(old_name) + " TO " + quote_identifier(new_name));
  }

  std::unique_ptr<Recordset> open_recordset(std::string_view source,
                                            const std::vector<Value>& params) override {
    if (is_select_statement(source)) return query_recordset(source, params);
    const TableDef def = table_def(source);
    Statement select(connection_, "SELECT rowid" + std::string(def.fields.empty() ? "" : ", ") +
                                      joined_names(def.fields) + " FROM " + quote_identifier(def.name) +
                                      " ORDER BY rowid");
    std::vector<Row> rows;
    while (select.step()) {
      Row row{static_cast<std::int64_t>(select.column(0).number()), {}};
      for (std::size_t i = 0; i < def.fields.size(); ++i) {
        row.values.push_back(sqlite::shown_as(select.column(static_cast<int>(i) + 1), def.fields[i].type));
      }
      rows.push_back(std::move(row));
    }
    auto writer = std::make_shared<SqliteRowWriter>(connection_, def.name, def.fields, read_only_);
    return std::make_unique<Recordset>(def.fields, std::move(rows), std::move(writer));
  }

  std::unique_ptr<TablePages> open_table_pages(std::string_view source) override {
    if (is_select_statement(source)) return Database::open_table_pages(source);
    TableDef def = table_def(source);
    auto writer = std::make_shared<SqliteRowWriter>(connection_, def.name, def.fields, read_only_);
    return sqlite::open_table_pages(connection_, std::move(def), std::move(writer));
  }

  long execute(std::string_view statement, const std::vector<Value>& params) override {
    Statement run_once(connection_, statement);
    run_once.bind(params);
    while (run_once.step()) {
    }
    return static_cast<long>(sqlite3_changes(connection_->handle()));
  }

 private:
  // The table's name as stored, found without regard to case; empty when there is none.
  std::string stored_name(std::string_view table) const {
    table = without_brackets(table);
    Statement find(connection_,
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    find.bind({Value(table)});
    return find.step() ? find.column(0).text() : std::string();
  }

  std::string existing_name(std::string_view table) const {
    std::string name = stored_name(table);
    if (name.empty()) raise_table_not_found(table);
    return name;
  }

  void writable() const {
    if (read_only_) raise_read_only();
  }

  void run(const std::string& sql) {
    Statement statement(connection_, sql);
    while (statement.step()) {
    }
  }

  // A query's rows, read-only: its fields are named by the query's columns.
  std::unique_ptr<Recordset> query_recordset(std::string_view sql, const std::vector<Value>& params) {
    Statement query(connection_, sql);
    query.bind(params);
    std::vector<FieldDef> fields;
    for (int c = 0; c < query.column_count(); ++c) {
      fields.push_back(sqlite::field_from_declaration(query.column_name(c), query.column_decltype(c)));
    }
    std::vector<Row> rows;
    while (query.step()) {
      Row row{static_cast<std::int64_t>(rows.size()), {}};
      for (std::size_t c = 0; c < fields.size(); ++c) {
        row.values.push_back(sqlite::shown_as(query.column(static_cast<int>(c)), fields[c].type));
      }
      rows.push_back(std::move(row));
    }
    auto writer = std::make_shared<SqliteRowWriter>(connection_, "query", fields, true);
    return std::make_unique<Recordset>(std::move(fields), std::move(rows), std::move(writer));
  }

  std::string name_;
  std::shared_ptr<Connection> connection_;
  bool read_only_;
};

std::unique_ptr<Database> create_host(const std::string& name, const fs::path& file) {
  // Whatever stands at the name, a link even to nothing, is never written through: the person learns
  // where it leads and that the database is made at the name once the link is gone.
  const auto at_name = base::name_status_at(file);
  if (at_name.reached() && S_ISLNK(at_name.status.st_mode)) {
    std::error_code ec;
    const auto link = file.filename().string();
    base::raise_error(base::err::kPathFileAccessError,
                      "The database " + name + " cannot be made: " + link + " is a link to " +
                          fs::read_symlink(file, ec).string() +
                          ", and a database is never made through a link (it would be made where the link "
                          "leads): remove the link, and the database is made at " +
                          link + ".");
  }
  if (at_name.reached()) base::raise_error(dberr::kDatabaseExists, "Database already exists.");
  if (const auto why = base::project_write_refusal(file); !why.empty())
    base::raise_error(dberr::kReadOnly, file.filename().string() + " was not made: " + why + ".");
  if (const auto folder = base::status_at(file.parent_path());
      !folder.reached() || !S_ISDIR(folder.status.st_mode)) {
    base::raise_error(base::err::kPathNotFound, "'" + name + "' isn't a valid path.");
  }
  auto connection = std::make_shared<Connection>(file, false, true);
  Statement(connection, kApplicationId).step();
  return std::make_unique<SqliteDatabase>(name, std::move(connection), false);
}

}  // namespace

std::unique_ptr<Database> open_sqlite_database(const std::string& name, const fs::path& file,
                                               OpenOptions options) {
  auto connection = std::make_shared<Connection>(file, options.read_only, false);
  sqlite3_busy_timeout(connection->handle(), options.busy_timeout_ms);
  if (options.exclusive) {
    Statement(connection, "PRAGMA locking_mode = EXCLUSIVE").step();
    Statement(connection, options.read_only ? "BEGIN" : "BEGIN EXCLUSIVE").step();
  }
  // Touching the schema tells at once whether the file is in use or damaged.
  Statement(connection, "SELECT count(*) FROM sqlite_master").step();
  if (options.exclusive) Statement(connection, "COMMIT").step();
  return std::make_unique<SqliteDatabase>(name, std::move(connection), options.read_only);
}

std::unique_ptr<Database> create_database(std::string_view windows_path) {
  return create_host(std::string(windows_path), base::resolve(windows_path));
}

std::unique_ptr<Database> create_database_file(const std::filesystem::path& host_path) {
  return create_host(host_path.string(), host_path);
}

}  // namespace platform
