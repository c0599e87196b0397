#pragma once
// The shell's tests run headless in a temporary drive map with an installation (c.def, defaults.txt)
// and a project folder C:\proj, and with companion components that answer from tables: a host
// utility that encodes by a visible rule and says which processes run, a login service with a few
// users and tokens, and an SQL executor that records what it is sent. Programs started and documents
// opened are recorded, and the settings store lives in the temporary folder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/desktop.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace shell_test {

class FakeHost : public platform::HostUtility {
 public:
  std::string Encode(std::string_view text) override { return "encoded:" + std::string(text); }
  std::string Common_GetComputerName() override { return "WS-07"; }
  std::string Common_GetDatabasePath() override { return "users.db"; }
  bool ProcessRunning(std::string_view executable, int count) override {
    asked.push_back(std::string(executable) + "/" + std::to_string(count));
    return base::iequals(executable, "OXV.exe") ? other_instance : datamine_running;
  }
  bool other_instance = false;
  bool datamine_running = true;
  std::vector<std::string> asked;
};

class FakeLogin : public platform::LoginService {
 public:
  std::int32_t Login(std::string_view user, std::string_view encoded, std::string_view) override {
    logins.push_back(std::string(user) + "/" + std::string(encoded));
    auto it = users.find(base::to_upper(user));
    return it != users.end() && "encoded:" + it->second.first == encoded ? it->second.second : 0;
  }
  std::int32_t TokenLogin(std::string_view token, std::string_view) override {
    auto it = tokens.find(std::string(token));
    return it == tokens.end() ? 0 : it->second;
  }
  std::string UserName(std::int32_t id, std::string_view) override {
    for (const auto& [name, user] : users)
      if (user.second == id) return base::to_lower(name);  // as registered, in any case
    return {};
  }
  // By upper-case name: password and id.
  std::map<std::string, std::pair<std::string, std::int32_t>> users{{"GEO", {"secret", 7}},
                                                                    {"EVE", {"eve's", 9}}};
  std::map<std::string, std::int32_t> tokens{{"tok-geo", 7}, {"tok-bad", 0}};
  std::vector<std::string> logins;
};

class FakeSql : public platform::SqlExecutor {
 public:
  bool Execute(std::string_view statement, const std::vector<platform::Value>& params,
               std::string_view) override {
    statements.push_back(std::string(statement));
    bound = params;
    return answer;
  }
  bool answer = true;
  std::vector<std::string> statements;
  std::vector<platform::Value> bound;
};

class ShellTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    reset_shared_state();
    desktop::set_settings_dir((drives.root() / "settings").string());
    desktop::set_program_starter([this](const std::vector<std::string>& command, desktop::WindowStyle) {
      started.push_back(command);
      return true;
    });
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    drives.write("C:\\Program Files\\OXV\\c.def", "5\r\n");
    drives.write("C:\\Program Files\\OXV\\defaults.txt", "c:\\\r\nc:\\proj\r\n");
    drives.make_dir("C:\\proj");
  }
  void TearDown() override {
    desktop::set_settings_dir({});
    desktop::set_program_starter(nullptr);
    desktop::set_document_opener(nullptr);
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
  std::shared_ptr<FakeSql> sql = std::make_shared<FakeSql>();
  platform::ScopedCompanion<platform::HostUtility> host_guard{host};
  platform::ScopedCompanion<platform::LoginService> login_guard{login};
  platform::ScopedCompanion<platform::SqlExecutor> sql_guard{sql};
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> opened;
};

}  // namespace shell_test
