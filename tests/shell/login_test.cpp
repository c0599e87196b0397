// The login form, log off and the password change, driven as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/drives.h"
#include "platform/companions/users_database.h"
#include "shell/frm_main.h"
#include "shell/frm_user_change_password.h"
#include "shell/frm_user_login.h"
#include "shell/m_main_p074.h"
#include "shell_fixture.h"
#include "support/temp_companions.h"

namespace {

using shell_test::ShellTest;
using ::testing::ElementsAre;

constexpr const char* kUserIdFile = "C:\\Program Files\\OXV\\UserID.txt";

class Login : public ShellTest {
 protected:
  // Script the login form: each attempt types a name and password and presses Login; then Cancel
  // unless an attempt succeeded.
  void script_login(std::vector<std::pair<std::string, std::string>> attempts) {
    driver.on_modal<frmUserLogin>([this, attempts](frmUserLogin& f) {
      prefilled = f.txtUsername.text();
      mine_setting = f.lblMineSetting.caption();
      for (const auto& [user, password] : attempts) {
        f.txtUsername.set_text(user);
        f.txtPassword.set_text(password);
        driver.click(f.btnLogin);
        if (!f.loaded()) return;
      }
      driver.click(f.btnCancel);
    });
  }
  std::string prefilled, mine_setting;
};

TEST_F(Login, AFormLoginRemembersTheUserInUpperCaseAndOpensTheProject) {
  drives.write(kUserIdFile, "EVE\r\n");
  script_login({{"geo", "secret"}});
  m_main_p074("");
  EXPECT_EQ(prefilled, "EVE");
  EXPECT_EQ(mine_setting, "Your mine setting is  5 with general settings");
  EXPECT_THAT(login->logins, ElementsAre("geo/encoded:secret")) << "the service gets the name as typed";
  EXPECT_EQ(g_user_name, "GEO");
  EXPECT_EQ(g_user_id, 7);
  EXPECT_EQ(drives.read(kUserIdFile), "GEO\r\n");
  EXPECT_TRUE(forms::instance<frmMain>().visible());
  EXPECT_TRUE(base::iequals(base::cur_dir(), "C:\\proj"));
}

TEST_F(Login, FailedAttemptsSayNothingAndCancelEndsTheProgram) {
  script_login({{"geo", "wrong"}, {"nobody", "x"}, {"GEO", "Secret"}});
  m_main_p074("");
  EXPECT_EQ(prefilled, "") << "without UserID.txt the name box starts empty";
  EXPECT_EQ(login->logins.size(), 3u);
  EXPECT_TRUE(driver.message_texts().empty());
  EXPECT_EQ(g_logged_in, kFalse);
  EXPECT_FALSE(forms::instance<frmMain>().loaded());
  EXPECT_TRUE(forms::program_ended());
  EXPECT_EQ(drives.read(kUserIdFile), "") << "no UserID.txt without a login";
}

TEST_F(Login, TheUserIdFileIsReadUpToItsFirstComma) {
  drives.write(kUserIdFile, "SMITH, J\r\n");
  script_login({{"geo", "secret"}});
  m_main_p074("");
  EXPECT_EQ(prefilled, "SMITH");
}

TEST_F(Login, TheMineSettingNamesTheSiteProfile) {
  const std::pair<int, const char*> cases[] = {
      {1, "Your mine setting is  1 for Morvath Brelvik Kestoria"},
      {2, "Your mine setting is  2 for Kelbrun Brelvik Kestoria"},
      {3, "Your mine setting is  3"},
      {6, "Your mine setting is  6 for Vantor Brelvik Varnesia"},
  };
  for (const auto& [profile, text] : cases) EXPECT_EQ(mine_setting_text(profile), text);
}

TEST_F(Login, LogOffLogsInAgainOrEndsTheProgram) {
  m_main_p074("tok-geo");
  auto& main = forms::instance<frmMain>();
  script_login({{"eve", "eve's"}});
  driver.click(main.menu_item("mnuLogOff"));
  EXPECT_EQ(g_user_name, "EVE");
  EXPECT_TRUE(main.visible());

  script_login({});
  driver.click(main.menu_item("mnuLogOff"));
  EXPECT_FALSE(main.loaded());
  EXPECT_TRUE(forms::program_ended());
}

class PasswordChange : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_user_name = "GEO";
    g_user_id = 7;
    g_logged_in = kTrue;
    forms::instance<frmMain>().show();
  }
  // Opens the form from the File menu, types the three entries, presses Ok, and closes the form with
  // Cancel when Ok left it open.
  void change(const std::string& current, const std::string& fresh, const std::string& confirm) {
    driver.on_modal<frmUserChangePassword>([=, this](frmUserChangePassword& f) {
      f.txtCurrentPassword.set_text(current);
      f.txtNewPassword.set_text(fresh);
      f.txtConfirmNewPassword.set_text(confirm);
      driver.click(f.btnOK);
      left_open = f.visible();
      if (left_open) {
        boxes = f.txtCurrentPassword.text() + "|" + f.txtNewPassword.text() + "|" +
                f.txtConfirmNewPassword.text();
        driver.click(f.btnCancel);
      }
    });
    driver.click(forms::instance<frmMain>().menu_item("mnuChangePassword"));
  }
  bool left_open = false;
  std::string boxes;
};

TEST_F(PasswordChange, RefusesWhatItMustAndStoresOnlyAHash) {
  struct Case {
    const char* name;
    const char* current;
    const char* fresh;
    const char* confirm;
    bool executor_answer;
    const char* message;
    bool left_open;
  };
  // The user manager's rule: at least 8 characters, so never empty; the password is not shown back.
  constexpr const char* kTooShort =
      "The box \"New Password\" of the Change Password form must hold a password of at least 8 characters. "
      "Your "
      "password has not been changed.";
  const Case cases[] = {
      {"too short", "secret", "ab", "ab", true, kTooShort, true},
      {"empty", "secret", "", "", true, kTooShort, true},
      {"seven characters", "secret", "n3wpass", "n3wpass", true, kTooShort, true},
      {"new entries differ", "secret", "n3w pass", "N3w pass", true, kPasswordsDoNotMatch, true},
      {"wrong current password", "guess", "n3w pass", "n3w pass", true, kCurrentPasswordNotValid, true},
      {"update refused", "secret", "n3w pass", "n3w pass", false, kPasswordNotChanged, false},
      {"changed", "secret", "it's n3w pass", "it's n3w pass", true, kPasswordUpdated, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql->statements.clear();
    sql->answer = c.executor_answer;
    driver.expect_message(c.message);
    change(c.current, c.fresh, c.confirm);
    EXPECT_EQ(left_open, c.left_open);
    if (c.message == kPasswordsDoNotMatch) {
      EXPECT_EQ(boxes, "||") << "all three boxes are emptied";
    } else if (c.message == kCurrentPasswordNotValid) {
      EXPECT_EQ(boxes, std::string(c.current) + "|n3w pass|n3w pass") << "the entries stay";
    }
    if (c.left_open) {
      EXPECT_TRUE(sql->statements.empty());
      continue;
    }
    ASSERT_THAT(sql->statements, ElementsAre(kPasswordUpdateStatement));
    ASSERT_EQ(sql->bound.size(), 2u);
    EXPECT_EQ(sql->bound[1].text(), "GEO");
    EXPECT_EQ(sql->bound[0].text().find(c.fresh), std::string::npos) << "never the password in the clear";
    EXPECT_TRUE(forms::instance<frmMain>().visible());
  }
}

TEST_F(PasswordChange, AcceptsOnlyTheLoggedInUsersOwnPassword) {
  // The service knows the password, but for another user: that is no proof of this user's identity.
  login->users["GEO"] = {"secret", 9};
  driver.expect_message(kCurrentPasswordNotValid);
  change("secret", "n3w pass", "n3w pass");
  EXPECT_TRUE(sql->statements.empty());
}

TEST(PasswordChangeWithTheStandardComponents, TheNewPasswordLogsInAndTheOldOneNoLonger) {
  testing_support::TempCompanions companions;
  testing_support::TempDrives drives;
  forms::TestDriver driver;
  reset_shared_state();
  auto& host = platform::host_utility();
  {
    auto db = platform::users::open_users_database(companions.database_path());
    g_user_id = static_cast<std::int16_t>(platform::users::add_user(*db, "GEO", host.Encode("old 'one'")));
  }
  g_user_name = "GEO";
  g_logged_in = kTrue;
  driver.on_modal<frmUserChangePassword>([&](frmUserChangePassword& f) {
    f.txtCurrentPassword.set_text("old 'one'");
    f.txtNewPassword.set_text("new 'one'");
    f.txtConfirmNewPassword.set_text("new 'one'");
    driver.click(f.btnOK);
  });
  driver.expect_message(kPasswordUpdated);
  forms::instance<frmUserChangePassword>().show(forms::Modality::Modal);
  const auto path = host.Common_GetDatabasePath();
  EXPECT_EQ(platform::login_service().Login("GEO", host.Encode("new 'one'"), path), g_user_id);
  EXPECT_EQ(platform::login_service().Login("GEO", host.Encode("old 'one'"), path), 0);
  EXPECT_TRUE(driver.failures().empty());
}

}  // namespace
