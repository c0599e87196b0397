// The forms of the grade-estimation step: the kriging options, the local-mean options, the
// grade-estimation panel and the main window's "Grade Estimation" button.
#include <gtest/gtest.h>

#include "blockmodels/frm_prop.h"
#include "estimation/Frm_LM.h"
#include "estimation/frm_grade.h"
#include "krig_fixture.h"
#include "shared/sel_proj_area.h"
#include "shell/step_registry.h"
#include "shell/workflow_buttons.h"

namespace {

using krig_testing::Lines;

class EstimationForms : public krig_testing::KrigProject {};

// The variogram parameter form of the variography step, which the panel shows by its name.
class VariogramParameters : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_variogram";
  VariogramParameters() : Form(form_name) {}
};

TEST_F(EstimationForms, KrigingFormStartsFromItsDesignAndBindsBothTables) {
  auto& krig = forms::instance<frm_krig>();
  krig.show();
  EXPECT_EQ(krig.type_index(), 8);  // "CompAll1"
  EXPECT_EQ(krig.Option[12].caption(), "Compbh1");
  EXPECT_EQ(krig.Text1.text() + krig.Text2.text() + krig.Text3.text(), "553");
  for (const auto* box : {&krig.Check1, &krig.Check2, &krig.Check3, &krig.Check4})
    EXPECT_EQ(box->value(), forms::vbUnchecked);
  EXPECT_EQ(krig.Data1.record_source(), "Spar");
  EXPECT_EQ(krig.Data2.record_source(), "Ktop_cut");
  ASSERT_NE(krig.Data2.recordset(), nullptr);
  EXPECT_EQ(krig.Data2.recordset()->columns().front(), "REEF");
}

TEST_F(EstimationForms, MissingProjectDatabaseLeavesTheTablesUnbound) {
  base::kill("C:\\proj\\OXV.mdb");
  driver.expect_message(kProjectDatabaseMissing);
  driver.expect_message(kProjectDatabaseMissing);
  auto& krig = forms::instance<frm_krig>();
  krig.show();
  EXPECT_EQ(krig.Data1.recordset(), nullptr);
  auto& local = forms::instance<Frm_LM>();
  local.show();
  EXPECT_EQ(local.Data1.recordset(), nullptr);
}

TEST_F(EstimationForms, ExitClosesTheStepWithItsForms) {
  shell::run_workflow_button("Command21");
  driver.click(forms::instance<frm_krig>().Command1);
  EXPECT_FALSE(forms::find_form("MDIForm1")->loaded());
  EXPECT_FALSE(forms::find_form(frm_reefs::form_name)->loaded());
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

TEST_F(EstimationForms, LocalMeanFormKeepsItsMinimumAndAsksForTheSetup) {
  auto& local = forms::instance<Frm_LM>();
  local.show();
  EXPECT_EQ(local.Text10.text(), "20");
  EXPECT_EQ(local.Data1.record_source(), "Ktop_cut");
  driver.expect_message("Check the SPARDEC setup");
  driver.click(local.Command4);
  EXPECT_EQ(driver.shown().back().style, dialogs::vbInformation | dialogs::vbSystemModal);
}

TEST_F(EstimationForms, GradePanelLeadsToTheKrigingAndLocalMeanForms) {
  forms::instance<sel_proj_area>();
  auto& panel = forms::instance<frm_grade>();
  panel.show();
  driver.on_modal(frm_sel_var::form_name, [](forms::Form& f) { f.hide(); });
  driver.click(panel.Command3);
  EXPECT_FALSE(panel.loaded());
  EXPECT_TRUE(forms::instance<frm_krig>().visible());
  EXPECT_TRUE(forms::instance<frm_reefs>().visible());

  panel.show();
  driver.click(panel.Command5);
  EXPECT_EQ(g_op_code, 22);
  EXPECT_TRUE(forms::instance<Frm_LM>().visible());
  EXPECT_TRUE(forms::instance<FRM_PROP>().visible());

  panel.show();
  driver.click(panel.Command1);
  EXPECT_FALSE(panel.loaded());
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

// The main window's button opens the step's panels; "Apply" with a reef ticked runs the kriging.
TEST_F(EstimationForms, GradeEstimationButtonOpensThePanelsAndApplyRuns) {
  shell::run_workflow_button("Command21");
  for (const char* name : {"frm_krig", "frm_reefs", "sel_proj_area", "frm_sel_var", "FRM_PROP"})
    EXPECT_TRUE(forms::find_form(name)->visible()) << name;
  EXPECT_FALSE(forms::instance<FRM_PROP>().Command15.enabled());
  // With no variable chosen there is nothing to estimate: no copy of the start model is left under the
  // kriged model's name, and the run does not say "Complete".
  choose({13}, {});
  driver.expect_message(
      "Grade Estimation did not finish:\nno estimation variable is chosen: choose the variables to estimate "
      "(AU) on the variable form, then Apply again");
  driver.click(forms::instance<frm_krig>().Command2);
  EXPECT_TRUE(driver.transcript.empty()) << driver.transcript.front();
}

// The routines of the panel and of the local-mean form that no control calls.
TEST_F(EstimationForms, RoutinesNoControlCalls) {
  shell::register_step_form<VariogramParameters>();
  auto& panel = forms::instance<frm_grade>();
  std::vector<std::string> modal;
  for (const char* name : {"FRM_PROP", "frm_variogram"})
    driver.on_modal(name, [&modal](forms::Form& f) {
      modal.push_back(f.name());
      f.hide();
    });

  // The block-model origins with code 2 (grade start models).
  panel.show();
  g_op_code = 0;
  panel.show_block_model_origins();
  EXPECT_EQ(g_op_code, 2);
  // The variogram parameters, the panel hidden.
  panel.show_variogram_parameters();
  EXPECT_EQ(modal, (Lines{"FRM_PROP", "frm_variogram"}));
  EXPECT_FALSE(panel.visible());

  // ffunc.mac of the installation copied into the project and run after the window is cleared.
  drives_write("C:\\Program Files\\oxv\\ffunc.mac", "!START FFUNC\r\n!END\r\n");
  driver.transcript.clear();
  panel.run_ffunc_macro();
  EXPECT_EQ(driver.transcript, (Lines{"clear-design-window", "xrun 'ffunc.mac'"}));
  EXPECT_EQ(read_file("C:\\proj\\ffunc.mac"), "!START FFUNC\r\n!END\r\n");
  // The package refuses the first command: "Open Datamine", nothing more sent.
  recorder.raise_on("clear-design-window", "not running");
  driver.transcript.clear();
  driver.expect_message("Open Datamine");
  panel.run_ffunc_macro();
  EXPECT_EQ(driver.transcript, (Lines{"clear-design-window"}));
  EXPECT_EQ(driver.shown().back().style, dialogs::vbCritical);

  // The local-mean form's routine closes the step and the main window comes back.
  shell::run_workflow_button("Command21");
  forms::instance<Frm_LM>().show();
  forms::instance<Frm_LM>().close_step();
  EXPECT_FALSE(forms::find_form("MDIForm1")->loaded());
  EXPECT_FALSE(forms::find_form(Frm_LM::form_name)->loaded());
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

}  // namespace
