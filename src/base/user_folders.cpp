#include "base/user_folders.h"

#include <cstdlib>
#include <string>

#include "base/errors.h"

namespace base {

namespace {

std::filesystem::path from_environment(const char* own, const char* below_home) {
  // A relative folder would be taken from wherever the program was started: one in the variable of
  // its own is passed over (as the variables' convention says), one in HOME is refused.
  if (const char* value = std::getenv(own); value && *value && std::filesystem::path(value).is_absolute())
    return std::filesystem::path(value) / "oxv";
  if (const char* home = std::getenv("HOME"); home && *home) {
    if (!std::filesystem::path(home).is_absolute())
      raise_error(err::kPathNotFound,
                  std::string("HOME is not a full path (") + home +
                      "): the workbench's data would go wherever the program is started. "
                      "Set HOME to the full path of your home folder and start the program "
                      "again.");
    return std::filesystem::path(home) / below_home / "oxv";
  }
  raise_error(err::kPathNotFound, std::string("Neither ") + own +
                                      " nor HOME is set: there is no folder of this user's own for the "
                                      "workbench's data. Set HOME and start the program again.");
}

}  // namespace

std::filesystem::path user_data_folder() {
  return from_environment("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path user_config_folder() {
  return from_environment("XDG_CONFIG_HOME", ".config");
}

}  // namespace base
