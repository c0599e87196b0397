#include <sodium.h>

#include <cstdlib>
#include <optional>

#include "base/errors.h"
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
  // Without a folder of this user's (HOME unset) a path that needs one stays empty, for
  // settled_path() to tell why when it is used: a program given its paths otherwise (a database
  // named on its command line) works all the same.
  std::optional<fs::path> own;
  try {
    own = base::user_data_folder();
  } catch (const base::RuntimeError&) {
  }
  s.database_path = environment_path("OXV_USERS_DB");
  if (s.database_path.empty() && own) s.database_path = *own / "users.db";
  s.instances_dir = environment_path("OXV_INSTANCES_DIR");
  if (s.instances_dir.empty()) {
    const fs::path runtime = environment_path("XDG_RUNTIME_DIR");
    if (!runtime.empty())
      s.instances_dir = runtime / "oxv" / "instances";
    else if (own)
      s.instances_dir = *own / "instances";
  }
  s.password_ops_limit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  s.password_mem_limit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  return s;
}

const fs::path& settled_path(const fs::path& path) {
  if (path.empty()) {
    base::user_data_folder();  // raises why there is no folder of this user's
    base::raise_error(base::err::kPathNotFound,
                      "The environment changed while the program ran: start it again.");
  }
  return path;
}

const CompanionSettings& companion_settings() {
  return current();
}

void set_companion_settings(CompanionSettings settings) {
  current() = std::move(settings);
}

}  // namespace platform
