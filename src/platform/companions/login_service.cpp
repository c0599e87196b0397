#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/companions/standard_companions.h"
#include "platform/companions/users_database.h"

namespace platform {
namespace {

class StandardLoginService : public LoginService {
 public:
  std::int32_t Login(std::string_view user_name, std::string_view encoded_password,
                     std::string_view database_path) override {
    auto db = users_database_at(database_path);
    return users::user_for_password(*db, user_name, encoded_password);
  }

  std::int32_t TokenLogin(std::string_view token, std::string_view database_path) override {
    const std::string trimmed = base::trim(token);
    if (trimmed.empty()) return 0;
    auto db = users_database_at(database_path);
    return users::user_for_token(*db, trimmed);
  }

  std::string UserName(std::int32_t user_id, std::string_view database_path) override {
    auto db = users_database_at(database_path);
    return users::user_name(*db, user_id);
  }
};

}  // namespace

std::unique_ptr<Database> users_database_at(std::string_view database_path) {
  const std::filesystem::path path = database_path.empty() ? settled_path(companion_settings().database_path)
                                                           : std::filesystem::path(database_path);
  try {
    return users::open_users_database(path);
  } catch (const base::RuntimeError& e) {
    base::raise_error(base::err::kAutomationError, "The users database cannot be opened: " + e.description());
  } catch (const std::filesystem::filesystem_error& e) {
    base::raise_error(base::err::kAutomationError,
                      std::string("The users database cannot be opened: ") + e.what());
  }
}

std::shared_ptr<LoginService> standard_login_service() {
  return std::make_shared<StandardLoginService>();
}

}  // namespace platform
