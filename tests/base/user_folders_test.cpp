// This user's folders come from the environment alone: without the variables that name them the
// answer is an error that says so, never a folder others share.
#include "base/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace {

// Sets or unsets environment variables for one test and puts them back.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UserFolders, ComeFromTheOwnVariableElseHomeElseAreRefused) {
  struct Case {
    const char* own;   // XDG_DATA_HOME / XDG_CONFIG_HOME
    const char* home;  // HOME
    const char* data;  // the data folder, nullptr when refused
    const char* config;
  };
  const Case cases[] = {
      {"/x/data", "/home/geo", "/x/data/oxv", "/x/data/oxv"},
      {nullptr, "/home/geo", "/home/geo/.local/share/oxv", "/home/geo/.config/oxv"},
      {"", "/home/geo", "/home/geo/.local/share/oxv", "/home/geo/.config/oxv"},
      {nullptr, nullptr, nullptr, nullptr},
      {nullptr, "", nullptr, nullptr},
      // A relative folder would be the one the program happens to start in.
      {nullptr, "geo", nullptr, nullptr},
      {"data", "/home/geo", "/home/geo/.local/share/oxv", "/home/geo/.config/oxv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("own=") + (c.own ? c.own : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    Environment env;
    env.set("XDG_DATA_HOME", c.own);
    env.set("XDG_CONFIG_HOME", c.own);
    env.set("HOME", c.home);
    for (const bool data : {true, false}) {
      const char* expected = data ? c.data : c.config;
      try {
        const auto folder = data ? base::user_data_folder() : base::user_config_folder();
        EXPECT_NE(expected, nullptr) << folder;
        if (expected) {
          EXPECT_EQ(folder, expected);
        }
      } catch (const base::RuntimeError& e) {
        EXPECT_EQ(expected, nullptr);
        EXPECT_EQ(e.number(), base::err::kPathNotFound);
        const std::string relative =
            "HOME is not a full path (geo): the workbench's data would go wherever the program is started. "
            "Set HOME "
            "to the full path of your home folder and start the program again.";
        const std::string unset =
            std::string("Neither ") + (data ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME") +
            " nor HOME is set: there is no folder of this user's own for the workbench's "
            "data. Set HOME and start the program again.";
        EXPECT_EQ(e.description(), c.home && *c.home ? relative : unset);
      }
    }
  }
}

}  // namespace
