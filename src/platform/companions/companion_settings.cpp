#include <sodium.h>

#include <cstdlib>

#include "base/user_folders.h"
#include "platform/companions.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path environment_path(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}


CompanionSettings& current() {
  static CompanionSettings settings = default_companion_settings();
  return settings;
}

}  // namespace

CompanionSettings default_companion_settings() {
  CompanionSettings s;
  s.database_path = environment_path("OXV_USERS_DB");
  if (s.database_path.empty()) s.database_path = base::user_data_folder() / "users.db";
  s.instances_dir = environment_path("OXV_INSTANCES_DIR");
  if (s.instances_dir.empty()) {
    const fs::path runtime = environment_path("XDG_RUNTIME_DIR");
    s.instances_dir = (runtime.empty() ? base::user_data_folder() : runtime / "oxv") / "instances";
  }
  s.password_ops_limit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  s.password_mem_limit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  return s;
}

const CompanionSettings& companion_settings() {
  return current();
}

void set_companion_settings(CompanionSettings settings) {
  current() = std::move(settings);
}

}  // namespace platform
