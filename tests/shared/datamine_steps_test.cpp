#include "shared/datamine_steps.h"

#include <gtest/gtest.h>

#include "base/channels.h"
#include "helpers_fixture.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shared/failure_reason.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_slowdown.h"

using helpers_testing::HelpersTest;

namespace {

constexpr const char* kNotRunning =
    "DataMine is not running.  Please open DataMine before attempting to run any processes.  Open DataMine "
    "now and select <Yes> to continue with the process, or select <No> to cancel.";

using CheckDatamine = HelpersTest;

TEST_F(CheckDatamine, AsksUntilThePackageRunsOrTheUserDeclines) {
  struct Case {
    const char* name;
    std::deque<bool> running;  // the host utility's answers, in order
    std::vector<int> answers;  // the user's answers, in order
    std::int16_t expected;
  };
  const Case cases[] = {
      {"running", {true}, {}, kTrue},
      {"declined at once", {false}, {dialogs::vbNo}, kFalse},
      {"started, then Yes", {false, true}, {dialogs::vbYes}, kTrue},
      {"Yes without starting it, then No",
       {false, false, false},
       {dialogs::vbYes, dialogs::vbYes, dialogs::vbNo},
       kFalse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->answers = c.running;
    host->asked.clear();
    const auto shown_before = driver.shown().size();
    for (int answer : c.answers) driver.expect_message(kNotRunning, answer);
    clear_last_failure_reason();

    EXPECT_EQ(m_checkdatamine1(), c.expected);
    // A No cancels the step: a chain that called it names why it did not finish.
    EXPECT_EQ(last_failure_reason(),
              c.expected == kTrue ? "" : "Datamine was not running, and the step was cancelled");

    EXPECT_EQ(host->asked.size(), c.running.size());
    for (const auto& [executable, count] : host->asked) {
      EXPECT_EQ(executable, "DatamineStudio.exe");
      EXPECT_EQ(count, 1);
    }
    ASSERT_EQ(driver.shown().size() - shown_before, c.answers.size());
    for (auto i = shown_before; i < driver.shown().size(); ++i) {
      EXPECT_EQ(driver.shown()[i].style, dialogs::vbYesNo);
      EXPECT_EQ(driver.shown()[i].title, "");
    }
  }
}

TEST_F(CheckDatamine, TheStandinOrARecorderCountsAsTheRunningPackage) {
  EXPECT_EQ(m_checkdatamine1(), kTrue);  // the stand-in is on: no question
  {
    platform::DatamineRecorder recorder;  // a recorder plays a running package ...
    EXPECT_EQ(m_checkdatamine1(), kTrue);
    recorder.set_package_running(false);  // ... unless told it is not running
    driver.expect_message(kNotRunning, dialogs::vbNo);
    EXPECT_EQ(m_checkdatamine1(), kFalse);
  }
  EXPECT_EQ(m_checkdatamine1(), kTrue);
}

TEST(SlowDown, RunsItsBarToTheEndWithoutTakingTime) {
  struct Case {
    std::int32_t count;
    std::vector<float> bar;
  };
  std::vector<float> hundred_steps;
  for (int k = 1; k <= 100; ++k) hundred_steps.push_back(static_cast<float>(k));
  const Case cases[] = {
      {1, {100}},
      {3, {static_cast<float>(1.0 / 3 * 100), static_cast<float>(2.0 / 3 * 100), 100}},
      {0, {}},
      {-4, {}},
      {100000, hundred_steps},  // the default time delay: a hundred visible steps, not a hundred thousand
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    helpers_testing::WaitingDriver watcher;
    m_SlowDown_f029(c.count);
    EXPECT_EQ(watcher.bar, c.bar);
    EXPECT_EQ(watcher.transcript, std::vector<std::string>{"wait " + std::to_string(c.bar.size())});
    EXPECT_FALSE(forms::instance<frm_slowdown>().loaded());
    EXPECT_TRUE(watcher.failures().empty());
  }
}

using PrintLine = HelpersTest;

TEST_F(PrintLine, WritesOneLineOfAHundredUnderscoresOnChannel5) {
  base::open_channel(5, "C:\\proj\\log_step.txt", base::OpenMode::Output);
  base::print(5, {"entry"});
  m_print_line_f028();
  base::close_channel(5);
  EXPECT_EQ(project.read_text("log_step.txt"), "entry\r\n" + std::string(100, '_') + "\r\n");
  EXPECT_TRUE(log->entries().empty());

  m_print_line_f028();  // channel 5 closed
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 221);
  EXPECT_EQ(log->entries()[0].context, " ");
  EXPECT_EQ(log->entries()[0].unit_name, "m_print_line_f028.bas");
  EXPECT_EQ(project.read_text("log_step.txt"), "entry\r\n" + std::string(100, '_') + "\r\n");
}

using WindowOnTop = HelpersTest;

TEST_F(WindowOnTop, PutsTheWindowOfThatCaptionOnTop) {
  auto& status = forms::instance<frm_message>();
  status.show();
  m_swot_f030("Status ");  // not exactly the caption
  EXPECT_FALSE(status.topmost());
  m_swot_f030("Status");
  EXPECT_TRUE(status.topmost());
  EXPECT_TRUE(log->entries().empty());
}

using WorkFiles = HelpersTest;

TEST_F(WorkFiles, AStaleTextFileIsRemovedWhateverTheCaseOfItsName) {
  project.run("unload-all-data");  // a command journal in the folder must stay
  const std::string journal = project.read_text("dmjournal.txt");
  base::open_channel(1, "C:\\proj\\_TMP.TXT", base::OpenMode::Output);
  base::close_channel(1);
  remove_scratch_file("_tmp.txt");
  remove_scratch_file("numbhid.csv");  // absent: nothing to do
  EXPECT_FALSE(m_check_if_file_exist_f003("_TMP.TXT"));
  EXPECT_EQ(project.read_text("dmjournal.txt"), journal);
}

}  // namespace
