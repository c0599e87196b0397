#pragma once
// The workbench's databases in the shape the steps use them: a database opened by its (Windows) path,
// table definitions with typed fields, recordsets over a table or a SELECT query in table order, fields
// by position or by name, Null, moving through the rows, and adding, editing and deleting rows.
//
// A database is an SQLite file kept under the name the system gives it (OXV.mdb, gcs_database.mdb), so
// existence tests and messages stay as they are. A client's own Access (Jet) file opens as well, read-only
// and by table name only (no queries); which of the two a file is, open_database tells from its content.
// Table and field names compare without regard to case.
// Every value reaches SQL as a bound parameter; table and field names are checked and quoted as
// identifiers, never pasted into a statement from a value.
//
// Errors are base::RuntimeError with the numbers the database engine has always used (see dberr).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

namespace dberr {
inline constexpr int kUpdateWithoutEdit = 3020;   // "Update or CancelUpdate without AddNew or Edit."
inline constexpr int kNoCurrentRecord = 3021;     // "No current record."
inline constexpr int kDuplicateKey = 3022;        // a unique index refused the row
inline constexpr int kFileNotFound = 3024;        // "Could not find file '...'."
inline constexpr int kReadOnly = 3027;            // "Cannot update.  Database or object is read-only."
inline constexpr int kFileInUse = 3045;           // opened exclusively elsewhere
inline constexpr int kTableNotFound = 3078;       // no such table or query
inline constexpr int kFieldTooSmall = 3163;       // a text longer than its field's size
inline constexpr int kRecordDeleted = 3167;       // the current row was deleted
inline constexpr int kDatabaseExists = 3204;      // "Database already exists."
inline constexpr int kItemNotFound = 3265;        // "Item not found in this collection."
inline constexpr int kSyntaxError = 3075;         // a statement the engine cannot run
inline constexpr int kUnrecognisedFormat = 3343;  // not a database this engine reads
inline constexpr int kNumericOverflow = 3349;     // a number too large for its field
inline constexpr int kConversionError = 3421;     // a value that does not fit its field's type
inline constexpr int kTableExists = 3010;         // "Table '...' already exists."
inline constexpr int kInvalidUseOfNull = 94;      // a Null read as a number or text
}  // namespace dberr

// A field's value: Null, a number, a text or a Boolean.
class Value {
 public:
  Value() = default;  // Null
  Value(double number) : v_(number) {}
  Value(int number) : v_(static_cast<double>(number)) {}
  Value(long number) : v_(static_cast<double>(number)) {}
  Value(long long number) : v_(static_cast<double>(number)) {}
  Value(const char* text) : v_(std::string(text)) {}
  Value(std::string text) : v_(std::move(text)) {}
  Value(std::string_view text) : v_(std::string(text)) {}
  Value(bool flag) : v_(flag) {}

  bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
  bool is_number() const { return std::holds_alternative<double>(v_); }
  bool is_text() const { return std::holds_alternative<std::string>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }

  // The value as a number: a text must be wholly a number (13 "Type mismatch" otherwise), a Boolean is
  // -1 or 0. Null raises 94 "Invalid use of Null".
  double number() const;
  // The value as text: numbers in their shortest form ("25.5", ".5"), Booleans "True"/"False".
  // Null raises 94.
  std::string text() const;
  // The value as text, Null as "".
  std::string text_or_empty() const { return is_null() ? std::string() : text(); }
  // The value as a Boolean: a number is true when not 0. Null raises 94.
  bool boolean() const;

  const std::variant<std::monostate, double, std::string, bool>& variant() const { return v_; }
  // Same kind and equal: numbers by value, texts exactly (case counts); Null equals Null.
  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  std::variant<std::monostate, double, std::string, bool> v_;
};

// Field types with the engine's numbers.
enum class FieldType {
  Boolean = 1,
  Byte = 2,
  Integer = 3,  // 16 bits
  Long = 4,     // 32 bits
  Currency = 5,
  Single = 6,
  Double = 7,
  Date = 8,  // held as a number in both storages: days since 30 December 1899, the time as the fraction;
             // a writer that shows a date prints it in the short date form
  Text = 10,
  Memo = 12,
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int size = 50;  // the most characters a Text field holds; ignored for other types
};

// The definition of one table: its name and its fields in order.
struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;

  // The position of a field by name, compared without regard to case; -1 when absent.
  int field_index(std::string_view field_name) const;
};

// A value made fit for a field of type `type`: numbers rounded half to even for the whole-number types
// and range-checked (3349), texts of numbers converted, other texts refused (3421), texts longer than
// `size` refused for Text fields (3163). Null stays Null.
Value coerce_to_field(const Value& value, const FieldDef& field);

// What a recordset needs of its database: writes by row key. A backend supplies one per recordset.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  virtual bool updatable() const = 0;
  // Stores a new row and answers its key.
  virtual std::int64_t insert_row(const std::vector<Value>& values) = 0;
  virtual void update_row(std::int64_t key, const std::vector<Value>& values) = 0;
  virtual void delete_row(std::int64_t key) = 0;
};

// One row of a recordset: its key in the table and its values in field order.
struct Row {
  std::int64_t key = 0;
  std::vector<Value> values;
};

// A recordset over a table (in table order) or a query (in the query's order). It holds the rows as
// they were when it opened, plus its own additions, edits and deletions, which go to the database at
// once. Reading or writing a field needs a current row (3021 otherwise).
class Recordset {
 public:
  Recordset(std::vector<FieldDef> fields, std::vector<Row> rows, std::shared_ptr<RowWriter> writer);

  const std::vector<FieldDef>& fields() const { return fields_; }
  int field_count() const { return static_cast<int>(fields_.size()); }
  // The position of a field by name without regard to case; 3265 when the name is unknown.
  int field_index(std::string_view name) const;

  // The current row's value, or the value being edited between add_new()/edit() and update().
  Value value(int index) const;
  Value value(std::string_view name) const { return value(field_index(name)); }
  // Sets a field of the row being added or edited (3020 without add_new() or edit()).
  void set_value(int index, const Value& value);
  void set_value(std::string_view name, const Value& value) { set_value(field_index(name), value); }

  void move_first();
  void move_last();
  // Makes the row at `position` (0 for the first) current; 3021 when there is none.
  void move_to(int position);
  void move_next();      // 3021 when already past the last row
  void move_previous();  // 3021 when already before the first row
  bool eof() const;      // past the last row (also true for an empty recordset)
  bool bof() const;      // before the first row (also true for an empty recordset)
  int record_count() const { return static_cast<int>(rows_.size()); }
  // The position of the current row, 0 for the first; -1 before the first, record_count() past the last.
  int absolute_position() const { return position_; }

  // Starts a new row with every field Null; update() appends it at the end. The current row stays.
  void add_new();
  // Starts editing the current row (3021 without one).
  void edit();
  // Stores the row being added or edited (3020 when neither runs).
  void update();
  void cancel_update();
  bool editing() const { return mode_ != Mode::None; }
  // Deletes the current row; it stays current but deleted (3167 on reading it) until a move.
  void delete_current();

 private:
  enum class Mode { None, Adding, Editing };
  const Row& current_row() const;
  int checked_index(int index) const;

  std::vector<FieldDef> fields_;
  std::vector<Row> rows_;
  std::shared_ptr<RowWriter> writer_;
  int position_ = 0;  // -1 before the first row, rows_.size() past the last
  bool current_deleted_ = false;
  Mode mode_ = Mode::None;
  std::vector<Value> buffer_;
};

// A table's rows for a window that shows a few of many: the count is asked of the database, and a
// row is read, with the page of rows around it, only when it is asked for; only the last few pages
// read are kept, so that what is held grows with the rows looked at, not with the table. Positions
// count from 0 in table order. A row is written by its key, wherever it was read from; a value is
// made fit for its field as Recordset::set_value does. Other programs' changes made after a page was
// read show once it is read again (refresh).
class TablePages {
 public:
  virtual ~TablePages() = default;
  virtual const std::vector<FieldDef>& fields() const = 0;
  virtual int row_count() const = 0;
  // The row at `position` (0 <= position < row_count()). A row another program deleted meanwhile
  // reads as Null values (key -1), and writing it raises 3167. The row is good until the next call.
  virtual const Row& row(int position) = 0;
  // Stores `values` as the row at `position`; the row keeps its place.
  virtual void update_row(int position, const std::vector<Value>& values) = 0;
  // Stores a row of Null values at the end; answers its position.
  virtual int append_row() = 0;
  virtual void delete_row(int position) = 0;
  // Forgets the pages read and asks the count again.
  virtual void refresh() = 0;
  // The position of the first row, other than the one at `except`, whose values in the fields at
  // `columns` pass `match` (given them in the order of `columns`); -1 when none does. Only those
  // fields are read, and no page is read or let go for it, so that a look for a key among many rows
  // leaves the rows shown as they were. A position past the rows skips none.
  using ValuesMatch = std::function<bool(const std::vector<Value>& values)>;
  virtual int find_row(const std::vector<int>& columns, const ValuesMatch& match, int except) = 0;
};

struct OpenOptions {
  bool read_only = false;
  bool exclusive = false;   // no other connection may open the file while this one is open
  int busy_timeout_ms = 0;  // how long to wait for a file another connection is writing
};

// An open database. The interface is the engine's, so that another storage (such as real Access files)
// can stand behind it.
class Database {
 public:
  virtual ~Database() = default;

  // The path the database was opened with.
  virtual const std::string& name() const = 0;
  virtual bool read_only() const = 0;

  // Table names in the order they were created.
  virtual std::vector<std::string> table_names() const = 0;
  virtual bool table_exists(std::string_view table) const = 0;
  // A table's definition (3078 when the table does not exist).
  virtual TableDef table_def(std::string_view table) const = 0;
  // Creates a table (3010 when one of that name exists).
  virtual void create_table(const TableDef& def) = 0;
  virtual void delete_table(std::string_view table) = 0;
  // Appends a field at the end of a table; existing rows hold Null in it.
  virtual void append_field(std::string_view table, const FieldDef& field) = 0;
  // Renames field `index` of a table (3265 when there is no such field).
  virtual void rename_field(std::string_view table, int index, std::string_view new_name) = 0;

  // Opens a recordset over a table (its name) or over a SELECT statement, whose values come only
  // from `params` (bound to its "?" placeholders in order).
  virtual std::unique_ptr<Recordset> open_recordset(std::string_view source,
                                                    const std::vector<Value>& params = {}) = 0;
  // The rows of a table (its name) or of a SELECT statement for a window (TablePages): a page at a time
  // where the storage can; by default every row of open_recordset(source), held. 3078 when the
  // table does not exist.
  virtual std::unique_ptr<TablePages> open_table_pages(std::string_view source);
  // Runs one statement with bound parameters; answers the number of rows it changed.
  virtual long execute(std::string_view statement, const std::vector<Value>& params = {}) = 0;
};

// Opens the database at a Windows path (resolved through the drive map): 3024 when the file does not
// exist, 3343 when it is neither an SQLite file nor a readable Access file, 3045 when it is open
// exclusively elsewhere. An Access file always opens read-only: every write raises 3027, a SELECT 3075;
// the options concern SQLite files only.
std::unique_ptr<Database> open_database(std::string_view windows_path, OpenOptions options = {});
// The same for a host path (the companions' own databases).
std::unique_ptr<Database> open_database_file(const std::filesystem::path& host_path,
                                             OpenOptions options = {});
// Creates a new, empty database at a Windows path (3204 when the file exists; 76 when the folder does not).
std::unique_ptr<Database> create_database(std::string_view windows_path);
std::unique_ptr<Database> create_database_file(const std::filesystem::path& host_path);

// Checks a table or field name and quotes it for a statement: "Spar" -> "\"Spar\"". Brackets around
// the name ("[DH Collar]") are dropped first. An empty name or one with control characters or
// brackets inside is refused with 3265.
std::string quote_identifier(std::string_view name);

}  // namespace platform
