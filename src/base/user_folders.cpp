#include "base/user_folders.h"

#include <cstdlib>
#include <string>

#include "base/errors.h"

namespace base {

namespace {

std::filesystem::path from_environment(const char* own, const char* below_home) {
  if (const char* value = std::getenv(own); value && *value) return std::filesystem::path(value) / "oxv";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / below_home / "oxv";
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
