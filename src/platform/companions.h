#pragma once
// The four companion components installed beside the program: the host utility, the login service,
// the SQL executor and the error-log writer. Callers reach each through the process-wide provider
// (host_utility(), login_service(), ...); tests swap any of them with ScopedCompanion.
//
// The users and the error log live in one SQLite database at the configured path. Passwords are
// never stored: Encode is one-way, and the users table keeps only a salted slow hash of the encoded
// password. Login tokens are stored hashed, expire, log in once and are revoked by a new password.
// No password or token is logged or shown.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database.h"

namespace platform {

// Where the companions keep their data and how hard the password hash works.
struct CompanionSettings {
  std::filesystem::path database_path;  // the users-and-log database
  std::filesystem::path instances_dir;  // one locked file per running instance of this program
  unsigned long long password_ops_limit = 0;
  std::size_t password_mem_limit = 0;
};
// From the environment: OXV_USERS_DB (else $XDG_DATA_HOME/oxv/users.db, else ~/.local/share/oxv/users.db),
// OXV_INSTANCES_DIR (else $XDG_RUNTIME_DIR/oxv/instances, else next to the users database); the
// password hash at the interactive limits.
// A path the environment cannot give (neither its variable nor HOME is set) is left empty.
CompanionSettings default_companion_settings();
// `path`, one of the settings' paths; raises why there is none (HOME unset) when it is empty.
const std::filesystem::path& settled_path(const std::filesystem::path& path);
const CompanionSettings& companion_settings();
void set_companion_settings(CompanionSettings settings);

class HostUtility {
 public:
  virtual ~HostUtility() = default;
  // The one-way encoded form of a text (a password, or a user name for the user manager's command line).
  virtual std::string Encode(std::string_view text) = 0;
  virtual std::string Common_GetComputerName() = 0;
  // The path of the users-and-log database.
  virtual std::string Common_GetDatabasePath() = 0;
  // True when at least `count` processes of that executable name run: "OXV.exe" counts the running
  // instances of this program, a name given to provide_process() answers from its provider, any other
  // name is looked up in the process table (without its ".exe", case ignored).
  virtual bool ProcessRunning(std::string_view executable, int count) = 0;
};

class LoginService {
 public:
  virtual ~LoginService() = default;
  // The user's id when the encoded password is the user's, else 0. The name compares without regard to case.
  virtual std::int32_t Login(std::string_view user_name, std::string_view encoded_password,
                             std::string_view database_path) = 0;
  // The id of the user a valid, unexpired token was issued to, else 0. The token is spent by the login.
  virtual std::int32_t TokenLogin(std::string_view token, std::string_view database_path) = 0;
  // The name of the user with that id, as it was registered; empty when there is no such user. A
  // token names no user, so the program asks for the name of the id a token login gave.
  virtual std::string UserName(std::int32_t user_id, std::string_view database_path) = 0;
};

// The environment variable that carries a login token to the workbench. A command line is readable by
// every user of the computer (ps, /proc/PID/cmdline); a process's environment only by its own user.
inline constexpr const char* kLoginTokenVariable = "OXV_LOGIN_TOKEN";
// The login token this process was started with, taken out of its environment (the text overwritten
// and the variable removed) so that neither a later look at the process nor a program it starts sees
// it. Empty when there is none. Call it once, first thing, before any thread or child process starts.
std::string take_login_token();

class SqlExecutor {
 public:
  virtual ~SqlExecutor() = default;
  // Runs one statement against the users database, its values bound to the "?" placeholders; true on success.
  virtual bool Execute(std::string_view statement, const std::vector<Value>& params,
                       std::string_view database_path) = 0;
};

// One error entry, as written and as read back.
struct ErrorLogEntry {
  std::string logged_at;  // "2026-12-31 09:05:03"
  int error_number = 0;
  std::string context;
  int user_id = 0;
  std::string unit_name;
  std::string description;
  int line_number = 0;
  std::string computer_name;
  std::string database_path;
};

class ErrorLogWriter {
 public:
  virtual ~ErrorLogWriter() = default;
  // Records one entry (with the database path it names; the configured one when that is empty) and tells
  // the person at the screen through a notice (dialogs::notice); true when the entry is stored. The
  // notice tells `told` in place of the description when it is given: the log keeps the package's
  // words for whoever looks into the program, the person reads them in theirs.
  bool Write(int error_number, std::string_view context, int user_id, std::string_view unit_name,
             std::string_view description, int line_number, std::string_view computer_name,
             std::string_view database_path, std::string_view told = {});

 protected:
  // Stores the entry Write() made of its arguments.
  virtual bool Store(const ErrorLogEntry& entry) = 0;
};

// The notice the error-log writer shows the person for an entry: which unit stopped, in which step when the
// context names one, and why.
std::string stopped_notice_text(const ErrorLogEntry& entry, std::string_view told = {});

// The components in use. Each is the standard one until replaced.
HostUtility& host_utility();
LoginService& login_service();
SqlExecutor& sql_executor();
ErrorLogWriter& error_log_writer();

// Replaces a component and answers the one it replaced; nullptr puts the standard one back.
std::shared_ptr<HostUtility> install_companion(std::shared_ptr<HostUtility> component);
std::shared_ptr<LoginService> install_companion(std::shared_ptr<LoginService> component);
std::shared_ptr<SqlExecutor> install_companion(std::shared_ptr<SqlExecutor> component);
std::shared_ptr<ErrorLogWriter> install_companion(std::shared_ptr<ErrorLogWriter> component);

// Puts a component (or a test double derived from one) in place for the life of the guard, then the
// previous one back.
template <class Component>
class ScopedCompanion {
 public:
  explicit ScopedCompanion(std::shared_ptr<Component> component)
      : component_(component), previous_(install_companion(component)) {}
  ~ScopedCompanion() { install_companion(previous_); }
  ScopedCompanion(const ScopedCompanion&) = delete;
  ScopedCompanion& operator=(const ScopedCompanion&) = delete;
  Component& operator*() const { return *component_; }
  Component* operator->() const { return component_.get(); }

 private:
  std::shared_ptr<Component> component_;
  decltype(install_companion(std::shared_ptr<Component>())) previous_;
};

// Lets a part of this program answer for a process the host utility is asked about (the Datamine
// stand-in answers for "DatamineStudio.exe"). An empty function withdraws the answer.
void provide_process(std::string executable, std::function<bool()> running);

// Marks this process as a running instance of the program ("OXV.exe") for as long as it lives.
class InstanceRegistration {
 public:
  InstanceRegistration();
  ~InstanceRegistration();
  InstanceRegistration(const InstanceRegistration&) = delete;
  InstanceRegistration& operator=(const InstanceRegistration&) = delete;

 private:
  int fd_ = -1;
  std::filesystem::path file_;
};
// How many instances are registered and still running.
int running_instances();

// The form a password takes in the users table: a salted slow hash of the encoded password. The
// password change stores its new password through this, exactly as the user manager does.
std::string stored_password(std::string_view encoded_password);

}  // namespace platform
