// A step's outcome read from its outputs: "Complete" only for a file this run wrote, with records and a
// value in each required field; otherwise the step did not finish, and the person reads why, the cause
// the step met first.
#include "shared/step_outcome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "helpers_fixture.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "shared/earlier_output.h"
#include "shared/failure_reason.h"
#include "shared/procedure_failure.h"
#include "shared/project_clock.h"
#include "support/small_disk.h"

using helpers_testing::HelpersTest;

namespace {

namespace dm = platform::dm;

// A kriged model of two cells: AU as given (absent where nullopt), CU absent in both.
void write_model(const std::string& name, std::vector<std::optional<double>> au, bool with_au = true) {
  dm::Table model;
  for (const char* field : {"XC", "YC", "ZC"}) model.add_field({field});
  if (with_au) model.add_field({"AU"});
  model.add_field({"CU"});
  for (std::size_t i = 0; i < au.size(); ++i) {
    const auto r = model.add_row();
    model.set_number(0, r, 10.0 * static_cast<double>(i));
    if (with_au) model.set_number(3, r, au[i].value_or(dm::kAbsent));
  }
  dm::write_table_file(base::resolve("C:\\proj\\" + name), model);
}

using StepOutcomeTest = HelpersTest;

TEST_F(StepOutcomeTest, OnlyAFileThisRunWroteWithValuesInItsFieldsIsAResult) {
  struct Case {
    const char* name;
    std::function<void()> before;  // the project before the run
    std::function<void()> run;     // what the run writes
    std::vector<std::string> fields;
    const char* fault;  // empty: finished
  };
  const auto old = [] {
    write_model("A1_krig_ALL1.dm", {1.5, 2.0});
    std::filesystem::last_write_time(base::resolve("C:\\proj\\A1_krig_ALL1.dm"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  };
  const Case cases[] = {
      {"written with an estimate",
       nullptr,
       [] {
         write_model("A1_krig_ALL1.dm", {1.5, std::nullopt});
       },
       {"AU"},
       ""},
      {"not written", nullptr, [] {}, {"AU"}, "A1_krig_ALL1 was not written"},
      {"an earlier run's file left",
       old,
       [] {},
       {"AU"},
       "A1_krig_ALL1 was not written by this run (the one in the project is older)"},
      {"no records",
       nullptr,
       [] { write_model("A1_krig_ALL1.dm", {}); },
       {"AU"},
       "A1_krig_ALL1 holds no records"},
      {"no estimate field",
       nullptr,
       [] { write_model("A1_krig_ALL1.dm", {1.0}, false); },
       {"AU"},
       "A1_krig_ALL1 has no field AU"},
      {"every estimate absent",
       nullptr,
       [] {
         write_model("A1_krig_ALL1.dm", {std::nullopt, std::nullopt});
       },
       {"AU"},
       "A1_krig_ALL1 carries no AU value: every one is absent"},
      {"a second variable never estimated",
       nullptr,
       [] { write_model("A1_krig_ALL1.dm", {1.0}); },
       {"AU", "CU"},
       "A1_krig_ALL1 carries no CU value: every one is absent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(base::resolve("C:\\proj\\A1_krig_ALL1.dm"));
    if (c.before) c.before();
    StepOutcome outcome("Grade Estimation");
    c.run();
    outcome.expect(StepOutput{"A1_krig_ALL1.dm", c.fields});
    const auto faults = outcome.faults();
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    }
  }
}

// "Written by this run" is judged by the project's disk's clock, which stamps the outputs, not this
// computer's: a share whose clock runs 2 s ahead or behind, or that stamps in whole 2 s steps, is
// stood in for by moving the times of what is written there (the run's start stamp included) as that
// share would have set them.
TEST_F(StepOutcomeTest, WrittenByThisRunIsJudgedByTheProjectDisksClock) {
  using std::chrono::seconds;
  using Time = std::filesystem::file_time_type;
  const auto model = base::resolve("C:\\proj\\A1_krig_ALL1.dm");
  const auto skewed = [](const std::filesystem::path& file, const std::function<Time(Time)>& clock) {
    std::filesystem::last_write_time(file, clock(std::filesystem::last_write_time(file)));
  };
  const auto ahead = [](Time t) { return t + seconds(2); };
  const auto behind = [](Time t) { return t - seconds(2); };
  const auto coarse = [](Time t) {
    return std::chrono::floor<std::chrono::duration<long long, std::ratio<2>>>(t);
  };
  struct Case {
    const char* name;
    std::function<Time(Time)> clock;  // the share's time for a file written at this computer's time
    bool earlier_run_left_it;         // written a second before the run began, not by it
    const char* fault;                // empty: written by this run
  };
  const Case cases[] = {
      {"2 s ahead, an earlier run's file", ahead, true,
       "A1_krig_ALL1 was not written by this run (the one in the project is older)"},
      {"2 s ahead, the run's own file", ahead, false, ""},
      {"2 s behind, the run's own file", behind, false, ""},
      {"2 s behind, an earlier run's file", behind, true,
       "A1_krig_ALL1 was not written by this run (the one in the project is older)"},
      {"stamps in steps of 2 s, the run's own file", coarse, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(model);
    if (c.earlier_run_left_it) {
      write_model("A1_krig_ALL1.dm", {1.5});
      skewed(model, [&](Time t) { return c.clock(t - seconds(1)); });
    }
    set_project_stamp_hook([&](const std::filesystem::path& stamp) { skewed(stamp, c.clock); });
    StepOutcome outcome("Grade Estimation");
    set_project_stamp_hook(nullptr);
    if (!c.earlier_run_left_it) {
      write_model("A1_krig_ALL1.dm", {1.5});
      skewed(model, c.clock);
    }
    outcome.expect(StepOutput{"A1_krig_ALL1.dm", {"AU"}});
    if (*c.fault == '\0') {
      EXPECT_EQ(outcome.faults(), std::vector<std::string>{});
    } else {
      EXPECT_EQ(outcome.faults(), std::vector<std::string>{c.fault});
    }
  }
}

TEST_F(StepOutcomeTest, AnUnfinishedRunTellsItsCauseFirstAndNeverComplete) {
  StepOutcome outcome("Grade Estimation");
  outcome.expect({.reefs = {"A1"}, .domains = {}, .variables = {"AU"}, .type = "ALL1", .prefix = ""});
  outcome.cause("Datamine command output failed: file vA1d11_AU_ALL1 does not exist");
  driver.expect_message(
      "Grade Estimation did not finish:\nvA1d11_AU_ALL1 is missing. Variography makes it.\nA1_krig_ALL1 was "
      "not written");
  EXPECT_FALSE(outcome.tell("Complete", dialogs::vbInformation));
}

TEST_F(StepOutcomeTest, AFinishedRunSaysTheStepsOwnWords) {
  StepOutcome outcome("Grade Estimation");
  write_model("A1_krig_ALL1.dm", {2.5});
  outcome.expect(StepOutput{"A1_krig_ALL1.dm", {"AU"}});
  driver.expect_message("Complete");
  EXPECT_TRUE(outcome.tell("Complete", dialogs::vbInformation));
}

TEST_F(StepOutcomeTest, ARunThatSetOutToMakeNothingDidNotFinishAndSaysWhatWasToBeChosen) {
  const StepOutcome reefs("Post Processing > Indirect Log Normal Change of Support");
  EXPECT_EQ(reefs.faults(),
            std::vector<std::string>{std::string("nothing was chosen to work on: ") + kReefsToChoose});
  const StepOutcome groups("Rotate/Unrotate Data", "tick the files to rotate");
  EXPECT_EQ(groups.faults(),
            std::vector<std::string>{"nothing was chosen to work on: tick the files to rotate"});
}

// A replaced output that is no result leaves the name as it was before the run: the earlier file put
// back with its own time and content, or no file where there was none; a result stays.
TEST_F(StepOutcomeTest, AReplacedOutputThatIsNoResultLeavesTheEarlierFile) {
  const auto path = [](const char* name) { return base::resolve(std::string("C:\\proj\\") + name); };
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(5);
  write_model("A1compALL1DOM1.dm", {1.5, 2.0});
  std::filesystem::last_write_time(path("A1compALL1DOM1.dm"), long_ago);
  {
    StepOutcome outcome("Splitting the composites by domain");
    outcome.replace(StepOutput{"A1compALL1DOM1.dm"});
    outcome.replace(StepOutput{"A1compALL1DOM2.dm"});
    outcome.replace(StepOutput{"A1compALL1DOM3.dm"});
    write_model("A1compALL1DOM1.dm", {});  // the domain holds no composite now
    write_model("A1compALL1DOM2.dm", {});
    write_model("A1compALL1DOM3.dm", {4.0});
    driver.expect_message(
        "Splitting the composites by domain did not finish:\nA1compALL1DOM1 holds no records\nA1compALL1DOM2 "
        "holds no records\nA1compALL1DOM1: the earlier one is kept\nA1compALL1DOM2: the run's file was "
        "removed");
    EXPECT_FALSE(outcome.tell("Complete", dialogs::vbInformation));
  }
  EXPECT_EQ(std::filesystem::last_write_time(path("A1compALL1DOM1.dm")), long_ago);
  EXPECT_EQ(dm::read_table_file(path("A1compALL1DOM1.dm")).rows(), 2u);
  EXPECT_FALSE(std::filesystem::exists(path("A1compALL1DOM2.dm")));
  EXPECT_EQ(dm::read_table_file(path("A1compALL1DOM3.dm")).rows(), 1u);
  for (const char* kept : {"_kept_A1compALL1DOM1.dm", "_kept_A1compALL1DOM3.dm"})
    EXPECT_FALSE(std::filesystem::exists(path(kept))) << kept;

  // A run that stops on an error, untold, puts the earlier file back all the same.
  {
    StepOutcome outcome("Splitting the composites by domain");
    outcome.replace(StepOutput{"A1compALL1DOM1.dm"});
    write_model("A1compALL1DOM1.dm", {});
  }
  EXPECT_EQ(std::filesystem::last_write_time(path("A1compALL1DOM1.dm")), long_ago);
}

// What keeps the earlier output from being kept aside stops the run before it writes: a link or a
// file already at the kept name (planted, or left by a run that was killed), a link at the output, a
// full disk. The person is told why with the file named, the earlier output stays as it was (it is
// not removed as a file no run made), and nothing a link names is written or made.
TEST_F(StepOutcomeTest, AnEarlierOutputThatCannotBeKeptAsideStopsTheRunAndStaysAsItWas) {
  namespace fs = std::filesystem;
  const auto path = [](const std::string& name) { return base::resolve("C:\\proj\\" + name); };
  const auto output = path("A1dom_per.dm"), kept = path("_kept_A1dom_per.dm");
  const auto notes = path("notes.txt");           // the person's own file, which a planted link names
  const auto nowhere = path("made_by_link.txt");  // what a dangling link names
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string taken =
      "\"_kept_A1dom_per.dm\" is in the project already: move it out of the project, then start the step "
      "again";
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::string why;
    bool full_disk = false;
  };
  const Case cases[] = {
      {"a link at the kept name", [&] { fs::create_symlink(notes, kept); }, taken},
      {"a dangling link at the kept name", [&] { fs::create_symlink(nowhere, kept); }, taken},
      {"a hard link at the kept name", [&] { fs::create_hard_link(notes, kept); }, taken},
      {"a copy left by a killed run", [&] { std::ofstream(kept, std::ios::binary) << "the only copy"; },
       taken},
      {"a link at the output",
       [&] {
         fs::remove(output);
         fs::create_symlink(notes, output);
       },
       "A1dom_per.dm is a link"},
      {"a file-size limit", nullptr,
       "the copy \"_kept_A1dom_per.dm\" cannot be written: the file-size limit of 100 bytes set for this "
       "program "
       "(ulimit -f) is reached",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : {output, kept, notes, nowhere}) fs::remove(file);
    write_model("A1dom_per.dm", {1.5, 2.0});
    std::ofstream(notes, std::ios::binary) << "the person's notes";
    if (c.plant) c.plant();
    const auto output_type = fs::symlink_status(output).type();
    const std::string earlier = bytes(output), kept_before = bytes(kept);
    if (output_type == fs::file_type::regular) {
      ASSERT_GT(earlier.size(), 100u);
    }
    // The run stops before it writes; its procedure's handler logs why and tells the person.
    bool went_on = false;
    run_procedure({341, " ", "m_frm_updatedom_p"}, [&] {
      StepOutcome outcome("Update Domains");
      {
        std::optional<testing_support::SmallDisk> disk;
        if (c.full_disk) disk.emplace(100);
        outcome.replace(StepOutput{"A1dom_per.dm"});
      }
      went_on = true;
      write_model("A1dom_per.dm", {});  // the update comes out empty
    });
    EXPECT_FALSE(went_on);
    ASSERT_FALSE(log->entries().empty());
    EXPECT_EQ(
        log->entries().back().description,
        "Update Domains did not run: the earlier A1dom_per cannot be kept aside while the step writes a new "
        "one (" +
            c.why + "). A1dom_per is as it was.");
    ASSERT_FALSE(driver.notices().empty());
    EXPECT_NE(driver.notices().back().text.find(c.why), std::string::npos) << driver.notices().back().text;
    EXPECT_EQ(fs::symlink_status(output).type(), output_type);
    EXPECT_EQ(bytes(output), earlier);
    EXPECT_EQ(bytes(notes), "the person's notes");
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    EXPECT_EQ(bytes(kept), kept_before);
    if (!c.plant) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(kept)));
    }
  }
  for (const auto& file : {output, kept, notes}) fs::remove(file);
}

// A run that stops on an error while it still writes its table through a channel: what it wrote is
// not put in place (the earlier table stays, or, with none, no table is left), whether the step
// holds its outcome inside the procedure's body or around the procedure.
TEST_F(StepOutcomeTest, ARunStoppedWhileWritingItsTableLeavesNoHalfTable) {
  const auto table = base::resolve("C:\\proj\\var_modtable.csv");
  const auto failing_run = [](Procedure& p) {
    const int out = p.open_channel("C:\\proj\\var_modtable.csv", base::OpenMode::Output);
    base::print(out, {"REF,RANGE"});
    base::print(out, {"2,"});
    throw base::RuntimeError(53, "File not found: vA1d11_AU_ALL1");
  };
  struct Case {
    const char* name;
    std::optional<std::string> earlier;
    bool held_around_the_procedure;
  };
  for (const Case& c :
       {Case{"an earlier table, outcome in the body", "REF,RANGE\r\n1,120\r\n", false},
        Case{"no earlier table, outcome in the body", {}, false},
        Case{"an earlier table, outcome around the procedure", "REF,RANGE\r\n1,120\r\n", true},
        Case{"no earlier table, outcome around the procedure", {}, true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(table);
    if (c.earlier) base::write_file(table, *c.earlier);
    if (c.held_around_the_procedure) {
      StepOutcome outcome("Variogram Model Table");
      outcome.replace(StepOutput{"var_modtable.csv"});
      run_procedure({1, " ", "test.bas"}, failing_run);
    } else {
      run_procedure({1, " ", "test.bas"}, [&](Procedure& p) {
        StepOutcome outcome("Variogram Model Table");
        outcome.replace(StepOutput{"var_modtable.csv"});
        failing_run(p);
      });
    }
    if (c.earlier) {
      std::ifstream in(table, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *c.earlier);
    } else {
      EXPECT_FALSE(std::filesystem::exists(table));
    }
  }
}

// In a chain no box is shown: the chain names the step with the reason.
TEST_F(StepOutcomeTest, InAChainTheReasonGoesToTheChain) {
  g_batch_flag = -1;
  StepOutcome outcome("Grade Estimation");
  outcome.expect(StepOutput{"A1_krig_ALL1.dm", {"AU"}});
  clear_last_failure_reason();
  EXPECT_FALSE(outcome.tell("Complete", dialogs::vbInformation));
  EXPECT_EQ(last_failure_reason(), "A1_krig_ALL1 was not written");

  // Several reasons read as one line: a sentence ended by its full stop is not followed by "; ".
  StepOutcome with_causes("Grade Estimation");
  with_causes.cause("Dip domain 1 holds no composites.");
  with_causes.cause("dip domain 2 holds no composites");
  with_causes.expect(StepOutput{"A1_krig_ALL1.dm", {"AU"}});
  EXPECT_FALSE(with_causes.tell("Complete", dialogs::vbInformation));
  EXPECT_EQ(
      last_failure_reason(),
      "Dip domain 1 holds no composites. dip domain 2 holds no composites; A1_krig_ALL1 was not written");
  g_batch_flag = 0;
}

}  // namespace

namespace {

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// An output others read under its name (the planners' slice) never keeps an earlier file there once the
// run has begun: the earlier one is moved to the name given (an older one there gives way), or removed
// when none is given, and a run that makes no result says where it went (or where an earlier run put
// one); one that makes a result drops what it kept aside. A run without an earlier file says nothing of
// one.
TEST_F(StepOutcomeTest, AnOutputSetAsideNeverKeepsAnEarlierFileUnderItsName) {
  const auto path = [](const char* name) { return base::resolve(std::string("C:\\proj\\") + name); };
  const std::string kept =
      "The earlier slice.csv is kept as slice_earlier.csv, so that it is not taken "
      "for this run's.";
  // A file found at the kept name is not the run's: it stays, and the earlier file waits beside it.
  const std::string kept_beside =
      "The earlier slice.csv is kept as slice_earlier_2.csv, so that it is not taken for this run's.";
  struct Case {
    const char* name;
    std::optional<std::string> earlier;         // slice.csv before the run
    std::optional<std::string> older;           // slice_earlier.csv before the run
    const char* aside;                          // the name the earlier file is kept under ("": removed)
    std::optional<std::string> written;         // what the run writes as slice.csv
    std::string told;                           // the closing words
    std::optional<std::string> output_after;    // slice.csv after the run
    std::optional<std::string> aside_after;     // slice_earlier.csv after the run
    std::optional<std::string> beside_after{};  // slice_earlier_2.csv after the run
  };
  const std::string not_finished = "Slicing did not finish:\n";
  const Case cases[] = {
      {"an earlier file, no result",
       "XC\n1\n",
       {},
       "slice_earlier.csv",
       {},
       not_finished + "slice.csv was not written\n" + kept,
       {},
       "XC\n1\n"},
      {"an older file kept aside stays, the earlier file beside it",
       "XC\n2\n",
       "XC\n1\n",
       "slice_earlier.csv",
       {},
       not_finished + "slice.csv was not written\n" + kept_beside,
       {},
       "XC\n1\n",
       "XC\n2\n"},
      {"the run's file is no result either",
       "XC\n1\n",
       {},
       "slice_earlier.csv",
       "XC\n",
       not_finished + "slice.csv holds no records\nslice.csv: the run's file was removed\n" + kept,
       {},
       "XC\n1\n"},
      {"removed, no result",
       "XC\n1\n",
       {},
       "",
       {},
       not_finished +
           "slice.csv was not written\nThe earlier slice.csv was removed before the run wrote its own, so "
           "that it is not taken for this run's.",
       {},
       {}},
      {"a result drops the earlier file it kept aside, and says so",
       "XC\n1\n",
       {},
       "slice_earlier.csv",
       "XC\n3\n",
       "Complete\n\nThe earlier slice.csv, kept as slice_earlier.csv while the run wrote its own, was "
       "removed.",
       "XC\n3\n",
       {}},
      {"a result drops the earlier file it kept beside an older one, which stays", "XC\n2\n", "XC\n1\n",
       "slice_earlier.csv", "XC\n3\n",
       "Complete\n\nThe earlier slice.csv, kept as slice_earlier_2.csv while the run wrote its own, was "
       "removed.",
       "XC\n3\n", "XC\n1\n"},
      {"no earlier file, no result",
       {},
       {},
       "slice_earlier.csv",
       {},
       not_finished + "slice.csv was not written",
       {},
       {}},
      {"no earlier file, a result leaves the one kept aside before it",
       {},
       "XC\n1\n",
       "slice_earlier.csv",
       "XC\n3\n",
       "Complete",
       "XC\n3\n",
       "XC\n1\n"},
      {"no earlier file, one an earlier run kept aside",
       {},
       "XC\n1\n",
       "slice_earlier.csv",
       {},
       not_finished + "slice.csv was not written\n" + kept,
       {},
       "XC\n1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"slice.csv", "slice_earlier.csv", "slice_earlier_2.csv"})
      std::filesystem::remove(path(name));
    if (c.earlier) base::write_file(path("slice.csv"), *c.earlier);
    if (c.older) base::write_file(path("slice_earlier.csv"), *c.older);
    {
      StepOutcome outcome("Slicing");
      outcome.set_aside(StepOutput{"slice.csv", {"XC"}}, c.aside);
      EXPECT_FALSE(std::filesystem::exists(path("slice.csv"))) << "gone as the run begins";
      if (c.written) base::write_file(path("slice.csv"), *c.written);
      driver.expect_message(c.told);
      outcome.tell("Complete", dialogs::vbInformation);
    }
    for (const auto& [name, after] :
         {std::pair{"slice.csv", &c.output_after}, std::pair{"slice_earlier.csv", &c.aside_after},
          std::pair{"slice_earlier_2.csv", &c.beside_after}}) {
      EXPECT_EQ(std::filesystem::exists(path(name)), after->has_value()) << name;
      if (*after) {
        EXPECT_EQ(file_text(path(name)), **after) << name;
      }
    }
  }
}

// A run that stops on an error says with its reason what became of its earlier outputs: set aside,
// removed by the step before it wrote its own (remove_earlier_output), or put back where it replaced
// them. The notice shows it, and a chain gives it as the step's reason.
TEST_F(StepOutcomeTest, ARunStoppedOnAnErrorSaysWhatBecameOfItsEarlierOutputs) {
  const auto path = [](const char* name) { return base::resolve(std::string("C:\\proj\\") + name); };
  struct Case {
    const char* name;
    std::function<void(StepOutcome&)> begin;
    std::string told;
  };
  const Case cases[] = {
      {"set aside",
       [](StepOutcome& outcome) { outcome.set_aside(StepOutput{"slice.csv"}, "slice_earlier.csv"); },
       "The earlier slice.csv is kept as slice_earlier.csv, so that it is not taken for this run's."},
      {"removed by the step", [](StepOutcome&) { remove_earlier_output("slice.csv"); },
       "The earlier slice.csv was removed before the run wrote its own, so that it is not taken for this "
       "run's."},
      {"replaced", [](StepOutcome& outcome) { outcome.replace(StepOutput{"slice.csv"}); },
       "slice.csv: the earlier one is kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"slice.csv", "slice_earlier.csv"}) std::filesystem::remove(path(name));
    base::write_file(path("slice.csv"), "XC\r\n1\r\n");
    clear_last_failure_reason();
    run_procedure({1, " ", "test.bas"}, [&] {
      StepOutcome outcome("Slicing");
      c.begin(outcome);
      throw base::RuntimeError(53, "File not found: gc_combined");
    });
    ASSERT_FALSE(driver.notices().empty());
    EXPECT_TRUE(driver.notices().back().text.ends_with("File not found: gc_combined\n" + c.told))
        << driver.notices().back().text;
    EXPECT_EQ(last_failure_reason(), "File not found: gc_combined; " + c.told);
  }
  // A run that stops on an error in a later procedure never tells what an earlier one held.
  run_procedure({1, " ", "test.bas"}, [] { throw base::RuntimeError(53, "File not found: bha"); });
  EXPECT_TRUE(driver.notices().back().text.ends_with("File not found: bha")) << driver.notices().back().text;
}

// What the person must learn however the run ends is told by a run that finishes silently too, as a
// chain's steps do: in a chain it goes to the chain's summary.
TEST_F(StepOutcomeTest, AFinishedRunWithoutClosingWordsStillTellsItsNotes) {
  StepOutcome outcome("Grade Estimation");
  write_model("A1_krig_ALL1.dm", {2.5});
  outcome.expect(StepOutput{"A1_krig_ALL1.dm", {"AU"}});
  outcome.note("A1, AU: 1 of the 2 cells kriged (50 %) had no sample");
  driver.expect_message("A1, AU: 1 of the 2 cells kriged (50 %) had no sample");
  EXPECT_TRUE(outcome.tell("", dialogs::vbInformation));
}

namespace {

// The closing words name what the run wrote: its results (where the step names them), the files it
// wrote over in their place and the copies it kept of earlier files, each only once the run wrote it,
// and none of it in a chain's run, which lists the steps it ran.
TEST_F(StepOutcomeTest, TheClosingWordsNameTheFilesTheRunWrote) {
  const auto earlier = [](const char* name) {
    write_model(name, {1.0});
    std::filesystem::last_write_time(base::resolve(std::string("C:\\proj\\") + name),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  };
  // The result of a run whose step does not name it.
  const auto made = [](StepOutcome& o) {
    write_model("A1_pgeom.dm", {1.0});
    o.expect(StepOutput{"A1_pgeom.dm"});
  };
  struct Case {
    const char* name;
    std::function<void()> before;  // the project before the run
    std::function<void(StepOutcome&)> run;
    bool chain;
    const char* told;
  };
  const Case cases[] = {
      {"results named", nullptr,
       [](StepOutcome& o) {
         o.name_results();
         write_model("A1_pgeom.dm", {1.0});
         write_model("B_pgeom.dm", {1.0});
         o.expect(StepOutput{"A1_pgeom.dm"});
         o.expect(StepOutput{"B_pgeom.dm"});
         o.expect(StepOutput{"A1_pgeom.dm"});
       },
       false, "complete\n\nWritten: A1_pgeom, B_pgeom."},
      {"a result its note names is not named again", nullptr,
       [](StepOutcome& o) {
         o.name_results();
         write_model("A1_pgeom.dm", {1.0});
         o.expect(StepOutput{"A1_pgeom.dm"});
         o.note("A1_pgeom holds 1 cell.");
       },
       false, "complete\n\nA1_pgeom holds 1 cell."},
      {"results of a step that does not name them", nullptr, made, false, "complete"},
      {"files written over in their place, grouped by how, and a copy of an earlier file",
       [&] {
         earlier("A1stm.dm");
         earlier("vparA1_AU_ALL1.dm");
       },
       [&](StepOutcome& o) {
         made(o);
         write_model("_vparA1_AU_ALL1_old.dm", {1.0});
         o.copied("vparA1_AU_ALL1.dm", "_vparA1_AU_ALL1_old.dm");
         for (const char* model : {"A1stm.dm", "Bstm.dm"}) {
           write_model(model, {1.0});
           o.rewrote(model, "given CW");
         }
         write_model("vparA1_AU_ALL1.dm", {1.0});
         o.rewrote("vparA1_AU_ALL1.dm");
       },
       false,
       "complete\n\nRewritten: A1stm, Bstm (given CW).\nRewritten: vparA1_AU_ALL1.\nThe earlier "
       "vparA1_AU_ALL1 "
       "is kept as _vparA1_AU_ALL1_old."},
      {"what the run did not write is not told", [&] { earlier("A1stm.dm"); },
       [&](StepOutcome& o) {
         made(o);
         o.rewrote("A1stm.dm", "given CW");
         o.copied("A1stm.dm", "_A1stm_old.dm");
       },
       false, "complete"},
      {"a copy of the run's own file keeps no earlier one", nullptr,
       [&](StepOutcome& o) {
         made(o);
         write_model("vparA1_AU_ALL1.dm", {1.0});
         write_model("_vparA1_AU_ALL1_old.dm", {1.0});
         o.copied("vparA1_AU_ALL1.dm", "_vparA1_AU_ALL1_old.dm");
       },
       false, "complete"},
      {"a result written over is named with how, in the closing words alone", [&] { earlier("A1_pgeom.dm"); },
       [](StepOutcome& o) {
         o.name_results();
         o.replace(StepOutput{"A1_pgeom.dm"});
         write_model("A1_pgeom.dm", {1.0});
         o.rewrote("A1_pgeom.dm", "with PCODE");
       },
       false, "complete\n\nRewritten: A1_pgeom (with PCODE)."},
      {"a chain's run", [&] { earlier("A1stm.dm"); },
       [](StepOutcome& o) {
         o.name_results();
         write_model("A1stm.dm", {1.0});
         o.rewrote("A1stm.dm", "given CW");
         write_model("A1_pgeom.dm", {1.0});
         o.expect(StepOutput{"A1_pgeom.dm"});
       },
       true, "complete"},
  };
  const auto no_models = [] {
    for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
      if (entry.path().extension() == ".dm") std::filesystem::remove(entry.path());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    no_models();
    if (c.before) c.before();
    g_batch_flag = c.chain ? -1 : 0;
    StepOutcome outcome("Geological Block Models");
    c.run(outcome);
    driver.expect_message(c.told);
    EXPECT_TRUE(outcome.tell("complete", dialogs::vbOKOnly));
  }
  g_batch_flag = 0;

  // A run that did not finish names what it wrote over after what is missing.
  no_models();
  earlier("A1stm.dm");
  StepOutcome outcome("Geological Block Models");
  write_model("A1stm.dm", {1.0});
  outcome.rewrote("A1stm.dm", "given CW");
  outcome.expect(StepOutput{"A1_pgeom.dm"});
  driver.expect_message(
      "Geological Block Models did not finish:\nA1_pgeom was not written\n\nRewritten: A1stm (given CW).");
  EXPECT_FALSE(outcome.tell("complete", dialogs::vbOKOnly));
}

}  // namespace
