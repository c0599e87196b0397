// Start-up: one table of cases over c.def, the command-line token and a second instance.
#include <gtest/gtest.h>

#include <optional>

#include "base/drives.h"
#include "base/errors.h"
#include "shell/frm_main.h"
#include "shell/m_main_p074.h"
#include "shell/startform.h"
#include "shell_fixture.h"

namespace {

using shell_test::ShellTest;

struct StartCase {
  const char* name;
  std::optional<std::string> cdef;  // nothing: no c.def
  std::string command_line;
  bool second_instance;
  // Expected:
  bool main_shown;
  std::int16_t site_profile;
  std::int16_t domain_type;
  bool datamine_offered;
};

class StartUp : public ShellTest {};

TEST_F(StartUp, FollowsCdefTheTokenAndTheInstanceCheck) {
  const StartCase cases[] = {
      {"c.def missing", std::nullopt, "tok-geo", false, true, 5, 1, false},
      {"c.def 0", "0\r\n", "tok-geo", false, true, 5, 1, true},
      {"c.def negative", "-3\r\n", "tok-geo", false, true, 5, 1, true},
      {"c.def 6 without domtype.txt", "6\r\n", "tok-geo", false, true, 6, 1, true},
      {"c.def 7", "7, anything after\r\n", "tok-geo", false, true, 7, 1, true},
      {"c.def not a number", "five\r\n", "tok-geo", false, true, 5, 1, false},
      {"token rejected", "5\r\n", "tok-bad", false, false, 5, 1, false},
      {"token unknown", "5\r\n", "made-up", false, false, 5, 1, false},
      {"second instance", "5\r\n", "tok-geo", true, false, 5, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    reset_shared_state();
    base::set_drives_root(drives.root());
    if (c.cdef)
      drives.write("C:\\Program Files\\OXV\\c.def", *c.cdef);
    else
      std::filesystem::remove(base::resolve("C:\\Program Files\\OXV\\c.def"));
    drives.write(kDatamineExecutable, "");
    host->other_instance = c.second_instance;
    host->datamine_running = false;
    const auto messages_before = driver.message_texts().size();
    if (c.second_instance) driver.expect_message(kAlreadyRunning);
    // A token that logs nobody in is told before the program ends.
    const bool token_refused = !c.second_instance && !c.main_shown;
    if (token_refused) driver.expect_message(kLoginTokenRefused);
    if (c.datamine_offered) driver.expect_message(kStartDatamineQuestion, dialogs::vbNo);

    m_main_p074(c.command_line);

    auto& main = forms::instance<frmMain>();
    EXPECT_EQ(main.visible(), c.main_shown);
    EXPECT_FALSE(forms::instance<startform>().loaded()) << "the splash closes on every path";
    EXPECT_EQ(forms::program_ended(), !c.main_shown);
    EXPECT_EQ(g_site_profile, c.site_profile);
    const auto shown = driver.message_texts().size() - messages_before;
    EXPECT_EQ(shown, (c.second_instance || token_refused ? 1u : 0u) + (c.datamine_offered ? 1u : 0u));
    if (c.second_instance) {
      EXPECT_EQ(g_logged_in, kFalse);
    }
    if (!c.main_shown) continue;
    EXPECT_EQ(g_user_id, 7);
    EXPECT_EQ(g_user_name, "GEO") << "a token login names the user, in upper case";
    EXPECT_EQ(g_domain_type, c.domain_type);
    EXPECT_TRUE(base::iequals(base::cur_dir(), "C:\\proj")) << "the project directory is current";
  }
}

TEST_F(StartUp, SiteProfile6TakesTheProjectsDomainTypeAndTicksStackedPerimeters) {
  drives.write("C:\\Program Files\\OXV\\c.def", "6\r\n");
  drives.write("C:\\proj\\domtype.txt", " 2\r\n");
  m_main_p074("tok-geo");
  auto& main = forms::instance<frmMain>();
  EXPECT_EQ(g_domain_type, 2);
  EXPECT_EQ(main.Label11.caption(), " 2");
  EXPECT_TRUE(main.menu_item("mnusp").checked());
  EXPECT_FALSE(main.menu_item("mnudomper").checked());
}

TEST_F(StartUp, OffersDatamineOnlyWhenInstalledAndNotRunning) {
  // Running (the stand-in answers for it): no question.
  m_main_p074("tok-geo");
  EXPECT_TRUE(driver.message_texts().empty());

  forms::reset_runtime();
  host->datamine_running = false;
  drives.write(kDatamineExecutable, "");
  driver.expect_message(kStartDatamineQuestion, dialogs::vbYes);
  driver.expect_message(kLoadingDatamine);
  m_main_p074("tok-geo");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], std::vector<std::string>{kDatamineExecutable});

  // Not installed at its fixed place: no question either.
  forms::reset_runtime();
  std::filesystem::remove(base::resolve(kDatamineExecutable));
  const auto messages_before = driver.message_texts().size();
  m_main_p074("tok-geo");
  EXPECT_EQ(driver.message_texts().size(), messages_before);
  EXPECT_TRUE(forms::instance<frmMain>().visible());
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(StartUp, MissingCompanionsAreReportedAndEndTheProgram) {
  class BrokenHost : public shell_test::FakeHost {
    std::string Common_GetDatabasePath() override { base::raise_error(440, "users database unreachable"); }
  };
  platform::ScopedCompanion<platform::HostUtility> broken{std::make_shared<BrokenHost>()};
  driver.expect_message(
      "Kovestra cannot start: the user and login components are not available (users database unreachable).");
  m_main_p074("tok-geo");
  EXPECT_TRUE(forms::program_ended());
}

}  // namespace
