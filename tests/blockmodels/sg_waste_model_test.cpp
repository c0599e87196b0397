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
  const auto zone = [](const char* name, int pcode) {
    return std::string("extra  &IN=_tmp") + name + " &OUT=_tmp" + name +
           "b @ECHO=0 'PCODE=" + std::to_string(pcode) + "' 'DISSOL=0' 'RCLASS=0' 'SG=2.6' 'WSG=2.6' '' 'GO'";
  };
  EXPECT_EQ(
      recorder.commands(),
      (Lines{"unload-all-data",
             "trifil  &PROTO=sprogeo &MODEL=_tmpm &WIRETR=dtopo_tr &WIREPT=dtopo_pt @MODLTYPE=3 @ZONE=0 "
             "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=1",
             "selexy  &IN=_tmpm &PERIM=project_per &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
             "seltri  &IN=_tmpm1 &OUT=_tmplat &WIRETR=wz_b_lat_tr &WIREPT=wz_b_lat_pt *X=XC *Y=YC *Z=ZC "
             "@SELECT=1 @TOLERANC=0.0001",
             "seltri  &IN=_tmpm1 &OUT=_TMP &WIRETR=wz_b_ox_tr &WIREPT=wz_b_ox_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
             "@TOLERANC=0.0001",
             "seltri  &IN=_tmp &OUT=_tmpox &WIRETR=wz_b_lat_tr &WIREPT=wz_b_lat_pt *X=XC *Y=YC *Z=ZC "
             "@SELECT=2 @TOLERANC=0.0001",
             "seltri  &IN=_tmpm1 &OUT=_TMP &WIRETR=wz_b_tran_tr &WIREPT=wz_b_tran_pt *X=XC *Y=YC *Z=ZC "
             "@SELECT=1 @TOLERANC=0.0001",
             "seltri  &IN=_tmp &OUT=_tmptran &WIRETR=wz_b_ox_tr &WIREPT=wz_b_ox_pt *X=XC *Y=YC *Z=ZC "
             "@SELECT=2 @TOLERANC=0.0001",
             "seltri  &IN=_tmpm1 &OUT=_tmpfresh &WIRETR=wz_b_tran_tr &WIREPT=wz_b_tran_pt *X=XC *Y=YC "
             "*Z=ZC @SELECT=2 @TOLERANC=0.0001",
             zone("lat", 1),
             zone("ox", 2),
             zone("tran", 3),
             zone("fresh", 4),
             "sortx  &IN=_tmplatb &OUT=_tmplats *KEY1=IJK @BINS=5 @ORDER=1",
             "sortx  &IN=_tmpoxb &OUT=_tmpoxs *KEY1=IJK @BINS=5 @ORDER=1",
             "sortx  &IN=_tmptranb &OUT=_tmptrans *KEY1=IJK @BINS=5 @ORDER=1",
             "sortx  &IN=_tmpfreshb &OUT=_tmpfreshs *KEY1=IJK @BINS=5 @ORDER=1",
             "append  &IN1=_tmplats &IN2=_tmpoxs &OUT=_tmp1 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
             "sortx  &IN=_tmp1 &OUT=_tmp1s *KEY1=IJK @BINS=5 @ORDER=1",
             "append  &IN1=_tmp1s &IN2=_tmptrans &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
             "sortx  &IN=_tmp2 &OUT=_tmp2s *KEY1=IJK @BINS=5 @ORDER=1",
             "append  &IN1=_tmp2s &IN2=_tmpfreshs &OUT=_tmp3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
             "sortx  &IN=_tmp3 &OUT=wastemod *KEY1=IJK @BINS=5 @ORDER=1",
             "addmod  &IN1=wastemod &IN2=ltmod &OUT=_tmpgr @TOLERNCE=0.001",
             "sortx  &IN=_tmpgr &OUT=_tmpgrs *KEY1=IJK @BINS=5 @ORDER=1",
             "extra  &IN=_tmpgrs &OUT=_tmpm @ECHO=0 'GC=3' '' 'GO'",
             "seltri  &IN=_tmpm &OUT=_tmpm1 &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
             "@TOLERANC=0.0001",
             "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'GC=1' 'IF (AUBLK>0)' 'GC=2' 'END' '' 'GO'",
             "sortx  &IN=_tmpm &OUT=_tmpms *KEY1=IJK @BINS=5 @ORDER=1",
             "sortx  &IN=_tmpm2 &OUT=_tmpm2s *KEY1=IJK @BINS=5 @ORDER=1",
             "addmod  &IN1=_tmpms &IN2=_tmpm2s &OUT=_tmpms2 @TOLERNCE=0.001",
             "sortx  &IN=_tmpms2 &OUT=pit_waste *KEY1=IJK @BINS=5 @ORDER=1"}));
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
        Case{"empty output name", true, "C:\\proj\\ltmod.dm", "  ",
             "No output name was given: nothing was built."},
        Case{"output name with a parameter", true, "C:\\proj\\ltmod.dm", "out &IN=x",
             "The output name \"out &IN=x\" holds more than letters, digits and underscores: nothing was "
             "built."}}) {
    SCOPED_TRACE(c.name);
    if (c.waste_row) density_row("W", 2.6);
    if (c.waste_row) driver.answer_open_file(c.model);
    if (c.model) driver.answer_input(c.output);
    if (*c.message) driver.expect_message(c.message);
    g_current_file = "lastmodel";  // what an earlier dialog left
    CreateSgWasteModel();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_FALSE(base::file_exists("C:\\proj\\sg_log.txt"));
  }
}

}  // namespace
