#include "shared/procedure_failure.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/channels.h"
#include "base/drives.h"
#include "helpers_fixture.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shared/code_tables.h"
#include "shared/frm_message.h"

using helpers_testing::RecordedProject;

namespace {

int line_of_failure = 0;
[[noreturn]] void fail_with_missing_file() {
  line_of_failure = __LINE__ + 1;
  base::raise_error(base::err::kFileNotFound);
}

class ProcedureFailure : public RecordedProject {
 protected:
  // A procedure that holds everything a step can hold and then fails.
  std::int16_t failing_step() {
    return run_procedure(
        {251, " ", "m_example_p099.bas"},
        [&](Procedure& p) -> std::int16_t {
          p.create_datamine().ParseCommand("unload-all-data");
          p.open_channel("C:\\proj\\held.txt", base::OpenMode::Output, 3);
          auto& status = forms::instance<frm_message>();
          status.show();
          p.hold_window(status);
          p.on_failure([&] { undone = true; });
          p.set_context("Error in reef A1");
          fail_with_missing_file();
        },
        std::int16_t{-5});
  }
  bool undone = false;
};

TEST_F(ProcedureFailure, ReportsTheErrorAndReleasesWhatTheProcedureHolds) {
  // The caller's log channel is not the procedure's to close.
  base::open_channel(5, "C:\\proj\\log.txt", base::OpenMode::Output);
  for (const bool writer_answer : {true, false}) {
    SCOPED_TRACE(writer_answer);
    log->clear();
    log->set_answer(writer_answer);
    recorder.clear();
    undone = false;

    EXPECT_EQ(failing_step(), -5);

    ASSERT_EQ(log->entries().size(), 1u);
    const auto& entry = log->entries()[0];
    EXPECT_EQ(entry.error_number, 251);
    EXPECT_EQ(entry.context, "Error in reef A1");
    EXPECT_EQ(entry.user_id, 7);
    EXPECT_EQ(entry.unit_name, "m_example_p099.bas");
    EXPECT_EQ(entry.description, "File not found");
    EXPECT_EQ(entry.line_number, line_of_failure);
    EXPECT_EQ(entry.computer_name, helpers_testing::kComputer);
    EXPECT_EQ(entry.database_path, helpers_testing::kUsersDatabase);

    EXPECT_EQ(recorder.calls().back().method, "Release");
    EXPECT_FALSE(base::channel_open(3));
    EXPECT_TRUE(base::channel_open(5));
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
    EXPECT_TRUE(undone);
  }
  // No box to answer; the person is told, whether or not the log could be written.
  EXPECT_TRUE(driver.shown().empty());
  ASSERT_EQ(driver.notices().size(), 2u);
  for (const auto& notice : driver.notices())
    EXPECT_EQ(notice.text, "A step stopped (Error in reef A1): File not found") << "no unit's file name";
}

TEST_F(ProcedureFailure, AMissingReefSetupIsShownAndStopsOnlyTheStep) {
  driver.expect_message(kReefSetupMissingMessage);
  const auto result = run_procedure(
      {260, " ", "m_reefs_p001.bas"},
      [](Procedure& p) {
        p.open_channel("C:\\proj\\held.txt", base::OpenMode::Output, 3);
        throw ReefSetupMissing();
        return 1;
      },
      0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].style, dialogs::vbCritical | dialogs::vbOKOnly);
  EXPECT_TRUE(log->entries().empty());
  EXPECT_FALSE(base::channel_open(3));
  EXPECT_FALSE(forms::program_ended());
}

TEST_F(ProcedureFailure, ASuccessfulBodyKeepsItsResultAndItsOpenChannels) {
  const auto result = run_procedure(
      {252, " ", "m_example_p098.bas"},
      [](Procedure& p) {
        p.open_channel("C:\\proj\\kept.txt", base::OpenMode::Output, 4);
        return 12;
      },
      0);
  EXPECT_EQ(result, 12);
  EXPECT_TRUE(base::channel_open(4));
  EXPECT_TRUE(log->entries().empty());
}

// An error log that cannot be reached at all.
class BrokenErrorLog : public platform::ErrorLogWriter {
 protected:
  bool Store(const platform::ErrorLogEntry&) override { base::raise_error(base::err::kAutomationError); }
};

TEST_F(ProcedureFailure, AFailingErrorLogReachesTheCallerAfterTheRelease) {
  platform::ScopedCompanion<BrokenErrorLog> broken(std::make_shared<BrokenErrorLog>());
  try {
    run_procedure({253, " ", "m_example_p097.bas"}, [](Procedure& p) {
      p.open_channel("C:\\proj\\held.txt", base::OpenMode::Output, 3);
      fail_with_missing_file();
    });
    ADD_FAILURE() << "no error";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), base::err::kAutomationError);
  }
  EXPECT_FALSE(base::channel_open(3));
}

}  // namespace

// A step that fails through its handler and then says why in its own warning or error box tells the
// person once: the box takes back the notice. A box that says something else ("Complete") leaves it,
// and so does a warning about something later, after the person has answered a box in between. A
// caller that names the failures itself (a chain's summary) holds notices back while it runs.
TEST_F(ProcedureFailure, ThePersonIsToldOnceWhenTheStepSaysWhyItself) {
  struct Case {
    const char* name;
    std::vector<int> boxes_after;  // the styles of the boxes the step shows after its failure
    bool told_by_caller;
    std::size_t notices_left;
  };
  const Case cases[] = {
      {"its own error box", {dialogs::vbCritical}, false, 0},
      {"its own warning", {dialogs::vbExclamation | dialogs::vbOKCancel}, false, 0},
      {"a box saying something else", {dialogs::vbInformation}, false, 1},
      {"a box without an icon", {dialogs::vbOKOnly}, false, 1},
      {"a warning after an answered box", {dialogs::vbInformation, dialogs::vbExclamation}, false, 1},
      {"no box, a caller naming the failure", {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver.expect_message("Before the step");  // a box before the failure withdraws nothing
    dialogs::msg_box("Before the step", dialogs::vbExclamation);
    const std::size_t before = driver.notices().size(), withdrawn_before = driver.withdrawn_notices().size();
    {
      std::optional<dialogs::NoticesToldByCaller> caller;
      if (c.told_by_caller) caller.emplace();
      failing_step();
    }
    for (int style : c.boxes_after) {
      driver.expect_message("The step's box");
      dialogs::msg_box("The step's box", style);
    }
    EXPECT_EQ(driver.notices().size() - before, c.notices_left);
    const std::size_t notices_given = c.told_by_caller ? 0 : 1;
    EXPECT_EQ(driver.withdrawn_notices().size() - withdrawn_before, notices_given - c.notices_left);
  }
}
