#include "usermgr/user_manager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "base/clock.h"
#include "platform/companions.h"
#include "platform/companions/users_database.h"
#include "support/temp_companions.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

class UserManagerTest : public ::testing::Test {
 protected:
  testing_support::TempCompanions companions;
  fs::path root = companions.root();
  std::deque<std::string> typed;  // what the user types at each password prompt
  std::ostringstream out, err;

  std::string db() const { return companion_settings().database_path.string(); }
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return usermgr::run(
        args,
        [this](std::string_view) -> std::optional<std::string> {
          if (typed.empty()) return std::nullopt;
          std::string next = typed.front();
          typed.pop_front();
          return next;
        },
        out, err);
  }
  std::int32_t login(const std::string& name, const std::string& password) {
    return login_service().Login(name, host_utility().Encode(password), db());
  }
};

TEST_F(UserManagerTest, AddsUsersWhoseTokenAndPasswordLogIn) {
  typed = {"pit-42 north", "pit-42 north"};
  ASSERT_EQ(run({"add", "alice"}), 0) << err.str();
  const std::int32_t alice = login("alice", "pit-42 north");
  EXPECT_GT(alice, 0);
  ASSERT_EQ(run({"token", "ALICE", "--hours", "2"}), 0) << err.str();
  std::string token = out.str();
  ASSERT_EQ(token.back(), '\n');
  token.pop_back();
  EXPECT_EQ(login_service().TokenLogin(token, db()), alice);
  ASSERT_EQ(run({"list"}), 0);
  EXPECT_EQ(out.str(), std::to_string(alice) + "\talice\n");
}

TEST_F(UserManagerTest, PasswordsAreAskedForAndChecked) {
  typed = {"quartz one", "quartz two"};
  EXPECT_EQ(run({"add", "bob"}), 1);
  EXPECT_NE(err.str().find("differ"), std::string::npos);
  typed = {""};
  EXPECT_EQ(run({"add", "bob"}), 1);
  // Fewer than 8 characters, counted as characters, not bytes (seven accented letters are 14 bytes).
  for (const std::string short_one : {"x", "reef-7a", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"}) {
    typed = {short_one, short_one};
    EXPECT_EQ(run({"add", "bob"}), 1) << short_one;
    EXPECT_NE(err.str().find("too short: it needs at least 8 characters"), std::string::npos) << err.str();
  }
  EXPECT_TRUE(users::list_users(*users::open_users_database(db())).empty());

  ASSERT_EQ(run({"add", "bob", "--generate-password"}), 0);
  const std::string shown = out.str().substr(out.str().rfind(": ") + 2);
  EXPECT_GT(login("bob", shown.substr(0, shown.size() - 1)), 0);

  typed = {"new pass", "new pass"};
  ASSERT_EQ(run({"passwd", "BOB"}), 0) << err.str();
  EXPECT_GT(login("bob", "new pass"), 0);
  typed = {"reef-7ab", "reef-7ab"};
  EXPECT_EQ(run({"passwd", "nobody"}), 1);
  EXPECT_NE(err.str().find("There is no user nobody"), std::string::npos);
}

TEST_F(UserManagerTest, RemovesUsersAndRefusesMisuse) {
  typed = {"pw-carol-1", "pw-carol-1"};
  ASSERT_EQ(run({"add", "carol"}), 0);
  typed = {"pw-carol-1", "pw-carol-1"};
  EXPECT_EQ(run({"add", "CAROL"}), 1);  // the name is taken
  EXPECT_EQ(run({"remove", "carol"}), 0);
  EXPECT_EQ(run({"remove", "carol"}), 1);
  EXPECT_EQ(run({"token", "carol"}), 1);
  const std::string typo_target = (root / "carol").string();
  for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                {"add"},
                                                                {"list", "x", "y"},
                                                                {"--password", "x"},
                                                                {"token", "a", "--hours", "0"},
                                                                {"ad", typo_target}}) {
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
  }
  // A mistyped command is not taken for the workbench's call: no database appears under its operand.
  EXPECT_FALSE(fs::exists(typo_target));
}

TEST_F(UserManagerTest, ShowsTheErrorLogAndWhoStartedIt) {
  base::set_clock([] { return base::DateTime{2026, 1, 2, 3, 4, 5}; });
  error_log_writer().Write(253, " ", 7, "m_x.bas", "Item not found", 42, "WS-01", db());
  base::reset_clock();
  ASSERT_EQ(run({"--db", db(), "errors"}), 0);
  EXPECT_EQ(out.str(),
            "2026-01-02 03:04:05  error 253  user 7  WS-01  m_x.bas line 42: Item not found  [ ]\n");

  typed = {"pw-dave-1", "pw-dave-1"};
  ASSERT_EQ(run({"add", "dave"}), 0);
  ASSERT_EQ(run({host_utility().Encode("DAVE"), db()}),
            0);  // the File menu passes the encoded upper-case name
  EXPECT_NE(out.str().find("Started by dave."), std::string::npos);
}

// A name is printable text of at most 64 characters, neither blank nor with blanks around it: one
// that would forge a line of the listing, speak to the terminal or look like no name (or another's)
// is refused before a password is asked for, with a sentence; so is a name a user has already.
TEST_F(UserManagerTest, RefusesNamesThatAreNoPrintableTextOrTaken) {
  typed = {"pw-demo-1", "pw-demo-1", "pw-demo-2", "pw-demo-2"};
  ASSERT_EQ(run({"add", "demo"}), 0) << err.str();
  ASSERT_EQ(run({"add", "de mo"}), 0) << err.str();
  const std::string listed = (run({"list"}), out.str());
  auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  struct Case {
    const char* title;
    std::string name;
    const char* said;
  };
  const Case refused[] = {
      {"a line break and a tab forging a line", "eve\n2\tDEMO", "holds a control character"},
      {"escape sequences", "\x1b[2J\x1b[31mroot", "holds a control character"},
      {"a C1 control",
       "eve\xc2\x9b"
       "31m",
       "holds a control character"},
      {"a right-to-left override",
       "eve\xe2\x80\xae"
       "OMED",
       "holds a control character"},
      {"empty", "", "it is empty or blank"},
      {"two blanks", "  ", "it is empty or blank"},
      {"a no-break space", "\xc2\xa0", "it is empty or blank"},
      {"a blank before", " demo2", "begins or ends with a blank"},
      {"a blank after", "demo2 ", "begins or ends with a blank"},
      {"65 characters", std::string(65, 'x'), "has 65 characters; a name has at most 64."},
      {"65 accented letters (130 bytes)", repeated("\xc3\xa9", 65), "has 65 characters"},
      {"bytes that are no UTF-8", "eve\xff", "is not text"},
      {"an overlong slash",
       "a\xc0\xaf"
       "b",
       "is not text"},
      {"the name of a user, in another case", "DEMO",
       "There is already a user demo (names are the same whatever their case)"},
      // Characters that print nothing: the name would list as another's, or as no name.
      {"a zero-width space",
       "de\xe2\x80\x8b"
       "mo",
       "holds a character that prints nothing (U+200B)"},
      {"a zero-width joiner", "demo\xe2\x80\x8d", "prints nothing (U+200D)"},
      {"a left-to-right mark",
       "\xe2\x80\x8e"
       "demo",
       "prints nothing (U+200E)"},
      {"a byte-order mark",
       "\xef\xbb\xbf"
       "demo",
       "prints nothing (U+FEFF)"},
      {"a soft hyphen",
       "de\xc2\xad"
       "mo",
       "prints nothing (U+00AD)"},
      {"the Hangul filler alone", "\xe3\x85\xa4", "prints nothing (U+3164)"},
      {"the blank Braille pattern alone", "\xe2\xa0\x80", "prints nothing (U+2800)"},
      // Names that read as the user demo's.
      {"a combining mark on DEMO", "DEMO\xcc\x81", "The name reads as that of the user demo"},
      {"a Cyrillic E in DEMO",
       "D\xd0\x95"
       "MO",
       "The name reads as that of the user demo"},
      {"full-width DEMO", "\xef\xbc\xa4\xef\xbc\xa5\xef\xbc\xad\xef\xbc\xaf",
       "The name reads as that of the user demo"},
      {"a Cyrillic o in demo, small", "dem\xd0\xbe", "The name reads as that of the user demo"},
      // Small capitals, which Unicode does not fold: ICU's character names say which letter each is.
      {"small capitals DEMO", "\xe1\xb4\x85\xe1\xb4\x87\xe1\xb4\x8d\xe1\xb4\x8f",
       "The name reads as that of the user demo"},
      {"small capitals in demo", "d\xe1\xb4\x87m\xe1\xb4\x8f", "The name reads as that of the user demo"},
      // A run of blanks reads as one.
      {"two blanks inside", "de  mo", "The name reads as that of the user de mo"},
      {"a blank and a no-break space", "de \xc2\xa0mo", "The name reads as that of the user de mo"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.title);
    typed = {"pw-eve-12", "pw-eve-12"};
    EXPECT_EQ(run({"add", c.name}), 1);
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_EQ(typed.size(), 2u) << "no password was asked for";
    EXPECT_EQ((run({"list"}), out.str()), listed);
  }
  // At the edges of the rule: 64 characters, counted as characters (128 bytes), and blanks inside.
  for (const std::string& name : {std::string(64, 'y'), repeated("\xc3\xa9", 64),
                                  std::string("Jos\xc3\xa9 N\xc3\xba\xc3\xb1"
                                              "ez")}) {
    SCOPED_TRACE(name);
    typed = {"pw-ok-123", "pw-ok-123"};
    EXPECT_EQ(run({"add", name}), 0) << err.str();
  }
}

// A name stored before the rule held (or put in the database by other means) is listed so that it can
// neither forge a line nor speak to the terminal: in quotes, its control characters and stray bytes
// as escapes; a name the rule takes is listed as it is.
TEST_F(UserManagerTest, ListsANameStoredBeforeTheRuleInQuotesWithItsControlsEscaped) {
  typed = {"pw-demo-1", "pw-demo-1"};
  ASSERT_EQ(run({"add", "demo"}), 0) << err.str();
  const std::pair<std::string, std::string> stored[] = {
      {"eve\n2\tDEMO", "\"eve\\x0A2\\x09DEMO\""},
      {"\x1b[2Jroot", "\"\\x1B[2Jroot\""},
      {"eve\xe2\x80\xae"
       "OMED",
       "\"eve\\u202EOMED\""},
      {"  ", "\"  \""},
      {"a\"b\\\xff", "\"a\\\"b\\\\\\xFF\""},
  };
  std::string expected = "1\tdemo\n";
  int id = 1;
  for (const auto& [name, shown] : stored) {
    users::open_users_database(db())->execute("INSERT INTO Users (userName, password) VALUES (?, 'x')",
                                              {Value(name)});
    expected += std::to_string(++id) + "\t" + shown + "\n";
  }
  ASSERT_EQ(run({"list"}), 0);
  EXPECT_EQ(out.str(), expected);
}

// The database library's own words never stand alone: a file that is no database is named as such,
// whether it is named with --db or by the workbench's File menu.
TEST_F(UserManagerTest, ADatabaseTheLibraryCannotUseIsToldInASentence) {
  const auto not_a_database = root / "notes.db";
  std::ofstream(not_a_database) << "these are notes, not users\n";
  fs::permissions(not_a_database, fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<std::string> commands[] = {{"--db", not_a_database.string(), "list"},
                                               {host_utility().Encode("DEMO"), not_a_database.string()}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    EXPECT_EQ(run(command), 1);
    EXPECT_EQ(err.str(), "The users database " + not_a_database.string() +
                             " is not a users database, or it is damaged: name the right file with --db.\n");
  }
}

// The program itself, once: the password arrives on standard input, never as an argument.
TEST_F(UserManagerTest, TheProgramAddsAUserAndIssuesAToken) {
  std::ofstream(root / "password.txt") << "quartz vein\nquartz vein\n";
  const std::string program = OXV_USERMGR_PROGRAM;
  const std::string prefix = "OXV_USERS_DB='" + db() + "' '" + program + "' ";
  ASSERT_EQ(
      std::system((prefix + "add erin < '" + (root / "password.txt").string() + "' > /dev/null").c_str()), 0);
  ASSERT_EQ(std::system((prefix + "token erin > '" + (root / "token.txt").string() + "'").c_str()), 0);
  std::string token;
  std::getline(std::ifstream(root / "token.txt"), token);
  EXPECT_EQ(token.size(), 64u);
  const std::int32_t erin = login_service().TokenLogin(token, db());
  EXPECT_GT(erin, 0);
  EXPECT_EQ(login("erin", "quartz vein"), erin);
}

// The program as an unlucky or careless user starts it: it never aborts, it refuses with a sentence
// that says what to mend, and a database named on the command line or in OXV_USERS_DB needs no HOME.
TEST_F(UserManagerTest, TheProgramRefusesWithASentenceAndNeverAborts) {
  typed = {"quartz vein", "quartz vein"};
  ASSERT_EQ(run({"add", "erin"}), 0);
  const auto open_to_all = root / "open.db";
  fs::copy_file(db(), open_to_all);
  fs::permissions(open_to_all, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                   ~fs::perms::others_exec);  // 0666
  struct Case {
    const char* name;
    std::string environment;  // what the program is started with, besides PATH
    std::string args;
    int status;
    std::string said;  // a part of what it says on standard error ("" when it says nothing there)
  };
  const std::string with_db = "--db '" + db() + "' ";
  const Case cases[] = {
      {"no HOME, the database named", "", with_db + "list", 0, ""},
      {"no HOME, the database in OXV_USERS_DB", "OXV_USERS_DB='" + db() + "'", "list", 0, ""},
      {"no HOME and no database", "", "list", 1, "Neither XDG_DATA_HOME nor HOME is set"},
      {"a relative HOME", "HOME=geo", "list", 1, "HOME is not a full path (geo)"},
      {"a database every user may write", "", "--db '" + open_to_all.string() + "' list", 1,
       "chmod go-w " + open_to_all.string()},
      {"half an hour", "", with_db + "token erin --hours 0.5", 2,
       "The hours a token lasts are a whole number from 1 to 8784, not 0.5."},
      {"no hours", "", with_db + "token erin --hours 0", 2, "a whole number from 1 to 8784, not 0."},
      {"one hour", "", with_db + "token erin --hours 1", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string command = "env -i PATH=/usr/bin:/bin " + c.environment + " '" + OXV_USERMGR_PROGRAM +
                                "' " + c.args + " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << said;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << said;
    if (c.said.empty())
      EXPECT_EQ(said, "");
    else
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  // The database every user may write is left as its owner made it: the owner mends it.
  EXPECT_EQ(fs::status(open_to_all).permissions() & fs::perms::others_write, fs::perms::others_write);
}

}  // namespace
