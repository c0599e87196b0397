// The journal tells what was asked in the order it was asked: a command's line is written when it
// begins, so that a command killed on its way leaves it; its remarks when it ends, under a line naming
// the command that ended, whatever came between (another program's lines, a macro's commands).
#include "platform/datamine/journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "base/clock.h"
#include "base/drives.h"
#include "base/file_writer.h"
#include "dm_fixture.h"

namespace {

using platform::dm::journal_remark;
using platform::dm::JournalEntry;

class Journal : public ::testing::Test {
 protected:
  Journal() {
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
  }
  ~Journal() override { base::reset_clock(); }
  dm_testing::DatamineProject project;
};

TEST_F(Journal, RemarksStandUnderTheCommandTheyAreOnWhateverCameBetween) {
  struct Case {
    const char* name;
    std::function<void()> commands;
    std::string journal;
  };
  const Case cases[] = {
      {"a command with a remark",
       [] {
         const JournalEntry entry("copy  &IN=bha &OUT=_tmp");
         journal_remark("rejected: file bha does not exist");
       },
       "12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp\r\n"
       "12-31-2026 09:05:03 ended: copy  &IN=bha &OUT=_tmp\r\n"
       "   rejected: file bha does not exist\r\n"},
      {"another program's line while the command runs",
       [] {
         const JournalEntry entry("copy  &IN=bha &OUT=_tmp");
         base::append_file(base::resolve("C:\\proj\\dmjournal.txt"),
                           "12-31-2026 09:05:03 delete &IN=theirs\r\n");
         journal_remark("rejected: file bha does not exist");
       },
       "12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp\r\n"
       "12-31-2026 09:05:03 delete &IN=theirs\r\n"
       "12-31-2026 09:05:03 ended: copy  &IN=bha &OUT=_tmp\r\n"
       "   rejected: file bha does not exist\r\n"},
      {"a macro's commands",
       [] {
         const JournalEntry macro("xrun steps.mac");
         {
           const JournalEntry entry("copy  &IN=bha &OUT=_tmp");
           journal_remark("no output written: no record selected");
         }
         journal_remark("rejected: the macro stopped at copy");
       },
       "12-31-2026 09:05:03 xrun steps.mac\r\n"
       "12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp\r\n"
       "12-31-2026 09:05:03 ended: copy  &IN=bha &OUT=_tmp\r\n"
       "   no output written: no record selected\r\n"
       "12-31-2026 09:05:03 ended: xrun steps.mac\r\n"
       "   rejected: the macro stopped at copy\r\n"},
      {"a command without remarks", [] { const JournalEntry entry("delete &IN=_tmp"); },
       "12-31-2026 09:05:03 delete &IN=_tmp\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(base::resolve("C:\\proj\\dmjournal.txt"));
    c.commands();
    EXPECT_EQ(project.read_text("dmjournal.txt"), c.journal);
    EXPECT_EQ(platform::dm::take_journal_failure(), "");
  }
}

// A command killed while it runs (kill -9: nothing of the program runs after) leaves its line, the
// first thing a person looks for.
TEST_F(Journal, ACommandKilledWhileItRunsLeavesItsLine) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const JournalEntry entry("sortx &IN=big &OUT=sorted @KEY1=N");
    journal_remark("never written: the command is killed before it ends");
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(project.read_text("dmjournal.txt"), "12-31-2026 09:05:03 sortx &IN=big &OUT=sorted @KEY1=N\r\n");
}

}  // namespace
