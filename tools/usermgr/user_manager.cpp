#include "usermgr/user_manager.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/companions/password_rule.h"
#include "platform/companions/sodium_text.h"
#include "platform/companions/user_name_rule.h"
#include "platform/companions/users_database.h"

namespace usermgr {
namespace {

using platform::Database;
namespace users = platform::users;

constexpr int kDone = 0, kFailed = 1, kMisused = 2;
constexpr int kDefaultTokenHours = 8;
constexpr std::size_t kGeneratedPasswordLength = 16;
// The generated passwords are twice as long as the password rule asks.
static_assert(kGeneratedPasswordLength >= platform::kShortestPassword);
constexpr int kDefaultErrorCount = 20;

constexpr const char* kUsage =
    "usage: oxv-usermgr [--db PATH] list | add NAME [--generate-password] | remove NAME | passwd NAME |\n"
    "                   token NAME [--hours N] | errors [COUNT]\n"
    "       oxv-usermgr ENCODED_NAME DATABASE_PATH\n"
    "Passwords are read from standard input (asked for on a terminal), never from the command line;\n"
    "they have at least 8 characters.\n";

constexpr int kLongestTokenHours = 24 * 366;

struct Command {
  std::string database_path;       // empty: the configured one
  std::vector<std::string> words;  // the command and its operands
  bool generate_password = false;
  int token_hours = kDefaultTokenHours;
};

// A command line that cannot be run as it is, with the sentence that says why.
struct Misuse {
  std::string why;
};

// A token's lifetime: a whole number of hours, at least one (a token that is dead at once, or one
// cut to a fraction, is no token the person asked for).
int token_hours(const std::string& text) {
  const auto hours = base::parse_number(text);
  if (!hours || *hours != static_cast<double>(static_cast<long long>(*hours)) || *hours < 1 ||
      *hours > kLongestTokenHours)
    throw Misuse{"The hours a token lasts are a whole number from 1 to " +
                 std::to_string(kLongestTokenHours) + ", not " + text + "."};
  return static_cast<int>(*hours);
}

std::optional<Command> parse(const std::vector<std::string>& args) {
  Command c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--db" && i + 1 < args.size()) {
      c.database_path = args[++i];
    } else if (a == "--generate-password") {
      c.generate_password = true;
    } else if (a == "--hours" && i + 1 < args.size()) {
      c.token_hours = token_hours(args[++i]);
    } else if (a.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      c.words.push_back(a);
    }
  }
  if (c.words.empty()) return std::nullopt;
  return c;
}

std::string generated_password() {
  static constexpr std::string_view kAlphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  platform::prepare_sodium();
  std::string password;
  for (std::size_t i = 0; i < kGeneratedPasswordLength; ++i) {
    password += kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kAlphabet.size()))];
  }
  return password;
}

// A new password, asked for twice, or nothing when it is missing, too short or the two differ.
std::optional<std::string> new_password(const PasswordSource& source, std::ostream& err) {
  const auto first = source("New password: ");
  if (const auto fault = platform::password_fault(first.value_or(""))) {
    err << *fault << "\n";
    return std::nullopt;
  }
  if (const auto again = source("Repeat the password: "); again && *again != *first) {
    err << "The passwords differ.\n";
    return std::nullopt;
  }
  return first;
}

void list(Database& db, std::ostream& out) {
  for (const auto& user : users::list_users(db))
    out << user.id << "\t" << platform::shown_user_name(user.name) << "\n";
}

int add(Database& db, const Command& c, const PasswordSource& source, std::ostream& out, std::ostream& err) {
  const std::string& name = c.words[1];
  // Told before a password is asked for: a name that cannot be added is no reason to type one.
  if (const auto refusal = users::new_user_refusal(db, name)) {
    err << *refusal << "\n";
    return kFailed;
  }
  const auto password = c.generate_password ? std::optional(generated_password()) : new_password(source, err);
  if (!password) return kFailed;
  const auto id = users::add_user(db, name, platform::host_utility().Encode(*password));
  out << "Added user " << name << " with id " << id << ".\n";
  if (c.generate_password) out << "Password for " << name << " (shown once): " << *password << "\n";
  return kDone;
}

int set_password(Database& db, const std::string& name, const PasswordSource& source, std::ostream& out,
                 std::ostream& err) {
  const auto password = new_password(source, err);
  if (!password) return kFailed;
  if (!users::set_password(db, name, platform::host_utility().Encode(*password))) {
    err << "There is no user " << name << ".\n";
    return kFailed;
  }
  out << "The password of " << name << " is set.\n";
  return kDone;
}

void show_errors(Database& db, int count, std::ostream& out) {
  const auto entries = users::read_error_log(db);
  const std::size_t first = entries.size() > static_cast<std::size_t>(count) ? entries.size() - count : 0;
  for (std::size_t i = first; i < entries.size(); ++i) {
    const auto& e = entries[i];
    out << e.logged_at << "  error " << e.error_number << "  user " << e.user_id << "  " << e.computer_name
        << "  " << e.unit_name << " line " << e.line_number << ": " << e.description << "  [" << e.context
        << "]\n";
  }
}

// As the workbench starts it: the encoded name of the user who asked, and the database.
void started_by(Database& db, const std::string& encoded_name, std::ostream& out) {
  auto& host = platform::host_utility();
  for (const auto& user : users::list_users(db)) {
    if (host.Encode(user.name) == encoded_name || host.Encode(base::to_upper(user.name)) == encoded_name) {
      out << "Started by " << platform::shown_user_name(user.name) << ".\n";
    }
  }
  out << "Users:\n";
  list(db, out);
  out << kUsage;
}

// Runs the command; `database` is set to the path of the database it opens, for what is told when
// that fails.
int dispatch(const Command& c, const PasswordSource& password, std::ostream& out, std::ostream& err,
             std::string& database) {
  const auto& w = c.words;
  const std::string verb = w[0];
  auto open_at = [&](const std::string& path) {
    database = path;
    return users::open_users_database(path);
  };
  auto open = [&] {
    return open_at(c.database_path.empty() ? platform::host_utility().Common_GetDatabasePath()
                                           : c.database_path);
  };
  if (verb == "list" && w.size() == 1) {
    list(*open(), out);
  } else if (verb == "add" && w.size() == 2) {
    return add(*open(), c, password, out, err);
  } else if (verb == "remove" && w.size() == 2) {
    if (!users::remove_user(*open(), w[1])) {
      err << "There is no user " << w[1] << ".\n";
      return kFailed;
    }
    out << "Removed user " << w[1] << ".\n";
  } else if (verb == "passwd" && w.size() == 2) {
    return set_password(*open(), w[1], password, out, err);
  } else if (verb == "token" && w.size() == 2) {
    out << users::issue_token(*open(), w[1], std::chrono::hours(c.token_hours)) << "\n";
  } else if (verb == "errors" && w.size() <= 2) {
    const auto count = w.size() == 2 ? base::parse_number(w[1]) : std::optional<double>(kDefaultErrorCount);
    if (!count || *count < 0) return kMisused;
    show_errors(*open(), static_cast<int>(*count), out);
  } else if (w.size() == 2) {
    // The workbench names a database that exists; any other pair of words (a mistyped command) must not
    // leave a new, empty users database behind under the second word.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(w[1], ec)) {
      err << "There is no users database " << w[1] << ".\n";
      return kMisused;
    }
    started_by(*open_at(w[1]), w[0], out);
  } else {
    return kMisused;
  }
  return kDone;
}

// A failure of the database library, as a sentence that names the database and what to do; nothing
// for the errors this program and the users database raise with sentences of their own.
std::optional<std::string> database_trouble(const base::RuntimeError& e, const std::string& database) {
  const std::string the_database = "The users database " + database;
  switch (e.number()) {
    case platform::dberr::kFileInUse:
      return the_database + " is in use by another program: try again in a moment.";
    case platform::dberr::kUnrecognisedFormat:
      return the_database + " is not a users database, or it is damaged: name the right file with --db.";
    case platform::dberr::kReadOnly:
      return the_database + " cannot be written by you: run the user manager as its owner.";
    case platform::dberr::kFileNotFound:
      return the_database + " cannot be opened: check that its folder exists and that you may read it.";
    case platform::dberr::kSyntaxError:
      return the_database + " could not be used (the database library reported: " + e.description() +
             "). Check that its disk has room and that the file is whole.";
    default:
      return std::nullopt;
  }
}

}  // namespace

int run(const std::vector<std::string>& args, const PasswordSource& password, std::ostream& out,
        std::ostream& err) {
  int status = kMisused;
  std::string database;  // the one the command opened
  try {
    if (const auto command = parse(args)) status = dispatch(*command, password, out, err, database);
  } catch (const Misuse& misuse) {
    err << misuse.why << "\n" << kUsage;
    return kMisused;
  } catch (const base::RuntimeError& e) {
    err << database_trouble(e, database).value_or(e.description()) << "\n";
    return kFailed;
  } catch (const std::filesystem::filesystem_error& e) {
    err << "The users database " << database << " cannot be made: " << e.path1().string()
        << " cannot be made (" << e.code().message() << ").\n";
    return kFailed;
  } catch (const std::exception& e) {
    err << "The user manager stopped: " << e.what() << "\n";
    return kFailed;
  }
  if (status == kMisused) err << kUsage;
  return status;
}

}  // namespace usermgr
