// The site waste model: the commands around the chosen model, the header of sg_log.txt, and the
// refusals that leave nothing written.
#include "blockmodels/sg_waste_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_sg.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/project_database.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "weathering_zone_commands.h"

namespace {

using Lines = std::vector<std::string>;

class SgWasteModel : public testing_support::FormsTest {
 protected:
  SgWasteModel() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 6;
    g_user_name = "GEOLOGIST";
    drives.write("C:\\proj\\ltmod.dm", "");
    shell::create_project_database("C:\\proj\\OXV.mdb");
    forms::instance<FRM_PROP>().show();
    forms::instance<frm_reefs>().show();
    // The package leaves the waste model with its grade cost codes: the run's outcome is read from it.
    recorder.write_outputs("pit_waste", {"GC"});
  }
  void density_row(const std::string& code, double density) {
    auto db = platform::open_database("C:\\proj\\OXV.mdb");
    db->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value(code), platform::Value(density)});
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

TEST_F(SgWasteModel, TheWasteModelTakesTheWasteDensityAndTheChosenModelItsGradeCostCodes) {
  density_row("A1", 2.71);
  density_row("W", 2.6);  // the waste density: every zone of the waste model takes it
  driver.answer_open_file("C:\\proj\\ltmod.dm");
  driver.answer_input("pit_waste");
  driver.expect_message("Complete");
  CreateSgWasteModel();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  Lines expected{"unload-all-data",
                 "trifil  &PROTO=sprogeo &MODEL=_tmpm &WIRETR=dtopo_tr &WIREPT=dtopo_pt @MODLTYPE=3 @ZONE=0 "
                 "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=1",
                 "selexy  &IN=_tmpm &PERIM=project_per &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0"};
  for (const auto& line : weathering_zone_commands("_tmpm1", "wastemod", {"2.6", "2.6", "2.6", "2.6"}))
    expected.push_back(line);
  for (const std::string line :
       {"addmod  &IN1=wastemod &IN2=ltmod &OUT=_tmpgr @TOLERNCE=0.001",
        "sortx  &IN=_tmpgr &OUT=_tmpgrs *KEY1=IJK @BINS=5 @ORDER=1",
        "extra  &IN=_tmpgrs &OUT=_tmpm @ECHO=0 'GC=3' '' 'GO'",
        "seltri  &IN=_tmpm &OUT=_tmpm1 &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
        "@TOLERANC=0.0001",
        "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'GC=1' 'IF (AUBLK>0)' 'GC=2' 'END' '' 'GO'",
        "sortx  &IN=_tmpm &OUT=_tmpms *KEY1=IJK @BINS=5 @ORDER=1",
        "sortx  &IN=_tmpm2 &OUT=_tmpm2s *KEY1=IJK @BINS=5 @ORDER=1",
        "addmod  &IN1=_tmpms &IN2=_tmpm2s &OUT=_tmpms2 @TOLERNCE=0.001",
        "sortx  &IN=_tmpms2 &OUT=pit_waste *KEY1=IJK @BINS=5 @ORDER=1"})
    expected.push_back(line);
  EXPECT_EQ(recorder.commands(), expected);
  // The test clock stands at 14 March 2026, 09:30:00.
  const std::string rule(74, '-');
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\sg_log.txt"),
            (Lines{"Date : 03-14-2026  Time : 09:30:00", "User: GEOLOGIST", rule, "",
                   "The following SG parameters were used",
                   "SG and WSG 2.6 (Sg_qy row W) for laterite, oxide, transition and fresh rock", rule, "",
                   "Grade Cost Code has been added  1 - Waste above reef   2 -Reef  3 -Other", "", rule}));
  EXPECT_FALSE(forms::instance<FRM_PROP>().loaded());
  EXPECT_FALSE(forms::instance<frm_reefs>().loaded());
  EXPECT_TRUE(testing_support::main_window().visible());
}

TEST_F(SgWasteModel, ARefusalLeavesNothingWritten) {
  static constexpr const char* kRefused = "(refused and asked again)";
  struct Case {
    const char* name;
    bool waste_row;
    std::optional<std::string> model;   // the file chosen, nothing when the dialog is cancelled
    std::optional<std::string> output;  // the name typed, nothing when the box is cancelled
    const char* message;                // "" when the user stopped the step
  };
  for (const Case& c :
       {Case{"no waste row", false, std::nullopt, std::nullopt,
             "The table Sg_qy has no row W with the density of the waste: nothing was built."},
        Case{"model dialog cancelled", true, std::nullopt, std::nullopt, ""},
        Case{"output box cancelled", true, "C:\\proj\\ltmod.dm", std::nullopt, ""},
        // A name the output cannot have is asked again; here the box is then cancelled.
        Case{"empty output name", true, "C:\\proj\\ltmod.dm", "  ", kRefused},
        Case{"output name with a parameter", true, "C:\\proj\\ltmod.dm", "out &IN=x", kRefused},
        Case{"the model it is built from", true, "C:\\proj\\ltmod.dm", "LTMOD", kRefused},
        Case{"a work file's name", true, "C:\\proj\\ltmod.dm", "_tmp", kRefused}}) {
    SCOPED_TRACE(c.name);
    if (c.waste_row) density_row("W", 2.6);
    if (c.waste_row) driver.answer_open_file(c.model);
    if (c.model) driver.answer_input(c.output);
    if (c.message == kRefused) {
      // The model read and a work file's name are told as such.
      const std::string quoted = "\"" + *c.output + "\"";
      const std::string reason =
          *c.output == "LTMOD"  ? quoted + " names a file the step reads. It"
          : *c.output == "_tmp" ? quoted +
                                      " begins \"_t\" as the steps' work files do, which Delete Temporary "
                                      "Files removes. It"
                                : "it";
      driver.expect_message(
          quoted + " is no answer to \"Combined wasre and reef model output name?\": " + reason +
          " must be a file name of letters, digits and underscores, at most 64 of them, not "
          "beginning \"_t\" as the steps' work files do, not the name of a file the step "
          "reads. Type it again, or press Cancel.");
      driver.answer_input(std::nullopt);
    } else if (*c.message) {
      driver.expect_message(c.message);
    }
    g_current_file = "lastmodel";  // what an earlier dialog left
    CreateSgWasteModel();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_FALSE(base::file_exists("C:\\proj\\sg_log.txt"));
  }
}

}  // namespace
