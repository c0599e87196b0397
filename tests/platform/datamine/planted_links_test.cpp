// A link another member of a team put in the team's project folder, at the name of a file a command
// reads, to a file of the reader's that only the reader may read: the command reads nothing through
// it, names the link and who made it, and makes no output (which the planter could read).
//
// The members are played by child processes that take user and group ids of their own (the tests run
// as the superuser); where that cannot be, the test is skipped, saying so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "command_checks.h"
#include "support/as_user.h"

namespace {

namespace fs = std::filesystem;
using dm_testing::DatamineProject;
using testing_support::TestUser;

constexpr gid_t kTeam = 4240;
const TestUser kReader{4242, 4242, {kTeam}};
const TestUser kPlanter{4244, 4244, {kTeam}};

TEST(PlantedLinks, ACommandReadsNothingThroughALinkItsMakerMayNotReadThrough) {
  DatamineProject project;
  // The reader's private points and table: 0600 in a 0700 home of theirs.
  const fs::path home = base::resolve("C:\\home");
  fs::create_directories(home);
  dm_testing::write_text("C:\\home\\points.asc", "PVALUE, PTN, XP, YP, ZP\r\n1, 1, 5000, 7000, 0\r\n");
  project.write_table("secret", {"BHID:A8", "AU"}, {{"PRIVATE", "31"}});
  fs::rename(base::resolve("C:\\proj\\secret.dm"), home / "secret.dm");
  for (const char* name : {"points.asc", "secret.dm"}) {
    ::chown((home / name).c_str(), kReader.uid, kReader.group);
    ::chmod((home / name).c_str(), 0600);
  }
  ::chown(home.c_str(), kReader.uid, kReader.group);
  ::chmod(home.c_str(), 0700);
  // The project is the team's: setgid 2775, of the team's group.
  const fs::path folder = base::resolve("C:\\proj");
  ::chmod(folder.c_str(), 02775);
  ::chown(folder.c_str(), 0, kTeam);

  struct Case {
    const char* reader;
    const char* link;
    fs::path target;
    const char* command;
    const char* output;
  };
  const Case cases[] = {
      {"a text input", "resbdyst.asc", home / "points.asc",
       "inpddf  &OUT=project_per @PRINT=0 'resbdyst.asc'", "project_per"},
      {"a table", "perim.dm", home / "secret.dm", "copy  &IN=perim &OUT=mine", "mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    const auto planted = testing_support::answer_as(kPlanter, [&] {
      fs::create_symlink(c.target, folder / c.link);
      return std::string("planted");
    });
    if (planted != "planted")
      GTEST_SKIP() << "this test cannot act as another user (it does not run as root)";
    const auto told = testing_support::answer_as(kReader, [&] {
      project.run(c.command);
      return std::string("carried out");
    });
    ASSERT_TRUE(told);
    // The words of the readers' rule, with the link's name and its maker (a user of no name: its number).
    EXPECT_NE(told->find("file " + std::string(c.link) + " cannot be read: it is a link to " +
                         c.target.string() + ", which its maker user 4244 may not read"),
              std::string::npos)
        << *told;
    EXPECT_FALSE(project.has_table(c.output)) << "an output the planter could read holds the reader's rows";
  }
}

}  // namespace
