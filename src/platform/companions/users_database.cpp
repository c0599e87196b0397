#include "platform/companions/users_database.h"

#include <sodium.h>

#include <cstdio>

#include "base/clock.h"
#include "base/errors.h"
#include "platform/companions/sodium_text.h"
#include "platform/companions/user_name_rule.h"
#include "platform/companions/users_database_place.h"

namespace platform::users {
namespace {

constexpr std::int32_t kLargestUserId = 32767;  // the program holds user ids in 16 bits

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS Users (userId INTEGER PRIMARY KEY AUTOINCREMENT, "
    "userName TEXT NOT NULL COLLATE NOCASE UNIQUE, password TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS Tokens (tokenHash TEXT PRIMARY KEY, userId INTEGER NOT NULL, "
    "expiresAt INTEGER NOT NULL)",
    // A new password revokes the user's tokens, by whichever path it is set (the user manager, or the
    // workbench's password change through the SQL executor): a token handed out under the old password
    // must not outlive it.
    "CREATE TRIGGER IF NOT EXISTS TokensRevokedByPasswordChange AFTER UPDATE OF password ON Users "
    "BEGIN DELETE FROM Tokens WHERE userId = NEW.userId; END",
    "CREATE TABLE IF NOT EXISTS ErrorLog (entryId INTEGER PRIMARY KEY AUTOINCREMENT, loggedAt TEXT NOT NULL, "
    "errorNumber INTEGER, context TEXT, userId INTEGER, unitName TEXT, description TEXT, lineNumber INTEGER, "
    "computerName TEXT, databasePath TEXT)",
};

long long seconds_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string timestamp(const base::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::int32_t id_of(const Value& value) {
  return static_cast<std::int32_t>(value.number());
}

// The user of that name (its case ignored), as the database spells it; empty when there is none.
std::string stored_name(Database& db, std::string_view name) {
  auto user = db.open_recordset("SELECT userName FROM Users WHERE userName = ?", {Value(name)});
  return user->eof() ? std::string() : user->value(0).text();
}

std::string name_taken(const std::string& stored) {
  return "There is already a user " + shown_user_name(stored) +
         " (names are the same whatever their case): choose another name, or remove that user first.";
}

}  // namespace

std::unique_ptr<Database> open_users_database(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) create_private_database_file(path);
  // Checked as opened, then opened by the engine through the path of the file checked (its links
  // followed), in folders nobody else may change: the file the engine opened must still be that one.
  const auto checked = open_private_database_file(path);
  run_database_check_hook(checked->real());
  auto db = open_database_file(checked->real(), {.busy_timeout_ms = 2000});
  if (!checked->same_as(checked->real())) refuse_replaced_database(path);
  for (const char* statement : kSchema) db->execute(statement);
  return db;
}

std::optional<std::string> new_user_refusal(Database& db, std::string_view name) {
  if (auto fault = user_name_fault(name)) return fault;
  if (const auto taken = stored_name(db, name); !taken.empty()) return name_taken(taken);
  // A name a person cannot tell from a user's in a listing would let one pass for the other.
  const std::string read = name_as_read(name);
  for (const UserEntry& user : list_users(db)) {
    if (name_as_read(user.name) == read)
      return "The name reads as that of the user " + shown_user_name(user.name) +
             " (the same letters to the eye, whatever their case, width, marks or script): choose a name "
             "that "
             "reads differently.";
  }
  return std::nullopt;
}

std::int32_t add_user(Database& db, std::string_view name, std::string_view encoded_password) {
  if (auto fault = user_name_fault(name)) base::raise_error(base::err::kInvalidProcedureCall, *fault);
  // The name holds the rule: what is left to refuse it is a user who has it.
  if (auto taken = new_user_refusal(db, name)) base::raise_error(dberr::kDuplicateKey, *taken);
  // Ids are never reused: the next one follows the highest ever handed out, even when that user is gone.
  auto highest = db.open_recordset(
      "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'Users'), 0), "
      "coalesce((SELECT max(userId) FROM Users), 0))");
  if (highest->value(0).number() >= kLargestUserId) {
    base::raise_error(base::err::kOverflow, "The users database holds the largest number of users.");
  }
  try {
    db.execute("INSERT INTO Users (userName, password) VALUES (?, ?)",
               {Value(name), Value(stored_password(encoded_password))});
  } catch (const base::RuntimeError& e) {
    // Added by another program since the look above.
    if (e.number() == dberr::kDuplicateKey)
      base::raise_error(dberr::kDuplicateKey, name_taken(stored_name(db, name)));
    throw;
  }
  return id_of(db.open_recordset("SELECT userId FROM Users WHERE userName = ?", {Value(name)})->value(0));
}

bool remove_user(Database& db, std::string_view name) {
  auto user = db.open_recordset("SELECT userId FROM Users WHERE userName = ?", {Value(name)});
  if (user->eof()) return false;
  db.execute("DELETE FROM Tokens WHERE userId = ?", {user->value(0)});
  db.execute("DELETE FROM Users WHERE userId = ?", {user->value(0)});
  return true;
}

std::vector<UserEntry> list_users(Database& db) {
  std::vector<UserEntry> users;
  for (auto rs = db.open_recordset("SELECT userId, userName FROM Users ORDER BY userId"); !rs->eof();
       rs->move_next()) {
    users.push_back({id_of(rs->value(0)), rs->value(1).text()});
  }
  return users;
}

std::string user_name(Database& db, std::int32_t id) {
  auto user = db.open_recordset("SELECT userName FROM Users WHERE userId = ?", {Value(static_cast<int>(id))});
  return user->eof() ? std::string() : user->value(0).text();
}

bool set_password(Database& db, std::string_view name, std::string_view encoded_password) {
  return db.execute("UPDATE Users SET password = ? WHERE userName = ?",
                    {Value(stored_password(encoded_password)), Value(name)}) > 0;
}

std::string issue_token(Database& db, std::string_view name, std::chrono::seconds lifetime) {
  auto user = db.open_recordset("SELECT userId FROM Users WHERE userName = ?", {Value(name)});
  if (user->eof()) base::raise_error(dberr::kItemNotFound, "There is no user '" + std::string(name) + "'.");
  prepare_sodium();
  unsigned char secret[32];
  randombytes_buf(secret, sizeof secret);
  const std::string token = hex_text(secret, sizeof secret);
  sodium_memzero(secret, sizeof secret);
  db.execute("INSERT INTO Tokens (tokenHash, userId, expiresAt) VALUES (?, ?, ?)",
             {Value(token_hash(token)), user->value(0), Value(seconds_now() + lifetime.count())});
  return token;
}

std::int32_t user_for_password(Database& db, std::string_view name, std::string_view encoded_password) {
  auto user = db.open_recordset("SELECT userId, password FROM Users WHERE userName = ?", {Value(name)});
  if (user->eof()) return 0;
  const std::string hash = user->value(1).text();
  const bool match =
      crypto_pwhash_str_verify(hash.c_str(), encoded_password.data(), encoded_password.size()) == 0;
  return match ? id_of(user->value(0)) : 0;
}

std::int32_t user_for_token(Database& db, std::string_view token) {
  db.execute("DELETE FROM Tokens WHERE expiresAt <= ?", {Value(seconds_now())});
  const Value hash(token_hash(token));
  auto found = db.open_recordset(
      "SELECT Users.userId FROM Tokens JOIN Users ON Users.userId = Tokens.userId WHERE tokenHash = ?",
      {hash});
  if (found->eof()) return 0;
  const std::int32_t user = id_of(found->value(0));
  // A token logs in once: the login spends it, so a token seen later (in a log, a listing, an old
  // environment) opens nothing. Two logins racing for one token: only the one whose delete took it wins.
  if (db.execute("DELETE FROM Tokens WHERE tokenHash = ?", {hash}) != 1) return 0;
  return user;
}

void append_error(Database& db, const ErrorLogEntry& e) {
  db.execute(
      "INSERT INTO ErrorLog (loggedAt, errorNumber, context, userId, unitName, description, lineNumber, "
      "computerName, databasePath) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {Value(e.logged_at.empty() ? timestamp(base::now()) : e.logged_at), Value(e.error_number),
       Value(e.context), Value(e.user_id), Value(e.unit_name), Value(e.description), Value(e.line_number),
       Value(e.computer_name), Value(e.database_path)});
}

std::vector<ErrorLogEntry> read_error_log(Database& db) {
  std::vector<ErrorLogEntry> entries;
  auto rs = db.open_recordset(
      "SELECT loggedAt, errorNumber, context, userId, unitName, description, lineNumber, computerName, "
      "databasePath FROM ErrorLog ORDER BY entryId");
  for (; !rs->eof(); rs->move_next()) {
    entries.push_back({rs->value(0).text_or_empty(), static_cast<int>(rs->value(1).number()),
                       rs->value(2).text_or_empty(), static_cast<int>(rs->value(3).number()),
                       rs->value(4).text_or_empty(), rs->value(5).text_or_empty(),
                       static_cast<int>(rs->value(6).number()), rs->value(7).text_or_empty(),
                       rs->value(8).text_or_empty()});
  }
  return entries;
}

}  // namespace platform::users
