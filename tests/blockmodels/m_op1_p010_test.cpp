// The start models: golden command scripts through the recorder with their stmod_log.txt, the run
// values, the input checks and the faults the run guards against.
#include "blockmodels/m_op1_p010.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_stm_opt.h"
#include "blockmodels/start_model_fixture.h"
#include "blockmodels/start_model_run.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

using testing_support::start_model_log_header;
using testing_support::StartModels;
constexpr const char* kLog = testing_support::kStartModelLog;

std::string header() {
  return start_model_log_header();
}

TEST_F(StartModels, RunValuesFollowRotationAndTheShortTermCode) {
  struct Case {
    std::int16_t rotated, op_code;
    StartModelSpace expected;
  };
  const Case cases[] = {
      {kFalse, 1, {"", 0}},      {kTrue, 1, {"rt_", 10}},  {kTrue, 11, {"rt_", 10}},
      {kFalse, 62, {"st_", 30}}, {kTrue, 62, {"st_", 30}},  // 62 wins over the rotation
  };
  for (const auto& c : cases) EXPECT_EQ(start_model_space(c.rotated, c.op_code), c.expected);
}

// Site profile 1, reef solids (domain type 2), reefs A1 (box 13, wireframe value 3) and B (box 20,
// wireframe value 41), with display, volume and waste model.
TEST_F(StartModels, InteractiveRunOfReefSolids) {
  g_site_profile = 1;
  g_domain_type = 2;
  testing_support::write_reef_files({3, 41});  // each start model holds its reef whole
  wfvalue_found();
  prototype(1, testing_support::kReefFilesPrototype);
  prop().Check1.set_value(forms::vbChecked);
  prop().Check3.set_value(forms::vbChecked);
  prop().Check4.set_value(forms::vbChecked);
  tick(13);
  tick(20);
  std::string volume_of;
  recorder.on_command("extra  &IN=A1stm", [&](const std::string&) { volume_of = "1500\r\n"; });
  recorder.on_command("extra  &IN=Bstm", [&](const std::string&) { volume_of = "250.5\r\n"; });
  recorder.on_command("'_tstats.csv'",
                      [&](const std::string&) { drives.write("C:\\proj\\_tstats.csv", volume_of); });
  driver.expect_message("Reef A1 Complete", dialogs::vbOK);
  driver.expect_message("Reef B Complete", dialogs::vbOK);
  driver.expect_message("Complete", dialogs::vbOK);

  m_op1_p010();

  const auto reef = [](const std::string& code, const std::string& wfn, bool first) {
    std::vector<std::string> c = {
        "copy  &IN=reef_tr &OUT=_tmptr {WFVALUE= " + wfn + "}",
        "trifil  &PROTO=spros &MODEL=_tmp &WIRETR=_tmptr &WIREPT=REEF_pt @MODLTYPE=1 @MAXDIP=0 @SPLITS=0 "
        "@PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
        "seltri  &IN=_tmp &OUT=_tmp1 &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
        "@TOLERANC=0.001",
        "selexy  &IN=_tmp1 &PERIM=project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
        "sortx  &IN=_tmp &OUT=" + code + "stm *KEY1=IJK @BINS=5 @ORDER=1",
        "wf-display-switch",
        "model-wf-display-switch",
        "get-wf-data &reef_tr &reef_pt",
        "open-model-file &" + code + "stm '1.0' 'yes'",
        "percentile-fill 'ZINC' '8.0'",
        "zoom-all-graphics",
        "model-wf-display-switch",
        "wf-display-switch",
        "extra  &IN=" + code + "stm &OUT=_TMP @ECHO=0 'VOL=XINC*YINC*ZINC' 'GO'",
        "stats  &IN=_tmp &OUT=_tstats *F1=VOL",
        "output  &IN=_tstats *F1=TOTAL @CSV=1 @NODD=1 @ECHO=0 '_tstats.csv'"};
    if (first) {
      c.push_back("copy  &IN=" + code + "stm &OUT=reefstm");
    } else {
      c.push_back("addmod  &IN1=reefstm &IN2=" + code + "stm &OUT=_tmp @TOLERNCE=0.0001");
      c.push_back("copy  &IN=_tmp &OUT=reefstm");
    }
    return c;
  };
  std::vector<std::string> expected = {
      "extra  &IN=reef_tr &OUT=_tmpfield @ECHO=0 'A=WFVALUE' '' 'GO'",
      "protom  &OUT=spros @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '5' '5' '2' '100' '100' '1'"};
  for (const auto& c : reef("A1", "3", true)) expected.push_back(c);
  for (const auto& c : reef("B", "41", false)) expected.push_back(c);
  for (const std::string c :
       {"trifil  &PROTO=spros &MODEL=_tmp &WIRETR=dtopo_tr &WIREPT=dtopo_pt @MODLTYPE=3 @MAXDIP=0 @SPLITS=0 "
        "@PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
        // the cells above the Z origin as typed, inside the project
        "selexy  &IN=_tmp &PERIM=project_per &OUT=_tmp2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>300}",
        "extra  &IN=_tmp2 &OUT=_tmp5 @ECHO=0 'ZONE=0' '' 'GO'",  // the surface fill's cells are waste first
        "extra  &IN=reefstm &OUT=_tmp @ECHO=0 'ZONE=1' '' 'GO'",
        "addmod  &IN1=_tmp5 &IN2=_tmp &OUT=_tmp3 @TOLERNCE=0.0001",
        "sort  &IN=_tmp3 &OUT=wstm *KEY1=IJK @BINS=5 @ORDER=1 {ZONE=0}",  // the cells no reef took
        "zoom-all-graphics"})  // the start models written, shown together at the end
    expected.push_back(c);
  EXPECT_EQ(recorder.commands(), expected);

  // A volume is printed as a number: one blank before a value that is not negative, one after.
  EXPECT_EQ(drives.read(kLog), header() +
                                   "Option selected to only use blocks below surface\r\n\r\n"
                                   "A1 - Volume =  1500 \r\n\r\n"
                                   "Option selected to only use blocks below surface\r\n\r\n"
                                   "B - Volume =  250.5 \r\n\r\n");
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(g_current_reef, "B");
  // The reef boxes keep their ticks.
  EXPECT_EQ(forms::instance<frm_reefs>().rcb[13].value(), forms::vbChecked);
  EXPECT_TRUE(log->entries().empty());
}

// A file of the reef check that it cannot read (an empty file, which the package, here the recorder,
// never reads) leaves the check not made: the step does not finish, and names the file.
TEST_F(StartModels, AReefFileTheCheckCannotReadKeepsTheStepFromComplete) {
  g_site_profile = 1;
  g_domain_type = 2;
  wfvalue_found();
  prototype(1, testing_support::kReefFilesPrototype);
  tick(13);  // A1, wireframe value 3
  struct Case {
    const char* file;
    std::string why;
  };
  const Case cases[] = {
      {"reef_tr.dm", "reef_tr cannot be read"},
      {"reef_pt.dm", "reef_pt cannot be read"},
      {"project_per.dm", "project_per cannot be read (file project_per.dm is not a Datamine file)"},
      {"dtopo_tr.dm", "dtopo_tr cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing_support::write_reef_files({3});  // held whole but for the file emptied
    drives.write(std::string("C:\\proj\\") + c.file, "");
    g_step_done = kTrue;  // an earlier step's
    driver.expect_message(
        "Start Models did not finish:\nWhether A1stm holds the whole of reef A1 was not checked: " + c.why +
        ".");
    m_op1_p010();
    EXPECT_EQ(g_step_done, kFalse);
  }
}

// Site profile 6, stacked perimeters (domain type 3), the short-term chain in rotated space: the inputs
// are tested under "rt_", the run works under "st_" on boxes 31 to 39, and both surface branches run.
TEST_F(StartModels, ShortTermRunInRotatedSpace) {
  g_site_profile = 6;
  g_domain_type = 3;
  g_rotated = kTrue;
  g_op_code = 62;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\n");
  project_files({"rt_project_per.dm", "rt_REEF_per.dm", "st_reef_per.dm"});  // st_reef_per is used as it is
  prototype(31, {"-500", "100", "3700", "10", "10", "5", "50", "40", "60"});
  prop().Text1[11].set_text("not read");
  tick(1);

  driver.expect_message("Complete", dialogs::vbOK);
  m_op1_p010();

  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "copy  &IN=project_per &OUT=st_project_per",
          "copy  &IN=dtopo_tr &OUT=st_dtopo_tr",
          "copy  &IN=dtopo_pt &OUT=st_dtopo_pt",
          "protom  &OUT=st_spros @ROTMOD=0 'N' 'Y' '-500' '100' '3700' '10' '10' '5' '50' '40' '60'",
          "trifil  &PROTO=st_spros &MODEL=_tmpt &WIRETR=st_dtopo_tr &WIREPT=st_dtopo_pt @MODLTYPE=3 "
          "@MAXDIP=0 "
          "@SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
          "selexy  &IN=_tmpt &PERIM=st_project_per &OUT=_tmpt2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          "selper  &IN=_tmpt2 &PERIMIN=st_reef_per &OUT=_tmp *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
          "@DMINUS=0 @PRINT=0 {REEF='A1'}",
          "seltri  &IN=_tmp &OUT=_tmp1 &WIRETR=st_dtopo_tr &WIREPT=st_dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
          "@TOLERANC=0.001",
          "copy  &IN=_tmp &OUT=_tmp1 {ZC> 3800, ZC< 3970}",  // the suite form's design levels
          "selexy  &IN=_tmp1 &PERIM=st_project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          "sortx  &IN=_tmp &OUT=st_A1stm *KEY1=IJK @BINS=5 @ORDER=1",
          "copy  &IN=st_A1stm &OUT=st_reefstm",
      }));
  // The wireframe fill makes no waste cells: nothing is stored as the reef's waste model.
  EXPECT_EQ(drives.read(kLog), header() +
                                   "Option selected to only use blocks below surface\r\n\r\n"
                                   "Option selected to keep all reef blocks above surface\r\n\r\n"
                                   "No waste cells for reef A1: wst_A1stm not made\r\n\r\n");
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(StartModels, InputChecksByDomainTypeStopBeforeTheLog) {
  const std::string wireframes =
      "Make sure the reef wireframe files reef_tr and reef_pt exist in the project directory";
  const std::string topo =
      "Make sure the original topo files dtopo_tr and dtopo_pt exist in the project directory";
  struct Case {
    std::int16_t domain_type;
    bool three_d;
    std::vector<const char*> files;
    bool wfvalue;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1,
       true,
       {},
       true,
       "File project_per.dm does not exists\rMake sure the resource boundary file project_per file exists in "
       "the "
       "project directory\rData Compilation makes project_per.dm."},
      {3,
       true,
       {"project_per.dm"},
       true,
       "File REEF_per does not exists\rMake sure the REEF_per file exist in the project directory\rNo step "
       "of the "
       "workbench makes REEF_per.dm: put the site's file into the project."},
      {2,
       true,
       {"project_per.dm"},
       true,
       "File reef_tr.dm does not exists\r" + wireframes + "\rData Compilation makes reef_tr.dm."},
      {2,
       true,
       {"project_per.dm", "reef_tr.dm"},
       false,
       "The Filed WFVALUE does not exists. Use the create reef_tr/pt file option under TOOLS option"},
      {2,
       true,
       {"project_per.dm", "reef_tr.dm"},
       true,
       "File reef_pt.dm does not exists\r" + wireframes + "\rData Compilation makes reef_pt.dm."},
      {2,
       true,
       {"project_per.dm", "reef_tr.dm", "reef_pt.dm"},
       true,
       "File dtopo_tr.dm does not exists\r" + topo + "\rData Compilation makes dtopo_tr.dm."},
      {2,
       true,
       {"project_per.dm", "reef_tr.dm", "reef_pt.dm", "dtopo_tr.dm"},
       true,
       topo + "\rData Compilation makes dtopo_pt.dm."},
      {2,
       false,
       {},
       true,
       "File project_per.dm does not exists\rMake sure the resource boundary file project_per file exists in "
       "the project directory\rData Compilation makes project_per.dm."},  // 2D: the perimeter alone
  };
  tick(13);
  wfvalue_found();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    for (const char* name : {"project_per.dm", "reef_tr.dm", "reef_pt.dm", "dtopo_tr.dm", "_tmpfield.dm"})
      if (base::file_exists(std::string("C:\\proj\\") + name)) base::kill(std::string("C:\\proj\\") + name);
    for (const char* name : c.files) project_files({name});
    recorder.clear();
    wfvalue = c.wfvalue;
    g_domain_type = c.domain_type;
    (c.three_d ? prop().Option4 : prop().Option3).set_value(true);
    driver.expect_message(c.message);
    g_step_done = kTrue;
    m_op1_p010();
    EXPECT_EQ(driver.shown().back().style & dialogs::vbCritical, dialogs::vbCritical);
    EXPECT_FALSE(base::file_exists(kLog));
    EXPECT_EQ(g_step_done, kFalse);
    for (const auto& command : recorder.commands()) EXPECT_EQ(command.find("protom"), std::string::npos);
  }
}

TEST_F(StartModels, NumbersAreCheckedBeforeAnythingIsWritten) {
  struct Case {
    std::int16_t op_code;
    int box;             // FRM_PROP box (0: none)
    const char* option;  // frm_stm_opt box (nullptr: none)
    std::string message;
  };
  const Case cases[] = {
      // Box 5: tab 0, unrotated frame, fifth field; box 35: tab 1, rotated frame, fifth field. A chain run
      // (62) checks the boxes by the form's rules as its button would.
      {1, 5, nullptr,
       "The box \"Y Cell Size (Start Unrotated)\" of the Select Block Model Origins form must hold a number "
       "above 0 and at most 10000 (it holds \"1O\"). The start model did not run."},
      {62, 35, nullptr,
       "The box \"Y Cell Size (Geo Rotated)\" of the Select Block Model Origins form must hold a number "
       "above 0 "
       "and at most 10000 (it holds \"1O\"). The start model did not run."},
      {1, 0, "Text1",
       "The box \"Splits\" of the Start Model Options form must hold a whole number from 0 to 3 (it holds "
       "\"x\"). "
       "The start model did not run."},
      {1, 0, "Text4",
       "The box \"Sub cells Y\" of the Start Model Options form must hold a whole number from 1 to 100 (it "
       "holds "
       "\"x\"). The start model did not run."},
  };
  g_domain_type = 1;
  project_files({"project_per.dm"});
  tick(13);
  wfvalue_found();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    forms::instance<frm_stm_opt>().unload();
    prop().unload();
    g_op_code = c.op_code;
    if (c.box) prop().Text1[c.box].set_text("1O");
    if (c.option)
      dynamic_cast<forms::TextBox*>(forms::instance<frm_stm_opt>().control(c.option))->set_text("x");
    driver.expect_message(c.message);
    m_op1_p010();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_FALSE(base::file_exists(kLog));
    EXPECT_FALSE(base::file_exists("C:\\proj\\st_project_per.dm"));
  }
}

// Scratch files of an earlier reef or run are gone before a reef's first command, so that a command
// that writes nothing cannot hand them on as this reef's cells or volume.
TEST_F(StartModels, ScratchOfAnEarlierReefIsRemovedBeforeEachReef) {
  g_site_profile = 1;
  g_domain_type = 1;
  project_files({"_tmp.dm", "_tmp1.dm", "_tmp1w.dm", "_tmpa.dm", "_tstats.csv"});
  testing_support::write_reef_files({3});  // A1's start model holds its reef whole
  prototype(1, testing_support::kReefFilesPrototype);
  tick(13);
  std::vector<std::string> left;
  recorder.on_command("copy  &IN=reef_tr", [&](const std::string&) {
    for (const char* name : {"_tmp.dm", "_tmp1.dm", "_tmp1w.dm", "_tmpa.dm", "_tstats.csv"})
      if (base::file_exists(std::string("C:\\proj\\") + name)) left.push_back(name);
  });
  prop().Check4.set_value(forms::vbUnchecked);
  driver.expect_message("Complete");
  m_op1_p010();
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_EQ(g_step_done, kTrue);
}

// "Keep blocks above surface" keeps cells only in the short-term chain; elsewhere the cut below the
// surface stands, and the log says only that.
TEST_F(StartModels, KeepAboveSurfaceOutsideTheShortTermChainKeepsTheCut) {
  g_site_profile = 5;
  g_domain_type = 1;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\n");
  testing_support::write_reef_files({1});  // A1's start model holds its reef whole
  prototype(1, testing_support::kReefFilesPrototype);
  prop().Option2.set_value(true);
  prop().Check4.set_value(forms::vbUnchecked);
  tick(1);
  driver.expect_message("Complete");
  m_op1_p010();
  const auto commands = recorder.commands();
  EXPECT_NE(
      std::find(commands.begin(), commands.end(),
                "seltri  &IN=_tmp &OUT=_tmp1 &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
                "@TOLERANC=0.001"),
      commands.end());
  EXPECT_EQ(drives.read(kLog), header() + "Option selected to only use blocks below surface\r\n\r\n");
}

// Site profile 6 in a chain run with the block-model method: the reef's own waste cells become its waste
// start model, cut at the chain's base level; a stale waste set of an earlier reef is never stored.
TEST_F(StartModels, SiteWasteModelComesOnlyFromTheReefsOwnWasteCells) {
  g_site_profile = 6;
  g_domain_type = 3;
  g_batch_flag = kTrue;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\n");
  project_files({"project_per.dm", "REEF_per.dm"});
  tick(1);
  tick(2);
  std::vector<std::string> filled;
  start_model_fills().block_model_method_project = [](StartModelRun&) { return true; };
  start_model_fills().block_model_method_reef = [&](StartModelRun& run) {
    filled.push_back(run.reef + " " + run.method_mark);
    drives.write("C:\\proj\\_tmp.dm", "");
    if (run.reef == "A1") drives.write("C:\\proj\\_tmpw.dm", "");  // B has no waste cells
    return true;
  };
  // The package writes _tmp1w with the waste cells below the surface, and again with those above the
  // chain's base level.
  recorder.write_file_on("&OUT=_tmp1w", "_tmp1w.dm", "");
  m_op1_p010();
  EXPECT_EQ(filled, (std::vector<std::string>{"A1 Y", "B Y"}));
  const auto commands = recorder.commands();
  const auto count = [&](const std::string& text) {
    return std::count(commands.begin(), commands.end(), text);
  };
  EXPECT_EQ(
      count("seltri  &IN=_tmpw &OUT=_tmp1w &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
            "@TOLERANC=0.001"),
      1);
  EXPECT_EQ(count("copy  &IN=_tmp1w &OUT=_tmpaw {ZC>3800}"), 1);  // the suite form's base level as typed
  EXPECT_EQ(count("sortx  &IN=_tmpw &OUT=wA1stm *KEY1=IJK @BINS=5 @ORDER=1"), 1);
  EXPECT_EQ(count("sortx  &IN=_tmpw &OUT=wBstm *KEY1=IJK @BINS=5 @ORDER=1"), 0);
  EXPECT_NE(drives.read(kLog).find("No waste cells for reef B: wBstm not made\r\n"), std::string::npos);
  EXPECT_EQ(g_step_done, kTrue);
}

}  // namespace

namespace {

// A rejected command ends the run in its handler: logged with the context of the moment, the log
// closed, the progress window gone and the step reported unfinished.
TEST_F(StartModels, ARejectedCommandEndsTheRunInItsHandler) {
  struct Case {
    const char* command;
    const char* context;
  };
  const Case cases[] = {
      {"protom", "Error creating protom file spros.dm. Check block model origin etc"},
      {"sortx  &IN=_tmp &OUT=A1stm", ""},
  };
  g_site_profile = 5;
  g_domain_type = 1;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\n");
  project_files({"project_per.dm", "reef_tr.dm"});
  tick(1);
  std::string rejected;
  recorder.on_command("", [&](const std::string& command) {
    if (command.starts_with(rejected)) base::raise_error(440, "Automation error");
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    log->clear();
    rejected = c.command;
    m_op1_p010();
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].error_number, 297);
    EXPECT_EQ(log->entries()[0].unit_name, "m_op1_p010");
    EXPECT_EQ(log->entries()[0].context, c.context);
    EXPECT_FALSE(base::channel_open(5));
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
    EXPECT_EQ(g_step_done, kFalse);
  }
}

}  // namespace
