// A step never reads what its command did not write: the layer that sends a step's commands removes
// the work files a command is sent to write before it, and stops the step when the command left one
// unwritten, with the package's reason.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/errors.h"
#include "base/work_file_names.h"
#include "dm_fixture.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/recorder.h"

namespace {

using dm_testing::DatamineProject;

// The description of the error a command raises, or nothing when it raises none.
std::optional<std::string> error_of(const DatamineProject& project, const std::string& command) {
  try {
    project.run(command);
  } catch (const base::RuntimeError& e) {
    return std::to_string(e.number()) + " " + e.description();
  }
  return std::nullopt;
}

class WorkOutputs : public ::testing::Test {
 protected:
  WorkOutputs() {
    // A block model with DENSITY, its cells 1 and 2 of 2.5 t/m3, and one with SG only.
    project.write_table("model_a", {"XC", "DENSITY", "AUTOT"}, {{"1", "2.5", "2"}, {"2", "2.5", "4"}});
    project.write_table("model_b", {"XC", "SG", "AUTOT"}, {{"1", "2.7", "1"}});
  }
  DatamineProject project;
};

// The block reconciliation's fault: model_a's tonnages are in _tmpm2 when model_b's extra names a
// field model_b lacks. The package writes nothing; what model_a left there must not be read as
// model_b's.
TEST_F(WorkOutputs, ACommandThatWritesNothingLeavesNoEarlierFileAndStopsTheStepWithItsReason) {
  const std::string tonnage = " &OUT=_tmpm2 @ECHO=0 'TON=10*DENSITY' '' 'GO'";
  project.run("extra  &IN=model_a" + tonnage);
  EXPECT_EQ(project.column("_tmpm2", "TON"), (std::vector<std::string>{"25", "25"}));
  EXPECT_EQ(error_of(project, "extra  &IN=model_b" + tonnage),
            "53 Datamine command extra wrote no _tmpm2 from model_b: field DENSITY is not in the file");
  EXPECT_FALSE(project.has_table("_tmpm2"));
  // A command reading it next says why it is not there, as before.
  EXPECT_EQ(error_of(project, "copy  &IN=_tmpm2 &OUT=_tmod3"),
            "440 Datamine command copy failed: file _tmpm2 does not exist: field DENSITY is not in the file");
}

// What the layer removes before a command, and what it leaves: a table of files in place before the
// command, the command, and whether the file is there after it.
TEST_F(WorkOutputs, OnlyTheWorkFilesACommandWritesAndDoesNotReadAreRemovedFirst) {
  base::keep_as_result("_trial_result.dm");
  const struct {
    const char* file;
    const char* command;  // writes nothing: its expression names a field model_b lacks
    bool stays;
  } cases[] = {
      // A work file it writes: removed, so the stale copy is gone.
      {"_tmp5", "extra  &IN=model_b &OUT=_tmp5 @ECHO=0 'T=DENSITY' '' 'GO'", false},
      {"_tstats", "extra  &IN=model_b &OUT=_tstats @ECHO=0 'T=DENSITY' '' 'GO'", false},
      // A result, a backup and a wireframe kept under "_" names are no work files: left alone.
      {"block_tons", "extra  &IN=model_b &OUT=block_tons @ECHO=0 'T=DENSITY' '' 'GO'", true},
      {"_trial_result", "extra  &IN=model_b &OUT=_trial_result @ECHO=0 'T=DENSITY' '' 'GO'", true},
      {"_model_old", "extra  &IN=model_b &OUT=_model_old @ECHO=0 'T=DENSITY' '' 'GO'", true},
      {"_tA1_tr", "extra  &IN=model_b &OUT=_tA1_tr @ECHO=0 'T=DENSITY' '' 'GO'", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    project.write_table(c.file, {"XC"}, {{"9"}});
    const auto error = error_of(project, c.command);
    EXPECT_EQ(project.has_table(c.file), c.stays);
    // Only a work file left unwritten stops the step: a result is the step's outcome to judge.
    EXPECT_EQ(error.has_value(), !c.stays);
  }
  // A work file the command also reads stays its input until the command has read it.
  project.write_table("_t1", {"XC"}, {{"9"}});
  project.run("append  &IN1=_t1 &IN2=model_a &OUT=_t1 @PRINT=0");
  EXPECT_EQ(project.column("_t1", "XC"), (std::vector<std::string>{"9", "1", "2"}));
}

// A recorder carries no command out: the work files are removed before each command all the same (a
// test scripts what the package writes), and nothing it left unwritten is told.
TEST_F(WorkOutputs, UnderARecorderTheFilesGoAndNothingIsToldUnwritten) {
  project.write_table("_tmp", {"XC"}, {{"9"}});
  platform::DatamineRecorder recorder;
  recorder.write_file_on("&OUT=_tmp2", "_tmp2.dm", "x");
  EXPECT_EQ(error_of(project, "copy  &IN=model_a &OUT=_tmp"), std::nullopt);
  EXPECT_EQ(error_of(project, "copy  &IN=model_a &OUT=_tmp2"), std::nullopt);
  EXPECT_FALSE(project.has_table("_tmp"));
  EXPECT_TRUE(project.has_table("_tmp2"));
}

}  // namespace
