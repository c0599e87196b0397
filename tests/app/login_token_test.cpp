// The workbench started as a user starts it, logged in by a token: a token in the environment never
// shows in the process's command line, is gone from its environment while it runs, and logs in only
// once; a token as the command line's one argument logs in the same way, and the environment's wins.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/companions.h"
#include "platform/companions/users_database.h"
#include "support/temp_companions.h"
#include "support/temp_drives.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What was seen of a run of the program.
struct ProgramRun {
  int exit_code = -1;
  bool token_in_command_line = false;
  bool token_left_in_environment = true;  // false once a look found it gone while the program ran
  bool main_window_shown = false;
};

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramLogin : public ::testing::Test {
 protected:
  testing_support::TempDrives drives;
  testing_support::TempCompanions companions;
  fs::path shot = companions.root() / "main.png";

  void SetUp() override {
    // The installation's defaults name the project folder the main window opens.
    drives.write("C:\\Program Files\\OXV\\defaults.txt", "c:\\\r\nc:\\proj\r\n");
    drives.make_dir("C:\\proj");
  }

  // The program's environment: this test's, with the drive map, the companions' files, a screenshot
  // of the main window (the program ends once it is taken) and the token.
  std::vector<std::string> environment(const std::string& token) const {
    const std::pair<std::string, std::string> own[] = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"OXV_DRIVES", drives.root().string()},
        {"OXV_USERS_DB", companions.database_path()},
        {"OXV_INSTANCES_DIR", (companions.root() / "instances").string()},
        {"OXV_SETTINGS_DIR", (companions.root() / "settings").string()},
        {"OXV_SCREENSHOT", shot.string()},
        {platform::kLoginTokenVariable, token},
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const auto& [name, value] : own) replaced = replaced || entry.starts_with(name + "=");
      if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : own) env.push_back(name + "=" + value);
    return env;
  }

  // Starts the program with `token` in the environment and `arguments` on its command line, and
  // watches /proc/PID while it runs.
  ProgramRun start_program(const std::string& token, std::vector<std::string> arguments = {}) const {
    std::filesystem::remove(shot);
    std::filesystem::remove(shot.string() + ".messages");
    auto env = environment(token);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = OXV_PROGRAM;
    std::vector<char*> argv{program.data()};
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProgramRun run;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    const fs::path proc = "/proc/" + std::to_string(pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      // A zombie's files read empty: only a look at the running program counts.
      const std::string command_line = file_text(proc / "cmdline");
      const std::string environment = file_text(proc / "environ");
      if (command_line.find(token) != std::string::npos) run.token_in_command_line = true;
      if (!environment.empty() && environment.find(token) == std::string::npos)
        run.token_left_in_environment = false;
      if (std::chrono::steady_clock::now() > deadline) ::kill(pid, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.main_window_shown = fs::exists(shot);
    return run;
  }
};

TEST_F(ProgramLogin, ATokenFromTheEnvironmentLogsInOnceAndStaysOutOfSight) {
  auto db = platform::users::open_users_database(companions.database_path());
  ASSERT_GT(platform::users::add_user(*db, "GEO", platform::host_utility().Encode("pw")), 0);
  const std::string token = platform::users::issue_token(*db, "GEO", std::chrono::hours(1));

  const ProgramRun first = start_program(token);
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_TRUE(first.main_window_shown) << "the token logged the user in";
  EXPECT_FALSE(first.token_in_command_line);
  EXPECT_FALSE(first.token_left_in_environment) << "the program takes the token out of its environment";

  const ProgramRun second = start_program(token);
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_FALSE(second.main_window_shown) << "a token logs in once: the program ends without a window";
  EXPECT_NE(file_text(shot.string() + ".messages").find("The login token was not accepted"),
            std::string::npos)
      << "and says why before it ends";
}

TEST_F(ProgramLogin, ATokenAsTheOneArgumentLogsInOnceAndTheEnvironmentsIsPreferred) {
  auto db = platform::users::open_users_database(companions.database_path());
  ASSERT_GT(platform::users::add_user(*db, "GEO", platform::host_utility().Encode("pw")), 0);
  const std::string token = platform::users::issue_token(*db, "GEO", std::chrono::hours(1));

  const ProgramRun first = start_program("", {token});
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_TRUE(first.main_window_shown) << "the argument logged the user in";
  EXPECT_FALSE(start_program("", {token}).main_window_shown) << "and was spent by it";

  // Both given: the environment's token logs in; the argument is not tried.
  const std::string in_environment = platform::users::issue_token(*db, "GEO", std::chrono::hours(1));
  const std::string as_argument = platform::users::issue_token(*db, "GEO", std::chrono::hours(1));
  EXPECT_TRUE(start_program(in_environment, {as_argument}).main_window_shown);
  EXPECT_FALSE(start_program(in_environment, {}).main_window_shown) << "the environment's token was spent";
  EXPECT_TRUE(start_program("", {as_argument}).main_window_shown) << "the argument's was not";

  EXPECT_EQ(start_program("", {"one", "two"}).exit_code, 2) << "more than one argument is refused";
}

}  // namespace
