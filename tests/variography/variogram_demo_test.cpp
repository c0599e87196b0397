// The variography run on the demo project, carried out by the Datamine stand-in: the composites,
// domain perimeters and starting model of data/demo, an "Update Variograms" run of reef A1 and AU,
// and what it leaves: the experimental variogram of domain 1, dip domain 1, and the model rescaled to
// that variogram's variance.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "panel_fixture.h"
#include "platform/datamine.h"
#include "platform/datamine/geostatistics/fitting_window.h"
#include "platform/datamine/table.h"
#include "shared/Frm_lm_ft.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/model_borrowing.h"
#include "variography/relative_scaling.h"
#include "variography/variogram_run.h"

namespace {

using platform::dm::Table;
using variography_test::PanelTest;

Table project_table(const std::string& name) {
  return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
}

std::size_t column(const Table& table, const char* field) {
  const int f = table.find(field);
  EXPECT_GE(f, 0) << field;
  return static_cast<std::size_t>(f);
}

// NUGGET, ST1PAR4 and ST2PAR4 of the model record `vrefnum`.
std::vector<double> sills(const Table& model, double vrefnum) {
  for (std::size_t r = 0; r < model.rows(); ++r)
    if (model.number(column(model, "VREFNUM"), r) == vrefnum)
      return {model.number(column(model, "NUGGET"), r), model.number(column(model, "ST1PAR4"), r),
              model.number(column(model, "ST2PAR4"), r)};
  ADD_FAILURE() << "no record " << vrefnum;
  return {};
}

class VariogramDemo : public PanelTest {
 protected:
  enum class Mode { Fit, Update };
  // A run over A1's two pairs (domain 1 and domain 2, dip domain 1), each confirmed; a fitting run
  // waits for the box the geologist closes after fitting. The run ends "Complete"; an update names the
  // model file `model` it re-imported and the copy it kept of it first.
  void run_both_pairs(Mode mode, const std::string& model = "vparA1_AU_ALL1") {
    driver.answer_input("Y");
    driver.answer_input("Y");
    if (mode == Mode::Fit) driver.answer(dialogs::vbOK);
    driver.expect_message(mode == Mode::Fit ? "Complete"
                                            : "Complete\n\nRewritten: " + model +
                                                  " (rescaled to the new experimental variograms).\nThe "
                                                  "earlier " +
                                                  model + " is kept as _" + model + "_old.");
    m_variogram_model_p021();
  }

  void SetUp() override {
    PanelTest::SetUp();
    platform::use_standin();  // the package itself, not the recorder
    g_site_profile = 2;       // reef codes from reef_4.txt
    g_domain_type = 1;
    g_time_delay = 10;
    make_database();
    platform::open_database(project_database_file())
        ->create_table({"Grade", {{"INTERP", platform::FieldType::Text, 10}}});
    const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
    base::ch_dir("C:\\proj");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"compall1", "A1dom_per", "A1dipdom_per", "vparA1_AU_ALL1"}) {
      std::filesystem::copy_file(demo / (std::string(name) + ".asc"),
                                 base::resolve("C:\\proj\\" + std::string(name) + ".asc"));
      dm->ParseCommand("inpddf  &OUT=" + std::string(name) + " @PRINT=0 '" + name + ".asc'");
    }
    std::filesystem::copy_file(demo / "reef_4.txt", base::resolve("C:\\proj\\reef_4.txt"));
  }
};

TEST_F(VariogramDemo, UpdateRunWritesTheVariogramAndRescalesTheModelToItsVariance) {
  // Domain 1 of A1, dip domain 1: lag 25 along north, no top cut. Domain 2 has no parameter row, so
  // its record is carried over as it was.
  parameter_row("Vgrampar_p", "A1", 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  forms::instance<frm_sel_var>().List2.add_item("AU");
  forms::instance<frm_vgramr>().Option5.set_value(true);
  forms::instance<frm_variogram>().show();
  run_both_pairs(Mode::Update);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const Table variogram = project_table("vA1d11_AU_ALL1");
  ASSERT_GT(variogram.rows(), 0u);
  for (const char* field : {"AVE.DIST", "VGRAM", "VRGRADE", "AVGRADE"})
    EXPECT_GE(variogram.find(field), 0) << field;

  // The variance from its definition, over the test's own rectangle of domain 1 (X 960 to 1300,
  // Y 1960 to 2500): the population variance of AU of the A1 composites in it.
  const Table composites = project_table("compall1");
  std::vector<double> grades;
  for (std::size_t r = 0; r < composites.rows(); ++r) {
    const double x = composites.number(column(composites, "X"), r);
    const double y = composites.number(column(composites, "Y"), r);
    if (composites.text(column(composites, "REEF"), r) == "A1" && x >= 960 && x <= 1300 && y >= 1960 &&
        y <= 2500)
      grades.push_back(composites.number(column(composites, "AU"), r));
  }
  ASSERT_GE(grades.size(), 6u);
  double mean = 0, variance = 0;
  for (double g : grades) mean += g / static_cast<double>(grades.size());
  for (double g : grades) variance += (g - mean) * (g - mean) / static_cast<double>(grades.size());
  const double v = variogram.number(column(variogram, "VRGRADE"), 0);
  EXPECT_NEAR(v, variance, 1e-9 * variance);
  EXPECT_NEAR(variogram.number(column(variogram, "AVGRADE"), 0), mean, 1e-9 * mean);

  // Record 11 had nugget .3, C1 .5 and C2 .2 of a sill of 1: the new ones are .3 V, .5 V and .2 V.
  // Record 21 (domain 2, no parameter row) stays .2, .8 and 0.
  const Table model = project_table("vparA1_AU_ALL1");
  EXPECT_EQ(model.rows(), 2u);
  const std::vector<double> rescaled = sills(model, 11);
  ASSERT_EQ(rescaled.size(), 3u);
  EXPECT_NEAR(rescaled[0], .3 * v, 1e-9 * v);
  EXPECT_NEAR(rescaled[1], .5 * v, 1e-9 * v);
  EXPECT_NEAR(rescaled[2], .2 * v, 1e-9 * v);
  EXPECT_EQ(sills(model, 21), (std::vector<double>{.2, .8, 0}));
  // The backup holds the model as it was.
  EXPECT_EQ(sills(project_table("_vparA1_AU_ALL1_old"), 11), (std::vector<double>{.3, .5, .2}));

  // Relative scaling, domain 2 given domain 1's variogram (as a borrowing would): record 11's sill V
  // over the mean grade M squared, its shares kept (.3, .5, .2); record 21's sill 1 over M squared
  // (.2, .8, 0); both RELATIVE 1.
  base::ch_dir("C:\\proj");
  platform::create_datamine(platform::kDatamineApplication)
      ->ParseCommand("copy  &IN=vA1d11_AU_ALL1 &OUT=vA1d21_AU_ALL1");
  select_reef_and_variable();
  driver.expect_message("Complete");
  m_var_scale_rel_p097();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  const Table relative = project_table("vparA1_AU_ALL1");
  const double m2 = mean * mean;
  struct Expected {
    double vrefnum, sill;
    std::vector<double> shares;
  };
  for (const Expected& e : {Expected{11, v / m2, {.3, .5, .2}}, Expected{21, 1 / m2, {.2, .8, 0}}}) {
    const std::vector<double> scaled = sills(relative, e.vrefnum);
    ASSERT_EQ(scaled.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(scaled[i], e.shares[i] * e.sill, 1e-9 * e.sill);
  }
  EXPECT_EQ(relative.rows(), 2u);
  for (std::size_t r = 0; r < relative.rows(); ++r)
    EXPECT_EQ(relative.number(column(relative, "RELATIVE"), r), 1);
}

// The fitting mode: the stand-in's varfit fits model 11 (from the name vA1d11_AU_ALL1) to the new
// experimental variogram; model 21 stays. An update run then reads the 18 fields of the fitted
// record back and rescales it, and ffunc takes the model.
TEST_F(VariogramDemo, FittingRunSavesAFittedModelThatTheUpdateAndFfuncRead) {
  parameter_row("Vgrampar_p", "A1", 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  forms::instance<frm_sel_var>().List2.add_item("AU");
  forms::instance<frm_vgramr>().Option4.set_value(true);
  forms::instance<frm_variogram>().show();
  run_both_pairs(Mode::Fit);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const Table fitted = project_table("vparA1_AU_ALL1");
  EXPECT_EQ(fitted.rows(), 2u);
  const std::vector<double> fitted_sills = sills(fitted, 11);
  ASSERT_EQ(fitted_sills.size(), 3u);
  EXPECT_NE(fitted_sills, (std::vector<double>{.3, .5, .2}));  // no longer the demo's record
  for (double sill : fitted_sills) EXPECT_GE(sill, 0);
  EXPECT_EQ(sills(fitted, 21), (std::vector<double>{.2, .8, 0}));

  // The update re-reads the fitted record: its sill becomes the variance V, its shares kept. The run
  // before closed the step forms with the background window: the user chooses again.
  select_reef_and_variable();
  forms::instance<frm_vgramr>().Option4.set_value(false);
  forms::instance<frm_vgramr>().Option5.set_value(true);
  run_both_pairs(Mode::Update);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  const double v =
      project_table("vA1d11_AU_ALL1").number(column(project_table("vA1d11_AU_ALL1"), "VRGRADE"), 0);
  const std::vector<double> rescaled = sills(project_table("vparA1_AU_ALL1"), 11);
  ASSERT_EQ(rescaled.size(), 3u);
  const double old_sill = fitted_sills[0] + fitted_sills[1] + fitted_sills[2];
  EXPECT_NEAR(rescaled[0] + rescaled[1] + rescaled[2], v, 1e-9 * v);
  EXPECT_NEAR(rescaled[0], fitted_sills[0] / old_sill * v, 1e-9 * v);

  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand(
      "ffunc  &VMODPARM=vparA1_AU_ALL1 &OUT=_tffunc @VMODNUM=11 @LOG=0 @IPOINTS=2 @JPOINTS=2 "
      "@KPOINTS=1 '25' '25' '5' '!'");
  EXPECT_GT(project_table("_tffunc").rows(), 0u);
}

// In the running program varfit opens the fitting window on the pair's variogram and the run waits
// in it: the model the user saves is what the model file gets, and the run's closing box follows. A
// window closed without saving leaves the model file as it was; the run says so, goes on, and its
// closing words name the pair the person chose whose model was not written: not "Complete".
TEST_F(VariogramDemo, TheRunWaitsInTheFittingWindowAndGoesOnWhenItCloses) {
  parameter_row("Vgrampar_p", "A1", 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  std::vector<std::string> opened;
  bool save = true;
  platform::dm::set_fitting_window([&](platform::dm::VariogramFitting& fitting) {
    opened.push_back(fitting.variogram_file() + " into " + fitting.model_file());
    EXPECT_TRUE(fitting.set_nugget(0.123));
    return save;
  });
  const std::string closing_box =
      "Model A1 domain  1 ParameterAU. Write model to file as domain number (VREFNUM=domain number). Close "
      "this box after variogram modelling";
  const std::string refused =
      "The variogram model of vA1d11_AU_ALL1 could not be fitted: Datamine command varfit failed: the "
      "fitting "
      "window of vA1d11_AU_ALL1 was closed without saving: vparA1_AU_ALL1 is not written";
  for (const bool saving : {true, false}) {
    SCOPED_TRACE(saving ? "saved" : "cancelled");
    save = saving;
    select_reef_and_variable();
    forms::instance<frm_vgramr>().Option4.set_value(true);
    forms::instance<frm_variogram>().show();
    driver.answer_input("Y");
    driver.answer_input("Y");
    driver.expect_message(saving ? closing_box : refused);
    driver.expect_message(saving ? std::string("Complete")
                                 : "Variography did not finish:\nreef A1, AU, domain 1, dip domain 1 did not "
                                   "finish: its variogram model was not written (the fitting window of "
                                   "vA1d11_AU_ALL1 was closed without saving: vparA1_AU_ALL1 is not "
                                   "written)");
    m_variogram_model_p021();
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
    // Saved or not, model 11 has the nugget saved the first time; model 21 is the demo's.
    EXPECT_EQ(sills(project_table("vparA1_AU_ALL1"), 11)[0], 0.123);
    EXPECT_EQ(sills(project_table("vparA1_AU_ALL1"), 21), (std::vector<double>{.2, .8, 0}));
  }
  platform::dm::set_fitting_window({});
  EXPECT_EQ(opened, (std::vector<std::string>(2, "vA1d11_AU_ALL1 into vparA1_AU_ALL1")));
  const std::string log = drives.read("C:\\proj\\log_variogram.txt");
  EXPECT_NE(log.find("Created variogram model file :vA1d11_AU_ALL1"), std::string::npos);
  EXPECT_NE(log.find(refused), std::string::npos);
}

// The reference numbers of a model file in record order.
std::vector<double> references(const Table& model) {
  std::vector<double> out;
  for (std::size_t r = 0; r < model.rows(); ++r) out.push_back(model.number(column(model, "VREFNUM"), r));
  return out;
}

TEST_F(VariogramDemo, BorrowingTakesOnlyAWholeNumberOfAnotherRecordAndRestoreUndoesIt) {
  // Domain 2, dip domain 1 (T = 21) borrows in a model of 11 (sills .3, .5, .2) and 21 (.2, .8, 0),
  // and in a second case a model that also holds 219 (domain 21, dip domain 9; sills .1, .1, .1).
  const std::string with_219 =
      "VREFNUM, VANGLE1, VANGLE2, VANGLE3, VAXIS1, VAXIS2, VAXIS3, NUGGET, ST1, ST1PAR1, ST1PAR2, ST1PAR3, "
      "ST1PAR4, ST2, ST2PAR1, ST2PAR2, ST2PAR3, ST2PAR4\n"
      "11, 35, 0, 0, 3, 1, 2, 0.3, 1, 60, 40, 5, 0.5, 1, 150, 100, 10, 0.2\n"
      "21, 35, 0, 0, 3, 1, 2, 0.2, 1, 80, 50, 5, 0.8, 0, 0, 0, 0, 0\n"
      "219, 0, 0, 0, 3, 1, 2, 0.1, 1, 10, 10, 5, 0.1, 1, 20, 20, 5, 0.1\n";
  drives.write("C:\\proj\\with219.asc", with_219);
  drives.write("C:\\proj\\v11.asc", "LAG, VGRAM\n1, 0.5\n");
  struct Case {
    const char* what;
    bool t9_present;
    const char* answer;
    const char* message;  // nullptr: the record is borrowed
    std::vector<double> refs;
  };
  const Case cases[] = {
      // 21 becomes a copy of 11, first; the old 21 stays as 219.
      {"11", false, "11", nullptr, {21, 11, 219}},
      {"not a number", false, "1x", "Refnum 1x not in variogram model", {11, 21}},
      {"absent", false, "99", "Refnum 99 not in variogram model", {11, 21}},
      {"the pair's own", false, "21", "Refnum 21 is the pair's own model", {11, 21}},
      // Asked again after a wrong number, the pair borrows the right one.
      {"a wrong number, then 11", false, "99", nullptr, {21, 11, 219}},
      // 219 is a record of its own: the old 21 is dropped (the backup keeps it) and 219 stays as it was.
      {"T9 present", true, "11", nullptr, {21, 11, 219}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(std::string("inpddf  &OUT=vparA1_AU_ALL1 @PRINT=0 '") +
                     (c.t9_present ? "with219.asc" : "vparA1_AU_ALL1.asc") + "'");
    dm->ParseCommand("inpddf  &OUT=vA1d11_AU_ALL1 @PRINT=0 'v11.asc'");
    dm->ParseCommand("delete  &IN=vA1d21_AU_ALL1 @CONFIRM=0");
    select_reef_and_variable();
    forms::instance<frm_vgramr>().Option3.set_value(true);
    driver.answer_input("N");  // domain 1, dip domain 1: skipped
    driver.answer_input("Y");  // domain 2, dip domain 1
    driver.answer_input(std::string(c.answer));
    // A refused number is told and asked again: Cancel then borrows nothing, and the run does not pass
    // for "Complete". The pair answered No is named either way, and a pair whose refnum was cancelled.
    const auto refused = [&](const std::string& typed, const std::string& why) {
      return "\"" + typed +
             "\" is no answer to \"Reef :A1 domain 2 dip domain  1  Set equal to refnum=\": " + why +
             ". It must be the reference number of another record of vparA1_AU_ALL1 (11). Type it again, or "
             "press "
             "Cancel.";
    };
    if (c.message) {
      driver.expect_message(refused(c.answer, c.message));
      driver.answer_input(std::nullopt);
    } else if (std::string(c.what) == "a wrong number, then 11") {
      driver.expect_message(refused("99", "Refnum 99 not in variogram model"));
      driver.answer_input("11");
    }
    const std::string answered_no = "reef A1, AU, domain 1, dip domain 1";
    driver.expect_message(
        c.message ? "Borrowing of variogram models did not finish:\nnothing was made (answered No: " +
                        answered_no + "; reef A1, AU, domain 2, dip domain 1 (no refnum given))"
                  : "Complete\n\nAnswered No: " + answered_no);
    m_scalevar_p090();
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
    const Table model = project_table("vparA1_AU_ALL1");
    EXPECT_EQ(references(model), c.refs);
    if (c.message) continue;
    EXPECT_EQ(sills(model, 21), (std::vector<double>{.3, .5, .2}));
    EXPECT_EQ(sills(model, 219),
              c.t9_present ? (std::vector<double>{.1, .1, .1}) : (std::vector<double>{.2, .8, 0}));
    EXPECT_TRUE(base::file_exists("C:\\proj\\vA1d21_AU_ALL1.dm"));
    // Restore brings the model back as it was before the borrowing.
    select_reef_and_variable();
    m_restore_var_p089();
    EXPECT_EQ(references(project_table("vparA1_AU_ALL1")),
              c.t9_present ? (std::vector<double>{11, 21, 219}) : (std::vector<double>{11, 21}));
    EXPECT_EQ(sills(project_table("vparA1_AU_ALL1"), 21), (std::vector<double>{.2, .8, 0}));
  }
  const std::string log = drives.read("C:\\proj\\log_variogram_scale.txt");
  EXPECT_NE(log.find("Copy current vparA1_AU_ALL1 to vparA1_AU_ALL1_orig\r\n"), std::string::npos);
  EXPECT_NE(log.find("Domain  2 \r\nDip Domain  1 \r\n"), std::string::npos);
  EXPECT_EQ(log.find("Domain  1 \r\nDip Domain  1 \r\n"), std::string::npos);  // the skipped pair
}

// Composites of type ALL (the composite step makes compall as it makes compall1) have no variogram
// model yet: "Update Variograms" has nothing to rescale, and says before it starts which step makes
// the model; the step's forms stay for that run. "Model Variograms" on them then fits the model, which
// the update rescales.
TEST_F(VariogramDemo, UpdateOnCompositesWithoutAModelSaysWhichStepMakesIt) {
  base::ch_dir("C:\\proj");
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand("copy  &IN=compall1 &OUT=compall");
  parameter_row("Vgrampar_p", "A1", 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  forms::instance<frm_sel_var>().List2.add_item("AU");
  forms::instance<Frm_lm_ft>().Option[3].set_value(true);  // "CompAll"
  auto& options = forms::instance<frm_vgramr>();
  options.Option5.set_value(true);  // "Update Variograms"
  forms::instance<frm_variogram>().show();
  driver.expect_message(
      "Variography stopped: vparA1_AU_ALL.dm is missing. Variography with \"Model Variograms\" makes it.");
  m_variogram_model_p021();
  EXPECT_TRUE(error_log->entries().empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\vA1d11_AU_ALL.dm"));
  EXPECT_TRUE(options.loaded());
  EXPECT_EQ(g_step_done, kFalse);

  options.Option4.set_value(true);  // "Model Variograms"
  run_both_pairs(Mode::Fit);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  EXPECT_GT(project_table("vparA1_AU_ALL").rows(), 0u);

  select_reef_and_variable();
  forms::instance<Frm_lm_ft>().Option[3].set_value(true);
  forms::instance<frm_vgramr>().Option5.set_value(true);
  run_both_pairs(Mode::Update, "vparA1_AU_ALL");
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
}

}  // namespace
