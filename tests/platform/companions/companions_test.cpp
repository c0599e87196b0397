#include "platform/companions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "base/made_mode.h"
#include "platform/companions/recording_error_log.h"
#include "platform/companions/users_database.h"
#include "platform/companions/users_database_place.h"
#include "support/temp_companions.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

class CompanionsTest : public ::testing::Test {
 protected:
  testing_support::TempCompanions companions;
  fs::path root = companions.root();

  void TearDown() override { base::reset_clock(); }

  std::string db_path() const { return companions.database_path(); }
  std::int32_t add(const std::string& name, const std::string& password) {
    auto db = users::open_users_database(db_path());
    return users::add_user(*db, name, host_utility().Encode(password));
  }
  // A copy of the database, in a folder of its own open to its owner only.
  fs::path private_copy(const fs::path& folder) const {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    fs::copy_file(db_path(), folder / "users.db");
    return folder / "users.db";
  }
  std::string file_text() const {
    std::ifstream in(db_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(CompanionsTest, EncodeIsOneWayAndRepeatable) {
  HostUtility& host = host_utility();
  const std::string encoded = host.Encode("gold");
  EXPECT_EQ(encoded, host.Encode("gold"));
  EXPECT_NE(encoded, host.Encode("Gold"));
  EXPECT_NE(host.Encode(""), host.Encode(" "));
  EXPECT_EQ(encoded.size(), 64u);
  EXPECT_EQ(encoded.find("gold"), std::string::npos);
}

TEST_F(CompanionsTest, LoginAnswersTheIdForTheRightPasswordOnly) {
  const std::int32_t alice = add("alice", "s3cret");
  const std::int32_t bob = add("Bob", "other");
  EXPECT_GT(alice, 0);
  EXPECT_NE(alice, bob);
  LoginService& login = login_service();
  HostUtility& host = host_utility();
  EXPECT_EQ(login.Login("alice", host.Encode("s3cret"), db_path()), alice);
  EXPECT_EQ(login.Login("ALICE", host.Encode("s3cret"), db_path()), alice);  // the name's case is free
  EXPECT_EQ(login.Login("alice", host.Encode("S3cret"), db_path()), 0);
  EXPECT_EQ(login.Login("alice", "s3cret", db_path()), 0);  // the password itself is not the encoded form
  EXPECT_EQ(login.Login("carol", host.Encode("s3cret"), db_path()), 0);
  EXPECT_EQ(login.Login("", host.Encode(""), db_path()), 0);
  // Neither the password nor its encoded form is in the file: only the salted hash.
  const std::string file = file_text();
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  EXPECT_EQ(file.find(host.Encode("s3cret")), std::string::npos);
  EXPECT_NE(file.find("$argon2id$"), std::string::npos);
}

TEST_F(CompanionsTest, PasswordChangeThroughTheSqlExecutorWithBoundValues) {
  const std::int32_t alice = add("alice", "old");
  HostUtility& host = host_utility();
  const std::string fresh = "it's new' WHERE 1=1 --";
  EXPECT_TRUE(sql_executor().Execute("UPDATE [Users] SET [password] = ? WHERE [userName] = ?",
                                     {stored_password(host.Encode(fresh)), "ALICE"}, db_path()));
  EXPECT_EQ(login_service().Login("alice", host.Encode(fresh), db_path()), alice);
  EXPECT_EQ(login_service().Login("alice", host.Encode("old"), db_path()), 0);
  EXPECT_FALSE(sql_executor().Execute("UPDATE [NoTable] SET x = ?", {1}, db_path()));
  EXPECT_FALSE(sql_executor().Execute("UPDATE [Users] SET [password] = ?", {}, db_path()));
}

TEST_F(CompanionsTest, TokensAreHashedExpireLogInOnceAndDieWithTheirUser) {
  const std::int32_t alice = add("alice", "pw");
  add("bob", "pw");
  auto db = users::open_users_database(db_path());
  const std::string token = users::issue_token(*db, "ALICE", std::chrono::hours(1));
  const std::string padded = users::issue_token(*db, "alice", std::chrono::hours(1));
  const std::string expired = users::issue_token(*db, "alice", std::chrono::seconds(-1));
  const std::string bobs = users::issue_token(*db, "bob", std::chrono::hours(1));
  EXPECT_EQ(file_text().find(token), std::string::npos) << "only the token's hash is stored";
  LoginService& login = login_service();
  EXPECT_EQ(login.TokenLogin(token.substr(1), db_path()), 0);
  EXPECT_EQ(login.TokenLogin(token, db_path()), alice) << "a near miss does not spend the token";
  EXPECT_EQ(login.UserName(alice, db_path()), "alice") << "the id a token gave names its user";
  EXPECT_EQ(login.TokenLogin(token, db_path()), 0) << "a token logs in once";
  EXPECT_EQ(login.TokenLogin(" " + padded + " ", db_path()), alice);  // blanks around it
  EXPECT_EQ(login.TokenLogin(expired, db_path()), 0);
  EXPECT_EQ(login.TokenLogin("", db_path()), 0);
  ASSERT_TRUE(users::remove_user(*db, "bob"));
  EXPECT_EQ(login.TokenLogin(bobs, db_path()), 0);
  EXPECT_EQ(login.UserName(alice + 1, db_path()), "") << "a removed user has no name";
  EXPECT_FALSE(users::remove_user(*db, "bob"));
  EXPECT_THROW(users::issue_token(*db, "bob", std::chrono::hours(1)), base::RuntimeError);
}

// A new password revokes the user's tokens, whichever way it is set; other users' tokens stay good.
TEST_F(CompanionsTest, ANewPasswordRevokesTheUsersTokens) {
  const std::int32_t alice = add("alice", "pw");
  const std::int32_t bob = add("bob", "pw");
  HostUtility& host = host_utility();
  const std::pair<const char*, std::function<bool()>> changes[] = {
      {"the user manager",
       [&] {
         return users::set_password(*users::open_users_database(db_path()), "alice", host.Encode("new"));
       }},
      {"the workbench's password change",
       [&] {
         return sql_executor().Execute("UPDATE [Users] SET [password] = ? WHERE [userName] = ?",
                                       {stored_password(host.Encode("new")), "ALICE"}, db_path());
       }},
  };
  for (const auto& [path, change_password] : changes) {
    SCOPED_TRACE(path);
    auto db = users::open_users_database(db_path());
    const std::string alices = users::issue_token(*db, "alice", std::chrono::hours(1));
    const std::string bobs = users::issue_token(*db, "bob", std::chrono::hours(1));
    ASSERT_TRUE(change_password());
    EXPECT_EQ(login_service().TokenLogin(alices, db_path()), 0);
    EXPECT_EQ(login_service().TokenLogin(bobs, db_path()), bob);
    EXPECT_EQ(login_service().Login("alice", host.Encode("new"), db_path()), alice);
  }
}

// The workbench takes its token out of its environment once, so no later look at the process and no
// program it starts sees it.
TEST_F(CompanionsTest, TheLoginTokenIsTakenOutOfTheEnvironmentOnce) {
  ::setenv(kLoginTokenVariable, "c0ffee", 1);
  EXPECT_EQ(take_login_token(), "c0ffee");
  EXPECT_EQ(std::getenv(kLoginTokenVariable), nullptr);
  EXPECT_EQ(take_login_token(), "");
}

TEST_F(CompanionsTest, UsersAreListedAndNamesAreUniqueWithoutRegardToCase) {
  add("alice", "pw");
  EXPECT_THROW(add("ALICE", "pw"), base::RuntimeError);
  EXPECT_THROW(add("", "pw"), base::RuntimeError);
  add("bob", "pw");
  auto db = users::open_users_database(db_path());
  const auto listed = users::list_users(*db);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "alice");
  EXPECT_EQ(listed[1].name, "bob");
  EXPECT_TRUE(users::set_password(*db, "Bob", host_utility().Encode("changed")));
  EXPECT_FALSE(users::set_password(*db, "nobody", host_utility().Encode("changed")));
  EXPECT_EQ(login_service().Login("bob", host_utility().Encode("changed"), db_path()), listed[1].id);
  // The database is its owner's alone.
  EXPECT_EQ(fs::status(db_path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Whoever can change the users database, or its folder, could put a password or a token of their own
// in it: the database and its folder belong to the user or the administrator and nobody else may write
// them, or the database is refused with how to mend it (and left as it is: its owner mends it).
TEST_F(CompanionsTest, AUsersDatabaseAnotherUserCouldChangeIsRefused) {
  constexpr uid_t kOtherUser = 65534;  // nobody
  ASSERT_GT(add("alice", "pw"), 0);
  auto chmod = [](const fs::path& path, mode_t mode) { EXPECT_EQ(::chmod(path.c_str(), mode), 0); };
  auto chown = [](const fs::path& path) { EXPECT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0); };
  struct Case {
    const char* title;
    // Puts a database in the fresh folder `f` (its copy is `db`); answers the path to open.
    std::function<fs::path(const fs::path& f, const fs::path& db)> place;
    std::string said;         // a part of the refusal, "" when it opens
    bool gives_away = false;  // gives a file to another user: only the superuser can
  };
  const auto as_copied = [](const fs::path&, const fs::path& db) { return db; };
  // A link to the database from a private folder of its own beside `f`: the path to open.
  const auto link_from_own_folder = [](const fs::path& f, const fs::path& db) {
    const fs::path own = f.string() + "-own";
    fs::create_directory(own);
    fs::permissions(own, fs::perms::owner_all);
    fs::create_symlink(db, own / "users.db");
    return own / "users.db";
  };
  const Case cases[] = {
      {"its own, in its own folder", as_copied, ""},
      {"the database another user's", [&](auto&, auto& db) { return chown(db), db; },
       "users.db could be changed by other users: it belongs to the user nobody, not to you (root) or the "
       "administrator, so nobody could put a "
       "password or a login token of their own in it. It is not used until that is mended: the administrator "
       "can give it to you (chown root ",
       true},
      {"the folder another user's", [&](auto& f, auto& db) { return chown(f), db; },
       "The users database " + (root / "case3" / "users.db").string() +
           " could be changed by other users: the folder " + (root / "case3").string() +
           " on its way belongs to the user nobody",
       true},
      {"the database writable by a group other users have",
       [&](auto&, auto& db) {
         EXPECT_EQ(::chown(db.c_str(), static_cast<uid_t>(-1), kOtherUser), 0);
         return chmod(db, 0620), db;
       },
       "users.db could be changed by other users: it can be written by other users than its owner, so any of "
       "them could put a password",
       true},
      {"the database writable by all", [&](auto&, auto& db) { return chmod(db, 0666), db; },
       "chmod go-w " + (root / "case5" / "users.db").string()},
      {"the folder writable by all", [&](auto& f, auto& db) { return chmod(f, 0777), db; },
       "could put a users database of their own in its place. It is not used until that is mended: chmod "
       "go-w " +
           (root / "case6").string()},
      {"the folder writable by all, with the sticky bit of /tmp",
       [&](auto& f, auto& db) { return chmod(f, 01777), db; }, "chmod go-w " + (root / "case7").string()},
      {"a link in its own folder to a database in a folder writable by all",
       [&](auto& f, auto& db) { return chmod(f, 0777), link_from_own_folder(f, db); },
       // Beyond the link, a place only others' writing makes wrong is mended where it is.
       "The users database " + (root / "case8-own" / "users.db").string() + ", which leads to " +
           (root / "case8" / "users.db").string() + ", could be changed by other users: the folder " +
           (root / "case8").string() +
           " on its way can be written by other users than its owner, so any of them could put a users "
           "database "
           "of their own in its place. It is not used until that is mended: chmod go-w " +
           (root / "case8").string() + "."},
      // The person's own link leads into another user's folder: the mend is theirs, where the link
      // stands, not the other user's folder given away.
      {"a link of its own to a database in another user's folder",
       [&](auto& f, auto& db) { return chown(f), link_from_own_folder(f, db); },
       "The users database " + (root / "case9-own" / "users.db").string() + ", which leads to " +
           (root / "case9" / "users.db").string() + ", could be changed by other users: the folder " +
           (root / "case9").string() +
           " on its way belongs to the user nobody, not to you (root) or the administrator, so nobody could "
           "put "
           "a users database of their own in its place. It is not used until that is mended: put the users "
           "database itself at " +
           (root / "case9-own" / "users.db").string() + " in place of your link.",
       true},
      // A link another user made: given as the link, never as what it leads to.
      {"a link of another user's in its own folder",
       [&](auto& f, auto& db) {
         const auto link = link_from_own_folder(f, db);
         EXPECT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
         return link;
       },
       "The users database " + (root / "case10-own" / "users.db").string() + ", which leads to " +
           (root / "case10" / "users.db").string() + ", could be changed by other users: the link " +
           (root / "case10-own" / "users.db").string() +
           " on its way belongs to the user nobody, not to you (root) or the administrator, so nobody could "
           "put "
           "a users database of their own in its place. It is not used until that is mended: the "
           "administrator "
           "can give it to you (chown -h root " +
           (root / "case10-own" / "users.db").string() +
           "), or name a users database of your own in "
           "OXV_USERS_DB.",
       true},
  };
  int n = 0;
  std::string not_run;  // the cases only the superuser can set up
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const fs::path folder = root / ("case" + std::to_string(++n));
    if (c.gives_away && ::geteuid() != 0) {
      not_run += std::string(not_run.empty() ? "" : "; ") + c.title;
      continue;
    }
    const fs::path db = c.place(folder, private_copy(folder));
    const auto before = fs::status(db).permissions();
    try {
      EXPECT_EQ(users::list_users(*users::open_users_database(db)).size(), 1u);
      EXPECT_EQ(c.said, "") << "opened";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), base::err::kPermissionDenied);
      EXPECT_NE(c.said, "") << e.description();
      EXPECT_NE(e.description().find(c.said), std::string::npos) << e.description();
    }
    EXPECT_EQ(fs::status(db).permissions(), before);
  }
  if (!not_run.empty())
    GTEST_SKIP() << "not run, as only the superuser can give a file to another user: " << not_run;
}

// Every folder from the root down to the users database counts, not its own alone: another user who
// may write a folder above it could swap the folders on the way between the check and the open. And
// the file opened is the file checked: a database put in its place between the two is refused, never
// listed (the swap made at that moment by the check's hook, as another user renaming folders in a loop
// would once in a while).
TEST_F(CompanionsTest, TheUsersDatabaseIsCheckedFromTheRootDownAndOpenedAsChecked) {
  ASSERT_GT(add("alice", "pw"), 0);
  // Another database with a user of the swapper's, put where the checked one was.
  auto swap_in_another = [&](const fs::path& checked) {
    const fs::path mine = checked.parent_path();
    fs::rename(mine, mine.string() + ".old");
    private_copy(mine);
    auto theirs = users::open_users_database(mine / "users.db");
    users::remove_user(*theirs, "alice");
    users::add_user(*theirs, "mallory", host_utility().Encode("pw"));
  };
  struct Case {
    const char* title;
    mode_t above;               // the shared folder above the database's own
    bool swapped;               // another database put in its place between the check and the open
    std::string said;           // a part of the refusal, "" when it opens
    bool others_group = false;  // the folder above is of a group other users have (only the superuser can)
  };
  const Case cases[] = {
      {"a folder above open to its owner only", 0755, false, ""},
      {"a folder above writable by all, with the sticky bit of /tmp", 01777, false, ""},
      {"a folder above writable by all", 0777, false,
       "can be written by other users than its owner, so any of them could put a users database of their own "
       "in its place. It is not used until that is mended: chmod go-w "},
      {"a folder above writable by a group other users have", 0775, false, "chmod go-w ", true},
      {"the database swapped between its check and its open", 0755, true,
       "was replaced while it was being opened"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const fs::path shared = root / ("shared" + std::to_string(++n));
    const fs::path db = private_copy(shared / "mine");
    ASSERT_EQ(::chmod(shared.c_str(), c.above), 0);
    constexpr gid_t kOthersGroup = 65534;  // nogroup
    if (c.others_group && ::chown(shared.c_str(), static_cast<uid_t>(-1), kOthersGroup) != 0) continue;
    if (c.swapped)
      users::set_database_check_hook([&, once = true](const fs::path& checked) mutable {
        // Once: the swapper's own database is opened through the same check.
        if (std::exchange(once, false)) swap_in_another(checked);
      });
    std::vector<std::string> listed;
    try {
      for (const auto& user : users::list_users(*users::open_users_database(db))) listed.push_back(user.name);
      EXPECT_EQ(c.said, "") << "opened";
      EXPECT_EQ(listed, std::vector<std::string>{"alice"});
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), base::err::kPermissionDenied);
      EXPECT_NE(c.said, "") << e.description();
      EXPECT_NE(e.description().find(c.said), std::string::npos) << e.description();
      if (!c.swapped) {
        EXPECT_NE(e.description().find(shared.string()), std::string::npos) << e.description();
      }
    }
    users::set_database_check_hook(nullptr);
  }
}

// A database made anew is made private, whatever the umask: it opens again.
TEST_F(CompanionsTest, ANewUsersDatabaseAndItsFoldersAreTheirOwnersAlone) {
  const mode_t saved = base::set_umask(002);
  const fs::path db = root / "made" / "deeper" / "users.db";
  EXPECT_NO_THROW(users::open_users_database(db));
  base::set_umask(saved);
  for (const fs::path& made : {db.parent_path().parent_path(), db.parent_path()})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(db).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NO_THROW(users::open_users_database(db));
}

TEST_F(CompanionsTest, UserIdsStayWithinSixteenBitsEvenAfterRemovals) {
  add("alice", "pw");
  auto db = users::open_users_database(db_path());
  db->execute("UPDATE sqlite_sequence SET seq = 32766 WHERE name = 'Users'");
  EXPECT_EQ(add("bob", "pw"), 32767);
  ASSERT_TRUE(users::remove_user(*db, "bob"));
  // The next id would be 32768, which the program cannot hold: the user is refused, not added unusable.
  try {
    add("carol", "pw");
    FAIL() << "a user beyond the 16-bit ids was added";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), base::err::kOverflow);
  }
  ASSERT_EQ(users::list_users(*db).size(), 1u);
  EXPECT_EQ(users::list_users(*db)[0].name, "alice");
}

TEST_F(CompanionsTest, ErrorLogWriterStoresEveryArgument) {
  base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
  ErrorLogWriter& writer = error_log_writer();
  EXPECT_TRUE(writer.Write(253, " ", 7, "m_update_mdbs_to_OXV_p104.bas", "Item not found in this collection.",
                           42, "WS-01", db_path()));
  EXPECT_TRUE(
      writer.Write(417, "", 0, "frmMain", "File not found", 0, "WS-01", ""));  // the configured database
  auto db = users::open_users_database(db_path());
  const auto entries = users::read_error_log(*db);
  ASSERT_EQ(entries.size(), 2u);
  const ErrorLogEntry& e = entries[0];
  EXPECT_EQ(e.logged_at, "2026-12-31 09:05:03");
  EXPECT_EQ(e.error_number, 253);
  EXPECT_EQ(e.context, " ");
  EXPECT_EQ(e.user_id, 7);
  EXPECT_EQ(e.unit_name, "m_update_mdbs_to_OXV_p104.bas");
  EXPECT_EQ(e.description, "Item not found in this collection.");
  EXPECT_EQ(e.line_number, 42);
  EXPECT_EQ(e.computer_name, "WS-01");
  EXPECT_EQ(e.database_path, db_path());
  EXPECT_EQ(entries[1].unit_name, "frmMain");
  // A log that cannot be stored is answered with false, not with another error.
  std::ofstream(root / "blocker") << "a file where a folder should be";
  EXPECT_FALSE(writer.Write(1, " ", 0, "x.bas", "d", 1, "WS-01", (root / "blocker" / "users.db").string()));
}

TEST_F(CompanionsTest, ALoginOnAnUnusableDatabaseIsAnAutomationError) {
  std::ofstream(root / "blocker") << "x";
  try {
    login_service().Login("alice", "x", (root / "blocker" / "users.db").string());
    FAIL() << "no error";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), base::err::kAutomationError);
  }
}

TEST_F(CompanionsTest, ASecondInstanceOfTheProgramIsCounted) {
  HostUtility& host = host_utility();
  EXPECT_FALSE(host.ProcessRunning("OXV.exe", 1));
  InstanceRegistration self;
  EXPECT_TRUE(host.ProcessRunning("OXV.exe", 1));
  EXPECT_FALSE(host.ProcessRunning("oxv.EXE", 2));

  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      InstanceRegistration second;
      char c = 'r';
      (void)!write(ready[1], &c, 1);
      (void)!read(release[0], &c, 1);
    }
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_TRUE(host.ProcessRunning("OXV.exe", 2));
  EXPECT_EQ(running_instances(), 2);
  ASSERT_EQ(write(release[1], &c, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(host.ProcessRunning("OXV.exe", 2));
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(CompanionsTest, OtherProcessesAnswerFromTheirProviderOrTheProcessTable) {
  HostUtility& host = host_utility();
  bool studio_up = false;
  provide_process("DatamineStudio.exe", [&] { return studio_up; });
  EXPECT_FALSE(host.ProcessRunning("DatamineStudio.exe", 1));
  studio_up = true;
  EXPECT_TRUE(host.ProcessRunning("dataminestudio.exe", 1));
  EXPECT_FALSE(host.ProcessRunning("DatamineStudio.exe", 2));
  provide_process("DatamineStudio.exe", nullptr);
  EXPECT_FALSE(host.ProcessRunning("DatamineStudio.exe", 1));

  std::ifstream comm("/proc/self/comm");
  std::string self;
  std::getline(comm, self);
  EXPECT_TRUE(host.ProcessRunning(self + ".exe", 1));
  EXPECT_FALSE(host.ProcessRunning("WINWORD.exe", 1));
}

TEST_F(CompanionsTest, TestsSwapComponentsForTheirScope) {
  {
    ScopedCompanion<RecordingErrorLog> log(std::make_shared<RecordingErrorLog>(false));
    EXPECT_FALSE(error_log_writer().Write(410, "ctx", 3, "frm_updatemdb.frm", "desc", 12, "WS", "db"));
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].unit_name, "frm_updatemdb.frm");
    EXPECT_EQ(log->entries()[0].line_number, 12);
  }
  EXPECT_TRUE(error_log_writer().Write(1, " ", 0, "u.bas", "d", 0, "WS", db_path()));
  EXPECT_EQ(host_utility().Common_GetDatabasePath(), db_path());
  EXPECT_FALSE(host_utility().Common_GetComputerName().empty());
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(CompanionSettingsTest, TheDatabasePathComesFromTheEnvironment) {
  ScopedEnv data("XDG_DATA_HOME", "/home/geo/.data");
  {
    ScopedEnv users_db("OXV_USERS_DB", "/srv/oxv/users.db");
    EXPECT_EQ(default_companion_settings().database_path, "/srv/oxv/users.db");
  }
  ScopedEnv no_users_db("OXV_USERS_DB", nullptr);
  EXPECT_EQ(default_companion_settings().database_path, "/home/geo/.data/oxv/users.db");
}

}  // namespace
