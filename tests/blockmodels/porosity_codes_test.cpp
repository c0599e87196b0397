// Porosity codes and SG by perimeters: the porosity rows of a reef, the pit buttons' tables, the commands
// sent for the geological models (code 6) and the centroid blocks (code 10), and the files that skip a
// reef.
#include "blockmodels/porosity_codes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "blockmodels/centroid_models.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_por.h"
#include "blockmodels/frm_prop.h"
#include "fixed_table.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "platform/forms/data_controls.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/frm_projcode.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using Lines = std::vector<std::string>;

// A porosity table: one SG column per reef (named by its code) and DISSOL, rows in table order.
std::shared_ptr<testing_support::FixedTable> porosity_table() {
  return std::make_shared<testing_support::FixedTable>(
      std::vector<std::string>{"PCODE", "A1", "b", "DISSOL"},
      std::vector<testing_support::FixedTable::Row>{{"0", "2.7", "2.6", "0"},
                                                    {"1", "2.5", "2.4", "0.1"},
                                                    {"2", "2.4", "2.3", "0.2"},
                                                    {"3", "2.3", "2.2", "-0.05"},
                                                    {"4", "2.2", "2.1", "0.4"},
                                                    {"5", "2.1", "2", "0.5"}});
}

class PorosityCodes : public testing_support::FormsTest {
 protected:
  PorosityCodes() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
    g_site_profile = 2;  // reef codes from reef_4.txt
    forms::set_binder([this](const forms::Data& data) -> forms::BindResult {
      bound.push_back(data.database_name() + "|" + data.record_source());
      return table;
    });
    forms::instance<FRM_PROP>().Text1[4].set_text("10.0");
  }
  ~PorosityCodes() override { forms::set_binder(nullptr); }
  void tick(std::initializer_list<int> boxes) {
    for (int box : boxes) forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked);
  }
  void place(std::initializer_list<const char*> files) {
    for (const char* f : files) drives.write(std::string("C:\\proj\\") + f + ".dm", "");
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
  std::shared_ptr<testing_support::FixedTable> table = porosity_table();
  Lines bound;
};

TEST_F(PorosityCodes, SixRowsGiveTheCodesZeroToFive) {
  const PorosityRows a1 = porosity_rows(*table, "A1");
  EXPECT_EQ(a1[0], (std::pair<std::string, std::string>{"2.7", "0"}));
  EXPECT_EQ(a1[3], (std::pair<std::string, std::string>{"2.3", "-.05"}));
  EXPECT_EQ(a1[5], (std::pair<std::string, std::string>{"2.1", ".5"}));
  EXPECT_EQ(porosity_rows(*table, "B")[5].first, "2");           // the column "b": case does not count
  EXPECT_THROW(porosity_rows(*table, "C"), base::RuntimeError);  // no column of its own
  table->rows.pop_back();
  EXPECT_THROW(porosity_rows(*table, "A1"), base::RuntimeError);  // five rows
  table->rows.push_back({"5", "heavy", "2", "0.5"});
  EXPECT_THROW(porosity_rows(*table, "A1"), base::RuntimeError);  // not a number
}

TEST_F(PorosityCodes, PitButtonsBindTheirTables) {
  auto& form = forms::instance<frm_por>();
  form.show();
  EXPECT_EQ(form.StatusBar1.panel(2).text, "C:\\proj");
  struct Case {
    forms::CommandButton* button;
    const char* label;
    const char* table;
  };
  for (const Case& c : {Case{&form.Command1, "Ruvessa Table", "porosity_ruvessa"},
                        Case{&form.Command2, "Tolma Table", "porosity_tolma"},
                        Case{&form.Command3, "Wendaro Table", "porosity_wendaro"},
                        Case{&form.Command4, "Ruvessa Table", "porosity_ruvessa"},
                        Case{&form.Command5, "Tolma Table", "porosity_tolma"},
                        Case{&form.Command6, "Ruvessa Table", "porosity_ruvessa"}}) {
    SCOPED_TRACE(c.button->caption());
    bound.clear();
    form.Label1.set_caption("");
    c.button->click();
    EXPECT_EQ(form.Label1.caption(), c.label);
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound.back(), std::string("C:\\proj\\OXV.mdb|") + c.table);
  }
}

// The commands of one reef's coding from `model`, with the SG and DISSOL of A1's rows.
Lines coding(const std::string& model, const std::string& reef) {
  return {"extra  &IN=" + model + " &OUT=_tmp0 @ECHO=0 'PCODE=0' 'SG=2.7' 'DISSOL=0' 'GO'",
          "selexy  &IN=" + model + " &PERIM=" + reef +
              "por_per &OUT=_tmpsel1 *X=XC *Y=YC @OUTSIDE=0 @PERIM= 1 @PRINT=0",
          "extra  &IN=_tmpsel1 &OUT=_tmp1 @ECHO=0 'PCODE= 1' 'SG= 2.5' 'DISSOL= .1' '' 'GO'",
          "selexy  &IN=" + model + " &PERIM=" + reef +
              "por_per &OUT=_tmpsel2 *X=XC *Y=YC @OUTSIDE=0 @PERIM= 2 @PRINT=0",
          "extra  &IN=_tmpsel2 &OUT=_tmp2 @ECHO=0 'PCODE= 2' 'SG= 2.4' 'DISSOL= .2' '' 'GO'",
          "selexy  &IN=" + model + " &PERIM=" + reef +
              "por_per &OUT=_tmpsel3 *X=XC *Y=YC @OUTSIDE=0 @PERIM= 3 @PRINT=0",
          "extra  &IN=_tmpsel3 &OUT=_tmp3 @ECHO=0 'PCODE= 3' 'SG= 2.3' 'DISSOL=-.05' '' 'GO'",
          "selexy  &IN=" + model + " &PERIM=" + reef +
              "por_per &OUT=_tmpsel4 *X=XC *Y=YC @OUTSIDE=0 @PERIM= 4 @PRINT=0",
          "extra  &IN=_tmpsel4 &OUT=_tmp4 @ECHO=0 'PCODE= 4' 'SG= 2.2' 'DISSOL= .4' '' 'GO'",
          "selexy  &IN=" + model + " &PERIM=" + reef +
              "por_per &OUT=_tmpsel5 *X=XC *Y=YC @OUTSIDE=0 @PERIM= 5 @PRINT=0",
          "extra  &IN=_tmpsel5 &OUT=_tmp5 @ECHO=0 'PCODE= 5' 'SG= 2.1' 'DISSOL= .5' '' 'GO'",
          "addmod  &IN1=_tmp4 &IN2=_tmp5 &OUT=_t @TOLERNCE=0.0001",
          "addmod  &IN1=_tmp3 &IN2=_t &OUT=_t1 @TOLERNCE=0.0001",
          "addmod  &IN1=_tmp2 &IN2=_t1 &OUT=_t @TOLERNCE=0.0001",
          "addmod  &IN1=_tmp1 &IN2=_t &OUT=_t1 @TOLERNCE=0.0001"};
}

TEST_F(PorosityCodes, GeologicalModelsAreRewrittenWithTheCodes) {
  g_op_code = 6;
  auto& geo = forms::instance<frm_geo_num>();
  geo.Check1[1].set_value(forms::vbChecked);
  geo.Check1[2].set_value(forms::vbChecked);
  for (int b = 4; b <= 6; ++b) geo.Text1[b].set_text(b == 6 ? " 2 " : "20");
  tick({1, 3});
  // C has no perimeters: skipped, and named once in the closing words, which are not "complete";
  // A1's second model is there.
  place({"A1por_per", "A1_pgeom", "A1_geo_20202"});
  recorder.write_outputs("A1_");
  forms::instance<frm_por>().show();
  forms::instance<frm_por>().Command1.click();
  driver.expect_message("Porosity codes did not finish:\nFile Cpor_per.dm does not exists");
  m_op6_p();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  Lines expected;
  for (const std::string model : {"A1_pgeom", "A1_geo_20202"}) {
    for (const auto& line : coding(model, "A1")) expected.push_back(line);
    expected.push_back("addmod  &IN1=_tmp0 &IN2=_t1 &OUT=_tmp2 @TOLERNCE=0.0001");
    expected.push_back("extra  &IN=_tmp2 &OUT=" + model +
                       " @ECHO=0 'REEF;A8=\"A1\"' 'MODEL;A8=\"OXV\"' '' 'GO'");
  }
  EXPECT_EQ(recorder.commands(), expected);
}

TEST_F(PorosityCodes, CentroidBlocksTakeThePitOfTheProjectAreaAndTheXSizeAsANumber) {
  g_op_code = 10;
  g_project_area = "Yssel";
  tick({1});
  place({"A1por_per", "_tcen1"});
  // Model 1 is not ticked: the X size "10.0" still names the output, as a number. "complete" only
  // once the model and its CSV copy are written.
  recorder.write_outputs("cen10_A1_mod");
  recorder.write_file_on("'cen10_A1_mod.csv'", "cen10_A1_mod.csv", "1,2,3\r\n");
  driver.expect_message("complete");
  m_op6_p();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  EXPECT_EQ(bound.back(), "C:\\proj\\OXV.mdb|porosity_ruvessa");
  Lines expected = coding("_tcen1", "A1");
  // The centroid model takes REEF and MODEL as the geological models do: its CSV copy names them.
  expected.push_back("addmod  &IN1=_tmp0 &IN2=_t1 &OUT=_tmp2 @TOLERNCE=0.0001");
  expected.push_back(
      "extra  &IN=_tmp2 &OUT=cen10_A1_mod @ECHO=0 'REEF;A8=\"A1\"' 'MODEL;A8=\"OXV\"' '' 'GO'");
  expected.push_back(
      "output  &IN=cen10_A1_mod *F1=YC *F2=XC *F3=ZC *F4=VT *F5=PCODE *F6=SG *F7=DISSOL *F8=AUBLK *F9=REEF "
      "*F10=MODEL @CSV=1 @NODD=0 @ECHO=0 'cen10_A1_mod.csv'");
  EXPECT_EQ(recorder.commands(), expected);
}

TEST_F(PorosityCodes, AFailedCodingIsReportedNotComplete) {
  g_op_code = 10;
  g_project_area = "Elsewhere";  // a project area without a porosity table
  tick({1});
  place({"A1por_per", "_tcen1"});
  driver.expect_message(
      "There is no porosity table for the project area \"Elsewhere\": choose a pit on \"Porosity "
      "Options\".");
  m_op6_p();
  EXPECT_TRUE(recorder.commands().empty());

  // With a table: the package writes no centroid model (the recorder writes nothing): logged, no
  // "complete". (The blocks are placed again: the run before left them as its work files, which the
  // next run's start removes.)
  g_project_area = "Tolma";
  place({"_tcen1"});
  m_op6_p();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries().front().error_number, 378);
}

// ---- Centroid models ----

class CentroidModels : public PorosityCodes {
 protected:
  CentroidModels() {
    g_op_code = 10;
    g_project_area = "Tolma";
    const char* start[] = {"1000", "2000", "100", "10.0", "10", "5", "4", "4", "2"};
    for (int k = 1; k <= 9; ++k) forms::instance<FRM_PROP>().Text1[k].set_text(start[k - 1]);
    place({"reef_tr", "reef_pt"});
  }
  // "Ruvessa Ridge (rr)", the first option, chosen on the project-code form.
  void choose_ruvessa_ridge() {
    driver.on_modal<frm_projcode>([](frm_projcode& codes) {
      codes.Option(1).set_value(true);
      codes.Command1.click();
    });
  }
};

// The regularisation and the two selections of the reef of box i (its wireframe value is i here).
Lines centroid_blocks(const std::string& reef, int i) {
  const std::string tcen = "_tcen" + std::to_string(i);
  return {"regmod  &IN1=spro10 &IN2=rr_" + reef + "mod &OUT=_tmp *F1=AUBLK *F2=VT @PRINT=0",
          "sortx  &IN=_tmp &OUT=_tmp1 *KEY1=IJK @BINS=5 @ORDER=1",
          "SELTRI  &IN=_tmp1 &OUT=_tmp2 &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
          "@TOLERANC=0.001 {WFVALUE=" +
              std::to_string(i) + "}",
          "SELTRI  &IN=_tmp2 &OUT=" + tcen +
              " &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=4 @TOLERANC=0.001 {WFVALUE=14}"};
}

TEST_F(CentroidModels, AReefWithoutItsModelIsSkippedAndItsOldBlocksAreNotCoded) {
  // B (box 2) has no model rr_Bmod; its centroid blocks of an earlier run are still there.
  tick({1, 2});
  place({"rr_A1mod", "A1por_per", "Bpor_per", "_tcen2"});
  recorder.write_file_on("&OUT=_tcen1", "_tcen1.dm", "");
  recorder.write_outputs("cen10_A1_mod");
  recorder.write_file_on("'cen10_A1_mod.csv'", "cen10_A1_mod.csv", "1,2,3\r\n");
  choose_ruvessa_ridge();
  // The skipped reef keeps the run from finishing, in the step's own words, and nothing says
  // "complete" before them.
  driver.expect_message("Centroid model did not finish:\nFile rr_Bmod.dm does not exists");
  CreateCentroidModels();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  // The typed X size "10.0" names the prototype as the regularisation reads it: spro10.
  Lines expected{"unload-all-data", "unload-all-data",
                 "protom  &OUT=spro10 @ROTMOD=0 'N' 'Y' '1000' '2000' '100' '10.0' '10' '5' '4' '4' '2'"};
  for (const auto& line : centroid_blocks("A1", 1)) expected.push_back(line);
  for (const auto& line : coding("_tcen1", "A1")) expected.push_back(line);
  // The centroid model takes REEF and MODEL as the geological models do: its CSV copy names them.
  expected.push_back("addmod  &IN1=_tmp0 &IN2=_t1 &OUT=_tmp2 @TOLERNCE=0.0001");
  expected.push_back(
      "extra  &IN=_tmp2 &OUT=cen10_A1_mod @ECHO=0 'REEF;A8=\"A1\"' 'MODEL;A8=\"OXV\"' '' 'GO'");
  expected.push_back(
      "output  &IN=cen10_A1_mod *F1=YC *F2=XC *F3=ZC *F4=VT *F5=PCODE *F6=SG *F7=DISSOL *F8=AUBLK *F9=REEF "
      "*F10=MODEL @CSV=1 @NODD=0 @ECHO=0 'cen10_A1_mod.csv'");
  EXPECT_EQ(recorder.commands(), expected);
  EXPECT_EQ(bound.back(), "C:\\proj\\OXV.mdb|porosity_tolma");
  EXPECT_FALSE(forms::instance<frm_projcode>().loaded());
}

// "Complete" only over the outputs: no ticked reef with its model builds nothing (no coding, no
// "Complete"); a model coded without its CSV copy is named as not written.
TEST_F(CentroidModels, CompleteOnlyWhenEveryModelAndItsCopyAreWritten) {
  tick({1});
  choose_ruvessa_ridge();
  driver.expect_message(
      "Centroid model did not finish:\nFile rr_A1mod.dm does not exists\nNo centroid model was made: no "
      "ticked "
      "reef has its block model rr_<reef>mod in the project directory.");
  CreateCentroidModels();
  for (const auto& command : recorder.commands())
    EXPECT_EQ(command.find("cen10"), std::string::npos) << command;

  place({"rr_A1mod", "A1por_per"});
  recorder.clear();
  recorder.write_file_on("&OUT=_tcen1", "_tcen1.dm", "");
  recorder.write_outputs("cen10_A1_mod");
  choose_ruvessa_ridge();
  driver.expect_message("Centroid model did not finish:\ncen10_A1_mod.csv was not written");
  CreateCentroidModels();

  // With its CSV copy written the model is complete.
  recorder.write_file_on("'cen10_A1_mod.csv'", "cen10_A1_mod.csv", "1,2,3\r\n");
  choose_ruvessa_ridge();
  driver.expect_message("Complete\rOutput files cen10_reef_mod");
  CreateCentroidModels();
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(CentroidModels, RefusalsSendNoModelCommand) {
  tick({1});
  struct Case {
    const char* missing;  // a project file taken away
    const char* x_size;   // the X cell size typed
    std::string message;
    Lines commands;
  };
  const std::string hint =
      "\rMake sure the reef wireframe files reef_tr and reef_pt exist in the project directory";
  for (const Case& c :
       {Case{"reef_tr.dm", "10", "File reef_tr.dm does not exists" + hint, {"unload-all-data"}},
        Case{"reef_pt.dm", "10", "File reef_pt.dm does not exists" + hint, {"unload-all-data"}},
        Case{"",
             "ten",
             "The box \"X Cell Size (Start Unrotated)\" of the Select Block Model Origins form must hold a "
             "number above 0 and at most 10000 (it holds \"ten\"). Nothing was built.",
             {}}}) {
    SCOPED_TRACE(c.message);
    place({"reef_tr", "reef_pt"});
    if (*c.missing) base::kill(std::string("C:\\proj\\") + c.missing);
    forms::instance<FRM_PROP>().Text1[4].set_text(c.x_size);
    recorder.clear();
    driver.expect_message(c.message);
    CreateCentroidModels();
    EXPECT_EQ(recorder.commands(), c.commands);
  }
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(CentroidModels, AFailedCodingIsNotComplete) {
  // No centroid model comes back from the package: the coding fails and says so in the error log.
  tick({1});
  place({"rr_A1mod", "A1por_per"});
  recorder.write_file_on("&OUT=_tcen1", "_tcen1.dm", "");
  choose_ruvessa_ridge();
  driver.expect_message(
      "Centroid model did not finish:\nThe porosity codes were not added: the centroid models are not "
      "complete.");
  CreateCentroidModels();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries().front().error_number, 378);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
}

}  // namespace
