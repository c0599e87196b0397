#include <gtest/gtest.h>

#include "base/errors.h"
#include "dm_fixture.h"
#include "platform/datamine/recorder.h"

namespace {

using dm_testing::DatamineProject;

// Gives 0 when the action ends without an error. Just base::RuntimeError is caught; another
// exception goes on to the test framework and fails the test.
int error_number(const std::function<void()>& action) {
  try {
    action();
  } catch (const base::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(DatamineAutomation, CreatesTheTwoObjectsByIdentifierAndNothingElse) {
  EXPECT_NE(platform::create_datamine("DataMineStudio.Application"), nullptr);
  EXPECT_NE(platform::create_datamine("DMComServer.DMCommandManager"), nullptr);
  try {
    platform::create_datamine("Datamine.Unknown");
    FAIL() << "no error";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), 429);
    EXPECT_EQ(e.description(), "ActiveX component can't create object");
  }
}

TEST(DatamineAutomation, EachObjectOffersOnlyItsOwnMethods) {
  DatamineProject project;
  auto app = platform::create_datamine(platform::kDatamineApplication);
  auto manager = platform::create_datamine(platform::kDatamineCommandManager);
  EXPECT_EQ(error_number([&] { app->Command("unload-all-data"); }), 438);
  EXPECT_EQ(error_number([&] { manager->ExecuteCommand("unload-all-data"); }), 438);
  EXPECT_EQ(error_number([&] { manager->ActiveProject.Data.LoadFromProject("bha"); }), 438);
  // The four calls share one action, and the first to throw would end it, so a 0 means that each
  // object took both of its own methods.
  EXPECT_EQ(error_number([&] {
              app->ParseCommand("unload-all-data");
              app->ExecuteCommand("redraw-display");
              manager->Command("clear-design-window");
              manager->ParseCommand("zoom-all-graphics");
            }),
            0);
}

TEST(DatamineAutomation, JournalsEveryCommandAndWhyOneWasRejected) {
  DatamineProject project;
  project.run("unload-all-data");
  try {
    project.run("nosuchcmd  &IN=bha &PERIM=p &OUT=o");
    FAIL() << "no error";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), 440);
    EXPECT_NE(e.description().find("nosuchcmd"), std::string::npos);
  }
  // error_number takes in the error, so the test goes on to read the journal with both rejections
  // in it.
  EXPECT_EQ(error_number([&] { project.run("copy  &IN=missing &OUT=_tmpf"); }), 440);
  const auto journal = project.read_text("dmjournal.txt");
  // The line end in the searched text shows that the command was journaled whole, its two spaces
  // kept.
  const auto unload = journal.find("unload-all-data\r\n");
  const auto unknown = journal.find("nosuchcmd  &IN=bha &PERIM=p &OUT=o\r\n");
  const auto not_carried = journal.find("rejected: the command nosuchcmd is not carried out by the stand-in");
  const auto missing = journal.find("rejected: file missing does not exist");
  EXPECT_TRUE(unload < unknown && unknown < not_carried && not_carried < missing) << journal;
}

TEST(DatamineAutomation, LoadingAFileForShowRequiresTheFile) {
  DatamineProject project;
  project.write_table("BHA", {"X"}, {{"1"}});
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  // The table was written as BHA and is asked for as bha, with and without the extension: case
  // does not matter.
  EXPECT_EQ(error_number([&] {
              dm->ActiveProject.Data.LoadFromProject("bha");
              dm->ActiveProject.Data.LoadFileWithOptions("bha.dm", "", "");
            }),
            0);
  EXPECT_EQ(error_number([&] { dm->ActiveProject.Data.LoadFromProject("nothing"); }), 440);
}

TEST(DatamineRecorder, RecordsEveryCallInOrderAndAnswersFromItsScript) {
  DatamineProject project;
  platform::DatamineRecorder recorder;
  EXPECT_FALSE(platform::datamine_standin_enabled());
  // The text to match may stand anywhere in a command: here it is the end of the output command,
  // while the two below match at the start.
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n2\r\n");
  std::string seen;
  recorder.on_command("count", [&](const std::string& text) { seen = text; });
  recorder.raise_on("copy  &IN=bad", "no such file");
  {
    // The inner block ends dm's life before the calls are read, which is what puts "Release" last
    // among them.
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("count  &IN=a &OUT=_tmp *KEY1=DOM");
    dm->ParseCommand("output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'");
    dm->ActiveProject.Data.LoadFromProject("_tmp");
    try {
      dm->ParseCommand("copy  &IN=bad &OUT=x");
      FAIL() << "no error";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 440);
      EXPECT_EQ(e.description(), "no such file");
    }
  }
  EXPECT_EQ(seen, "count  &IN=a &OUT=_tmp *KEY1=DOM");
  EXPECT_EQ(project.read_text("_tmp.txt"), "1\r\n2\r\n");
  EXPECT_FALSE(project.has_table("_tmp"));  // nothing was carried out
  // A command made to fail is still recorded; LoadFromProject is a call but no command, so it is
  // missing here and present in calls().
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"count  &IN=a &OUT=_tmp *KEY1=DOM",
                                      "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
                                      "copy  &IN=bad &OUT=x"}));
  std::vector<std::string> methods;
  for (const auto& call : recorder.calls()) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"CreateObject", "ParseCommand", "ParseCommand",
                                               "LoadFromProject", "ParseCommand", "Release"}));
}

TEST(DatamineRecorder, HandsBackToTheStandInWhenItGoes) {
  {
    platform::DatamineRecorder recorder;
    EXPECT_FALSE(platform::datamine_standin_enabled());
  }
  EXPECT_TRUE(platform::datamine_standin_enabled());
}

}  // namespace
