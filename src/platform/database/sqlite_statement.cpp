#include "platform/database/sqlite_statement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/lock_holders.h"
#include "base/made_mode.h"
#include "base/project_gate.h"
#include "base/shown_path.h"
#include "base/text_rules.h"
#include "base/walked_names.h"
#include "platform/database/guarded_vfs.h"

namespace platform::sqlite {
namespace {

struct TypeName {
  FieldType type;
  const char* declaration;
};
// Declarations chosen so that SQLite's affinity agrees with the field type.
constexpr TypeName kTypeNames[] = {
    {FieldType::Boolean, "BOOLEAN"}, {FieldType::Byte, "BYTE"},         {FieldType::Integer, "SMALLINT"},
    {FieldType::Long, "INTEGER"},    {FieldType::Currency, "CURRENCY"}, {FieldType::Single, "SINGLE"},
    {FieldType::Double, "DOUBLE"},   {FieldType::Date, "DATETIME"},     {FieldType::Memo, "LONGTEXT"},
};

int error_number(int code) {
  switch (code & 0xFF) {
    case SQLITE_CONSTRAINT:
      return dberr::kDuplicateKey;
    case SQLITE_READONLY:
      return dberr::kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return dberr::kFileInUse;
    case SQLITE_NOTADB:
      return dberr::kUnrecognisedFormat;
    case SQLITE_CANTOPEN:
      return dberr::kFileNotFound;
    default:
      return dberr::kSyntaxError;
  }
}

// What befell the file, in words, for the failures of the file itself; "" for the others (a statement,
// a constraint, a lock), whose own words are told.
std::string file_failure(int code, int system_error) {
  switch (code & 0xFF) {
    case SQLITE_FULL:
      return "cannot be written: " + base::failure_reason(system_error != 0 ? system_error : ENOSPC);
    case SQLITE_IOERR:
      return "cannot be read or written: " +
             (system_error != 0 ? base::failure_reason(system_error) : std::string("the disk refused it"));
    case SQLITE_CORRUPT:
      return "is damaged: its content is not that of a whole database";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "may not be used: " +
             (system_error != 0 ? base::failure_reason(system_error) : std::string("access is denied"));
    default:
      return {};
  }
}

// The names the engine writes beside a database: its rollback journal and, in WAL mode, the log and
// its index.
constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// Whether what stands at `name` in `folder` is a link the engine would follow: a symbolic link, or a
// file with another name as well when `counting_names`.
bool is_link(const base::PlacedFile& folder, const std::string& name, bool counting_names) {
  struct stat status {};
  if (::fstatat(folder.folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISLNK(status.st_mode) || (counting_names && S_ISREG(status.st_mode) && status.st_nlink > 1);
}

// What stands at the name and what the person can do, for a link the engine is not let through:
// "OXV.mdb is a link to /home/ana/copy.mdb, and a database is never used through a link (its changes
// would be written in the file the link leads to): put the database itself at OXV.mdb in the link's
// place"; for a journal's, that the engine makes its own; "... a link to /x/OXV.mdb, which does not
// exist" for one that leads nowhere, which is no missing database. A file of two names is a link too.
std::string link_words(const std::filesystem::path& link) {
  const auto name = link.filename().string();
  const bool journal = std::any_of(std::begin(kJournalSuffixes), std::end(kJournalSuffixes),
                                   [&](const char* suffix) { return name.ends_with(suffix); });
  std::error_code ec;
  const auto target = std::filesystem::read_symlink(link, ec);
  if (ec)
    return name +
           " has a second name (a hard link), and a database is never used through one: its changes "
           "would reach the other name too; put a copy of it in its place";
  // Where it leads, as a reader's walk would go there.
  if (base::status_at(target.is_absolute() ? target : link.parent_path() / target).error == ENOENT)
    return name + " is a link to " + target.string() + ", which does not exist";
  if (journal)
    return name + " is a link to " + target.string() +
           ", and the engine's journal is never written through a link: remove the link, and the engine "
           "makes its own journal";
  return name + " is a link to " + target.string() +
         ", and a database is never used through a link (its changes would be written in the file the link "
         "leads to): put the database itself at " +
         name + " in the link's place";
}

[[noreturn]] void raise_link(const std::filesystem::path& file, const std::string& what,
                             const std::string& link) {
  base::raise_error(base::err::kPathFileAccessError,
                    "The database " + file.string() + " " + what + ": " + link + ".");
}

// Raises the refusal of a file the engine was to open (guarded_vfs.h), if one was refused.
void raise_refused(const std::filesystem::path& file) {
  if (const auto why = take_refusal(); !why.empty())
    base::raise_error(base::err::kPathFileAccessError,
                      "The database " + base::shown_path(file) + " cannot be used: " + why + ".");
}

// Who holds the database the engine found busy, as far as this computer can tell: "a reader holds the
// database (sqlite3, process 4711, of otto)", "another program is changing the database (...)".
std::string holders_of_database(const std::filesystem::path& file) {
  std::vector<base::LockHolder> holders;
  if (const auto reached = base::status_at(file); reached.reached())
    holders = base::record_lock_holders(reached.status);
  std::erase_if(holders, [](const base::LockHolder& h) { return h.process == ::getpid(); });
  if (holders.empty()) return "another program holds the database";
  const bool writing = std::any_of(holders.begin(), holders.end(), [](const auto& h) { return h.writing; });
  std::string named;
  for (const auto& h : holders) {
    if (h.writing != writing) continue;
    if (!named.empty()) named += "; ";
    named += (h.program.empty() ? "a program" : h.program) + ", process " + std::to_string(h.process);
    if (const auto user = base::user_of_process(h.process); !user.empty()) named += ", of " + user;
  }
  return (writing ? "another program is changing the database (" : "a reader holds the database (") + named +
         ")";
}

}  // namespace

std::string link_among(const std::filesystem::path& file, bool writing) {
  // Looked at in their folder as the walk of every name reaches it; a folder it does not reach is
  // refused as the engine opens the file.
  const base::PlacedFile placed(file, false);
  if (!placed.reached()) return {};
  if (is_link(placed, placed.name(), writing)) return link_words(file);
  for (const char* suffix : kJournalSuffixes) {
    auto journal = file;
    journal += suffix;
    if (is_link(placed, placed.name() + suffix, true)) return link_words(journal);
  }
  return {};
}

Connection::Connection(const std::filesystem::path& file, bool read_only, bool create) : file_(file) {
  int flags = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (create) flags |= SQLITE_OPEN_CREATE;
  // Never through a link: one at the database's name or at a journal's could lead the engine to read
  // and write another user's file.
  if (const auto link = link_among(file, false); !link.empty()) raise_link(file, "cannot be used", link);
  const bool made = create && base::name_status_at(file).error == ENOENT;
  // Given as it is named: the engine's opens walk it name by name (guarded_vfs.h).
  const auto& path = file;
  take_refusal();
  const int rc =
      sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, guarded_vfs());
  // SQLite makes a new database 0644 whatever the umask: it is made as every file is (made_mode.h).
  if (rc == SQLITE_OK && made) {
    const base::PlacedFile placed(path);
    if (placed.reached()) ::fchmodat(placed.folder(), placed.name().c_str(), base::made_mode(), 0);
  }
  if (rc == SQLITE_CANTOPEN_SYMLINK) {
    sqlite3_close(db_);
    db_ = nullptr;
    raise_link(file, "cannot be used", link_words(file));
  }
  if (rc != SQLITE_OK) {
    // The system's reason when the file itself could not be opened, else the engine's.
    const int system_error = db_ ? sqlite3_system_errno(db_) : 0;
    const std::string message = !db_                ? "out of memory"
                                : system_error != 0 ? base::failure_reason(system_error)
                                                    : sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    raise_refused(file);
    base::raise_error(error_number(rc), "Could not use '" + file.string() + "': " + message + ".");
  }
  sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() {
  sqlite3_close(db_);
}

void Connection::before_change() {
  // A write transaction let through holds the file and its journal until it ends.
  if (change_allowed_ && sqlite3_txn_state(db_, nullptr) == SQLITE_TXN_WRITE) return;
  if (const auto why = base::project_write_refusal(file_); !why.empty())
    base::raise_error(dberr::kReadOnly, file_.filename().string() + " was not changed: " + why + ".");
  if (const auto link = link_among(file_, true); !link.empty()) raise_link(file_, "cannot be written", link);
  change_allowed_ = true;
}

void Connection::after_step() {
  if (sqlite3_txn_state(db_, nullptr) != SQLITE_TXN_WRITE) change_allowed_ = false;
}

void Connection::fail(int code) const {
  raise_refused(file_);
  if ((code & 0xFF) == SQLITE_BUSY)
    base::raise_error(dberr::kFileInUse, file_.filename().string() + " cannot be used now: " +
                                             holders_of_database(file_) + "; try again once it has let go.");
  if ((code & 0xFF) == SQLITE_CONSTRAINT) {
    base::raise_error(dberr::kDuplicateKey,
                      "The changes you requested to the table were not successful because they would create "
                      "duplicate values in the index, primary key, or relationship.");
  }
  if ((code & 0xFF) == SQLITE_READONLY) {
    // A database another member of the team made, that only they may write, is told as theirs.
    if (const auto why = base::read_only_reason(file_); why.starts_with("made by"))
      base::raise_error(dberr::kReadOnly,
                        "Cannot update.  The database " + file_.filename().string() + " was " + why + ".");
    base::raise_error(dberr::kReadOnly, "Cannot update.  Database or object is read-only.");
  }
  if (const auto what = file_failure(code, sqlite3_system_errno(db_)); !what.empty())
    base::raise_error(error_number(code), "The database " + file_.string() + " " + what + ".");
  base::raise_error(error_number(code), sqlite3_errmsg(db_));
}

Statement::Statement(std::shared_ptr<Connection> connection, std::string_view sql)
    : connection_(std::move(connection)) {
  // Reading the schema may open the database's journal.
  take_refusal();
  const int rc =
      sqlite3_prepare_v2(connection_->handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) connection_->fail(rc);
  if (!stmt_) base::raise_error(dberr::kSyntaxError, "The statement is empty.");
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

void Statement::bind(const std::vector<Value>& values) {
  if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(stmt_)) {
    base::raise_error(dberr::kSyntaxError, "The statement expects " +
                                               std::to_string(sqlite3_bind_parameter_count(stmt_)) +
                                               " parameters, " + std::to_string(values.size()) + " given.");
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    const Value& v = values[i];
    int rc = SQLITE_OK;
    if (v.is_null()) {
      rc = sqlite3_bind_null(stmt_, slot);
    } else if (v.is_bool()) {
      rc = sqlite3_bind_int(stmt_, slot, v.boolean() ? -1 : 0);
    } else if (v.is_number()) {
      const double n = v.number();
      if (std::trunc(n) == n && std::fabs(n) < 9.0e15) {
        rc = sqlite3_bind_int64(stmt_, slot, static_cast<sqlite3_int64>(n));
      } else {
        rc = sqlite3_bind_double(stmt_, slot, n);
      }
    } else {
      const std::string text = v.text();
      rc = sqlite3_bind_text(stmt_, slot, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) connection_->fail(rc);
  }
}

bool Statement::step() {
  if (!sqlite3_stmt_readonly(stmt_)) connection_->before_change();
  take_refusal();
  const int rc = sqlite3_step(stmt_);
  connection_->after_step();
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_->fail(rc);
}

int Statement::column_count() const {
  return sqlite3_column_count(stmt_);
}

std::string Statement::column_name(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? name : "";
}

std::string Statement::column_decltype(int column) const {
  const char* type = sqlite3_column_decltype(stmt_, column);
  return type ? type : "";
}

Value Statement::column(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return Value();
    case SQLITE_INTEGER:
      return Value(static_cast<double>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(stmt_, column));
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
      return Value(
          std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))));
    }
  }
}

std::string declared_type(const FieldDef& field) {
  if (field.type == FieldType::Text) return "VARCHAR(" + std::to_string(field.size) + ")";
  for (const auto& t : kTypeNames) {
    if (t.type == field.type) return t.declaration;
  }
  return "DOUBLE";
}

FieldDef field_from_declaration(std::string name, std::string_view declaration) {
  FieldDef field{std::move(name), FieldType::Double, 0};
  const std::string upper = base::to_upper(base::trim(declaration));
  if (upper.rfind("VARCHAR(", 0) == 0) {
    // A size that is no whole number of the int range (VARCHAR(99999999999), VARCHAR(1e400)) comes
    // from a table this program did not make: its texts are read without a size, as a Memo field.
    const auto close = upper.find(')', 8);
    const auto inner =
        base::trim(upper.substr(8, close == std::string::npos ? std::string::npos : close - 8));
    int size = 0;
    const auto [end, error] = std::from_chars(inner.data(), inner.data() + inner.size(), size);
    const bool sized =
        !inner.empty() && error == std::errc() && end == inner.data() + inner.size() && size >= 0;
    field.type = sized ? FieldType::Text : FieldType::Memo;
    field.size = sized ? size : 0;
    return field;
  }
  for (const auto& t : kTypeNames) {
    if (upper == t.declaration) {
      field.type = t.type;
      return field;
    }
  }
  // A table this program did not create: read by SQLite's affinity rules.
  if (upper.find("INT") != std::string::npos) {
    field.type = FieldType::Long;
  } else if (upper.find("CHAR") != std::string::npos || upper.find("CLOB") != std::string::npos ||
             upper.find("TEXT") != std::string::npos || upper.empty()) {
    field.type = FieldType::Memo;
  }
  return field;
}

Value shown_as(const Value& stored, FieldType type) {
  if (stored.is_null()) return stored;
  switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
      return stored.is_text() ? stored : Value(stored.text());
    case FieldType::Boolean:
      return stored.is_number() ? Value(stored.number() != 0) : stored;
    default: {
      if (!stored.is_text()) return stored;
      const auto number = base::parse_number(stored.text());
      return number ? Value(*number) : stored;
    }
  }
}

}  // namespace platform::sqlite
