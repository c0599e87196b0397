#pragma once
// The users-and-log database of the companion components: users with their password hashes, login
// tokens (hashed, with an expiry, good for one login, revoked by a new password) and the error log.
// The login service, the error-log writer and the user manager program work through these functions.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/companions.h"
#include "platform/database.h"

namespace platform::users {

// Opens the database, creating it (readable by its owner only) and its tables when absent. A database
// another user could change or put in its place is refused (70), with how to mend it
// (users_database_place.h).
std::unique_ptr<Database> open_users_database(const std::filesystem::path& path);

struct UserEntry {
  std::int32_t id = 0;
  std::string name;
};

// Why no user of that name can be added: the name breaks the rule (user_name_rule.h), a user has it
// already (case ignored), or it reads as a user's name (name_as_read), that user named; nothing when
// one can.
std::optional<std::string> new_user_refusal(Database& db, std::string_view name);
// Adds a user with the password hash of `encoded_password`; answers the new id (1 to 32767, as the
// program keeps ids in 16 bits). 3022 when the name is taken (case ignored), saying by whom; 5 for a
// name the rule refuses (user_name_rule.h), saying why.
std::int32_t add_user(Database& db, std::string_view name, std::string_view encoded_password);
// False when there is no such user. The user's tokens go with it.
bool remove_user(Database& db, std::string_view name);
std::vector<UserEntry> list_users(Database& db);
// The name of the user with that id; empty when there is none.
std::string user_name(Database& db, std::int32_t id);
// False when there is no such user. The user's tokens are revoked.
bool set_password(Database& db, std::string_view name, std::string_view encoded_password);
// A new login token for the user, valid for `lifetime`; only its hash is stored. 3265 for an unknown user.
std::string issue_token(Database& db, std::string_view name, std::chrono::seconds lifetime);

// The user's id when the encoded password matches, else 0.
std::int32_t user_for_password(Database& db, std::string_view name, std::string_view encoded_password);
// The id of the user a valid, unexpired token belongs to, else 0. The token is spent: a second login
// with it answers 0. Expired tokens are removed.
std::int32_t user_for_token(Database& db, std::string_view token);

void append_error(Database& db, const ErrorLogEntry& entry);
std::vector<ErrorLogEntry> read_error_log(Database& db);

}  // namespace platform::users

namespace platform {
// The users database a component is handed: `database_path`, or the configured one when it is empty.
// A database that cannot be opened raises the automation error (440) with the reason.
std::unique_ptr<Database> users_database_at(std::string_view database_path);
}  // namespace platform
