#pragma once
// Thin ownership of an SQLite connection and its prepared statements, with the engine's error numbers.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database.h"

namespace platform::sqlite {

class Connection {
 public:
  Connection(const std::filesystem::path& file, bool read_only, bool create);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }
  // Before a statement that changes the file: refused (3027) while the project the file lies in is
  // not this program's to change (base/project_gate.h), and (75) while a link stands at the name of
  // the file or of its journals, which the engine would write through. Asked once a transaction:
  // the transaction holds the file and its journal until it ends.
  void before_change();
  // After each step: a transaction ended lets nothing through unasked.
  void after_step();
  // Raises the runtime error that matches the connection's last SQLite error. A failure of the file
  // itself (a full disk, a file-size limit, a read or write the system refused, a damaged file) is told
  // in words naming the file: "The database /x/users.db cannot be written: the disk is full (...)".
  [[noreturn]] void fail(int code) const;

 private:
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool change_allowed_ = false;  // the write transaction under way was let through
};

class Statement {
 public:
  Statement(std::shared_ptr<Connection> connection, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds the values to the "?" placeholders in order; a count that does not match raises 3075.
  void bind(const std::vector<Value>& values);
  // Steps once: true while a row is available.
  bool step();
  int column_count() const;
  std::string column_name(int column) const;
  // The declared type of the column's origin, empty for an expression.
  std::string column_decltype(int column) const;
  Value column(int column) const;

 private:
  std::shared_ptr<Connection> connection_;
  sqlite3_stmt* stmt_ = nullptr;
};

// What stands as a link at the name of the database `file` or of the journals the engine makes
// beside it ("OXV.mdb-journal is a link"); "" when none does. A file with another name as well (a
// hard link) counts as a link where the engine would write through it: its journals always, the
// database itself when `writing`.
std::string link_among(const std::filesystem::path& file, bool writing);

// The declared type a field type is stored under, and back; an unknown declaration is read by its
// SQLite affinity.
std::string declared_type(const FieldDef& field);
FieldDef field_from_declaration(std::string name, std::string_view declaration);
// A stored value as the field type shows it: Booleans from numbers, texts from numbers.
Value shown_as(const Value& stored, FieldType type);

}  // namespace platform::sqlite
