// The estimation chain of the general grade-control window: calls and the state each step starts
// with, the guards, the rotation boxes, and the one-step compositing run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "chain_fixture.h"
#include "gradecontrol/frm_gc.h"
#include "platform/datamine/table.h"
#include "shared/Frm_lm_ft.h"
#include "shared/chain_marks.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/step_windows.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using namespace chain_testing;

// Stands for the rotation form: its direction, "Rotate" at design.
class RotateForm : public forms::Form {
 public:
  static constexpr const char* form_name = "Frm_rotate";
  RotateForm() : Form(form_name) { Option1.set_value(true); }
  forms::OptionButton Option1{*this, "Option1"};  // "Rotate"
  forms::OptionButton Option2{*this, "Option2"};  // "Rotate Back"
};

// Stands for the block-model origins form: its space, "Unrotated" at design.
class OriginsForm : public forms::Form {
 public:
  static constexpr const char* form_name = "FRM_PROP";
  OriginsForm() : Form(form_name) { Option5.set_value(true); }
  forms::OptionButton Option5{*this, "Option5"};  // "Unrotated"
  forms::OptionButton Option6{*this, "Option6"};  // "Rotated"
};

class GeneralChain : public testing_support::FormsTest {
 protected:
  GeneralChain() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 5;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\n");
    shell::clear_step_registry();
    for (const char* name : {"m_rotate_data_p047", "m_op1_p010", "m_op2_p012", "m_local_mean_p013",
                             "m_variogram_model_p021", "m_krig_p014", "m_op5_p011", "m_op7_p015",
                             "rotate_back_final_models", "m_combine_reefs_p020", "m_compdh_p001"})
      names.push_back(name);
    steps = std::make_unique<RecordedSteps>(names);
    shell::register_step_form<RotateForm>();
    shell::register_step_form<OriginsForm>();
    shell::register_step_form<frm_reefs>();
    shell::register_step_form<Frm_lm_ft>();
    shell::register_step_form<CompositeForm>();
    forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  }
  ~GeneralChain() override { shell::clear_step_registry(); }
  frm_gc& form() { return forms::instance<frm_gc>(); }

  testing_support::TempDrives drives;
  std::vector<std::string> names;
  std::unique_ptr<RecordedSteps> steps;
};

TEST_F(GeneralChain, EachStepStartsWithTheStateTheChainDefines) {
  // What a run of the site suite leaves: the short-term code; and a batch flag a form's box left set.
  g_batch_flag = kTrue;
  g_op_code = 62;
  for (forms::CheckBox* box : {&form().Check1, &form().Check2, &form().Check7, &form().Check8, &form().Check9,
                               &form().Check10, &form().Check11, &form().Check12, &form().Check13})
    box->set_value(forms::vbChecked);
  form().Check15.set_value(forms::vbChecked);
  driver.expect_message(
      "Complete\rDone: 1) Rotate Data, 2) Create Start Models, 3) Create Grade Start Model, 4) Update "
      "variograms, 5) Krig Model, 6) Create geological Model, 7) Combine Geo and Grade Models, 8) Rotate "
      "Back "
      "data, 9) Combine Reefs");
  form().Command5.click();
  EXPECT_EQ(steps->calls,
            (std::vector<std::string>{
                "m_rotate_data_p047 op=62 batch=0", "m_op1_p010 op=11 batch=0", "m_op2_p012 op=2 batch=0",
                "m_local_mean_p013 op=2 batch=-1", "m_variogram_model_p021 op=2 batch=-1",
                "m_krig_p014 op=2 batch=-1", "m_op5_p011 op=2 batch=-1", "m_op7_p015 op=30 batch=-1",
                "rotate_back_final_models op=23 batch=-1", "m_combine_reefs_p020 op=23 batch=-1"}));
  EXPECT_EQ(g_rotated, kTrue);
  EXPECT_EQ(g_batch_flag, kTrue) << "the run puts back the batch flag it found";
  EXPECT_EQ(g_op_code, 23);
  EXPECT_TRUE(background_window()->visible());
}

// The steps that finished are unticked and painted done, as on the site suite's chains; a step that
// failed (the rotating back) stays ticked and unpainted.
// The status window a step leaves up (the local means' "Completed Local Mean Model") is closed with
// the chain, so that it stands over neither the summary nor the boxes.
TEST_F(GeneralChain, FinishedStepsAreMarkedDone) {
  for (forms::CheckBox* box : {&form().Check2, &form().Check12, &form().Check9})
    box->set_value(forms::vbChecked);
  form().Check15.set_value(forms::vbChecked);
  steps->failing = {"rotate_back_final_models"};
  steps->on_call["m_krig_p014"] = [] { forms::instance<frm_message>().show(); };
  driver.answer(dialogs::vbOK);
  form().Command5.click();
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  for (forms::CheckBox* box : {&form().Check2, &form().Check9}) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), kStepDoneColour) << box->caption();
  }
  EXPECT_EQ(form().Check12.value(), forms::vbChecked);
  EXPECT_NE(form().Check12.back_color(), kStepDoneColour);
}

// The combination of step 7 ends by bringing back the main window, as it does when run on its own: the
// main window, which the chain's window had in its place, goes again, and comes back with that window's
// "Exit".
TEST_F(GeneralChain, TheMainWindowAStepBroughtBackStandsNotOverTheChainsWindow) {
  steps->on_call["m_op7_p015"] = [] { show_main_window(); };
  for (forms::CheckBox* box : {&form().Check11, &form().Check12}) box->set_value(forms::vbChecked);
  form().Check15.set_value(forms::vbChecked);
  form().show();
  driver.answer(dialogs::vbOK);
  form().Command5.click();
  const forms::Form* main = forms::find_form("frmMain");
  EXPECT_FALSE(main && main->visible());
  EXPECT_TRUE(background_window()->visible());
  EXPECT_TRUE(form().visible());
}

// "Rotated space" off: the chain works unrotated, so a step that rotates is refused before anything
// runs, with what to change. Ticking the nine boxes leaves it off.
TEST_F(GeneralChain, NothingIsRotatedOutsideRotatedSpace) {
  for (forms::CheckBox* box : {&form().Check1, &form().Check2, &form().Check7, &form().Check8, &form().Check9,
                               &form().Check10, &form().Check11, &form().Check12, &form().Check13})
    box->set_value(forms::vbChecked);
  ASSERT_EQ(form().Check15.value(), forms::vbUnchecked);
  driver.expect_message(
      "\"Rotated space\" is off, so the chain works on the unrotated files and rotates nothing: untick 1) "
      "Rotate Data and 8) Rotate Back data, or tick \"Rotated space\" to work in rotated space. Nothing was "
      "run.");
  form().Command5.click();
  EXPECT_TRUE(steps->calls.empty());
}

// Step 1 counts as done through the rotation's outcome (g_step_done) alone, never through its words: a
// box starting "Complete" from a rotation that did not report it finished is no finished step. The
// rotation rotates, whichever direction its form was left on.
TEST_F(GeneralChain, RotateDataCountsThroughItsOutcome) {
  struct Case {
    const char* said;    // the rotation's closing words, none when empty
    const char* reason;  // the reason it noted
    bool finished;       // it set g_step_done
    const char* summary;
  };
  for (const Case& c :
       {Case{"Complete", "", true, "Complete\rDone: 1) Rotate Data"},
        Case{"Complete", "", false, "Not finished\rFailed: 1) Rotate Data"},
        Case{"Rotate/Unrotate Data did not finish:\nrt_compall1 is missing", "rt_compall1 is missing", false,
             "Not finished\rFailed: 1) Rotate Data (rt_compall1 is missing)"}}) {
    SCOPED_TRACE(c.summary);
    forms::instance<RotateForm>().Option2.set_value(true);
    bool rotating = false;
    steps->on_call["m_rotate_data_p047"] = [&rotating, c] {
      rotating = forms::instance<RotateForm>().Option1.value();
      if (*c.reason) note_failure_reason(c.reason);
      if (*c.said) dialogs::msg_box(c.said, dialogs::vbInformation);
    };
    if (c.finished)
      steps->failing.clear();
    else
      steps->failing = {"m_rotate_data_p047"};
    form().Check1.set_value(forms::vbChecked);
    form().Check15.set_value(forms::vbChecked);
    driver.expect_message(c.summary);
    form().Command5.click();
    EXPECT_TRUE(rotating);
  }
}

// The space is read once, from "Rotated space", as the run starts, and every step starts in it: never
// in a space the origins form was left on by an earlier run (its "Rotated", which the kriging reads),
// nor in one a step's form set on the way (the variography's "Rotated" option).
TEST_F(GeneralChain, EveryStepStartsInTheSpaceTheFormChose) {
  auto& origins = forms::instance<OriginsForm>();
  for (const bool rotated : {false, true}) {
    SCOPED_TRACE(rotated ? "rotated" : "unrotated");
    origins.Option6.set_value(!rotated);
    origins.Option5.set_value(rotated);
    g_rotated = rotated ? kFalse : kTrue;
    std::vector<std::string> spaces;
    for (const char* name : {"m_op1_p010", "m_variogram_model_p021", "m_krig_p014", "m_op7_p015"})
      steps->on_call[name] = [&spaces, &origins, name] {
        spaces.push_back(std::string(name) + (g_rotated == kTrue ? " rotated" : " unrotated") +
                         (origins.Option6.value() ? " Rotated" : " Unrotated"));
        g_rotated = g_rotated == kTrue ? kFalse : kTrue;  // a form of the step turned the space
        origins.Option6.set_value(!origins.Option6.value());
        origins.Option5.set_value(!origins.Option6.value());
      };
    for (forms::CheckBox* box : {&form().Check2, &form().Check8, &form().Check9, &form().Check11})
      box->set_value(forms::vbChecked);
    form().Check15.set_value(rotated ? forms::vbChecked : forms::vbUnchecked);
    driver.answer(dialogs::vbOK);
    form().Command5.click();
    const std::string space = rotated ? " rotated Rotated" : " unrotated Unrotated";
    EXPECT_EQ(spaces, (std::vector<std::string>{"m_op1_p010" + space, "m_variogram_model_p021" + space,
                                                "m_krig_p014" + space, "m_op7_p015" + space}));
  }
}

TEST_F(GeneralChain, KrigingNeverStartsWithTheShortTermCode) {
  g_op_code = 62;
  form().Check9.set_value(forms::vbChecked);
  form().Check15.set_value(forms::vbChecked);
  driver.expect_message("Complete\rDone: 5) Krig Model");
  form().Command5.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_krig_p014 op=1 batch=-1"}));
  EXPECT_EQ(g_rotated, kTrue);
}

// A step that failed names its reason in the summary, which is no "Complete"; the kriging after it
// would read the variograms it did not make, so it is not run and is named with the step that stopped
// it.
TEST_F(GeneralChain, TheSummaryGivesTheReasonAStepFailedForAndTheStepsAfterItAreNotRun) {
  form().Check8.set_value(forms::vbChecked);
  form().Check9.set_value(forms::vbChecked);
  steps->failing = {"m_variogram_model_p021"};
  steps->on_call["m_variogram_model_p021"] = [] {
    note_failure_reason(
        "not enough samples for a variogram (6 at least) of reef B1, AU, domain 1, dip domain 1");
  };
  driver.expect_message(
      "Not finished\rFailed: 4) Update variograms (not enough samples for a variogram (6 at least) of reef "
      "B1, AU, domain 1, dip domain 1)\rNot run: 5) Krig Model (not run: 4) Update variograms did not "
      "finish)");
  form().Command5.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_variogram_model_p021 op=0 batch=-1"}));
}

// Grade models that did not finish end step 3 there: the local mean would work on models not built.
TEST_F(GeneralChain, GradeModelsThatDidNotFinishEndTheGradeStartModelStep) {
  form().Check7.set_value(forms::vbChecked);
  steps->failing = {"m_op2_p012"};
  steps->on_call["m_op2_p012"] = [] { note_failure_reason("A1stm.dm is missing"); };
  driver.expect_message("Not finished\rFailed: 3) Create Grade Start Model (A1stm.dm is missing)");
  form().Command5.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_op2_p012 op=2 batch=0"}));
}

// The reef combination reports its outcome: a combined model not made fails step 9 even when nothing
// said why, never a step merely "run" under a summary saying "Complete".
TEST_F(GeneralChain, AReefCombinationThatMadeNoModelFailsItsStep) {
  form().Check13.set_value(forms::vbChecked);
  steps->failing = {"m_combine_reefs_p020"};
  driver.expect_message("Not finished\rFailed: 9) Combine Reefs");
  form().Command5.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_combine_reefs_p020 op=0 batch=-1"}));
}

TEST_F(GeneralChain, GuardsAndAnEmptyRun) {
  // Nothing ticked: the space follows "Rotated space", the background window comes back, no message.
  g_rotated = kTrue;
  form().Command5.click();
  EXPECT_EQ(g_rotated, kFalse);
  EXPECT_TRUE(background_window()->visible());

  // Start models without a reef.
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbUnchecked);
  form().Check2.set_value(forms::vbChecked);
  form().Check15.set_value(forms::vbChecked);
  driver.expect_message("No reefs selected");
  form().Command5.click();
  EXPECT_EQ(g_rotated, kFalse) << "nothing changed";

  // A step this build does not have.
  shell::clear_step_registry();
  shell::register_step_routine("m_op1_p010", [] {});
  form().Check1.set_value(forms::vbChecked);
  driver.expect_message(
      "These steps are not available in this build: 1) Rotate Data. Untick them to run the others; nothing "
      "was "
      "run.");
  form().Command5.click();
  EXPECT_TRUE(steps->calls.empty());
}

// In rotated space 9) combines the final models 8) brought back to real coordinates. One brought back
// before its reef's final model was made again (7) run since without 8)) is an older estimate: it is
// not handed on. With 8) ticked too, the chain brings the model back first and then combines it.
TEST_F(GeneralChain, RotatedSpaceCombinesNoModelBroughtBackBeforeItsFinalModel) {
  const auto write_at = [this](const char* file, std::chrono::minutes offset) {
    drives.write(std::string("C:\\proj\\") + file, "");
    std::filesystem::last_write_time(base::resolve(std::string("C:\\proj\\") + file),
                                     std::filesystem::file_time_type::clock::now() + offset);
  };
  write_at("B1_urt.dm", std::chrono::minutes(-5));
  write_at("rt_B1_finmod_p.dm", std::chrono::minutes(0));
  form().Check13.set_value(forms::vbChecked);
  form().Check15.set_value(forms::vbChecked);
  driver.expect_message(
      "Not finished\rFailed: 9) Combine Reefs (In rotated space 9) Combine Reefs combines the final models "
      "8) "
      "Rotate Back data brought back to real coordinates, and these were brought back before their reef's "
      "final model was made again: B1_urt (older than rt_B1_finmod_p). Tick 8) Rotate Back data with 9) "
      "Combine Reefs. Nothing was combined.)");
  form().Command5.click();
  EXPECT_TRUE(steps->calls.empty());

  steps->on_call["rotate_back_final_models"] = [&] { write_at("B1_urt.dm", std::chrono::minutes(1)); };
  form().Check12.set_value(forms::vbChecked);
  driver.expect_message("Complete\rDone: 8) Rotate Back data, 9) Combine Reefs");
  form().Command5.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"rotate_back_final_models op=23 batch=-1",
                                                    "m_combine_reefs_p020 op=23 batch=-1"}));
}

// The space is the person's choice: ticking or unticking 1) Rotate Data or 8) Rotate Back data leaves
// "Rotated space" and the space as they were.
TEST_F(GeneralChain, TickingAStepNeverChangesTheSpace) {
  for (const bool rotated : {false, true}) {
    form().Check15.set_value(rotated ? forms::vbChecked : forms::vbUnchecked);
    g_rotated = rotated ? kTrue : kFalse;
    for (forms::CheckBox* box : {&form().Check1, &form().Check12}) {
      box->set_value(forms::vbChecked);
      box->set_value(forms::vbUnchecked);
      box->set_value(forms::vbChecked);
      EXPECT_EQ(form().Check15.value(), rotated ? forms::vbChecked : forms::vbUnchecked) << box->caption();
      EXPECT_EQ(g_rotated, rotated ? kTrue : kFalse) << box->caption();
    }
  }
}

// Stands for the interval form beside the grade-control window.
class IntervalForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_compspec";
  IntervalForm() : Form(form_name) {}
};

// The compositing runs with the batch flag set (batch=-1); afterwards the flag is as it was, so that a step
// taken from the menus next (the MineSight export) is not run as a chain's, silently.
TEST_F(GeneralChain, CreateCompositeFileRunsInBatchAndLeavesTheFlagAndTheWindowsAsTheyWere) {
  form().show();
  forms::instance<IntervalForm>().show();
  std::string comp;
  // The compositing hides the grade-control window and, unticking its interval box, the interval form.
  steps->on_call["m_compdh_p001"] = [&] {
    auto& f = forms::instance<CompositeForm>();
    comp = std::to_string(f.Check3.value()) + std::to_string(f.Check10.value()) +
           (f.visible() ? " shown" : " hidden");
    form().hide();
    forms::instance<IntervalForm>().hide();
  };
  form().Command17.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_compdh_p001 op=1 batch=-1"}));
  EXPECT_EQ(comp, "11 hidden");
  EXPECT_EQ(g_batch_flag, kFalse);
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(forms::instance<IntervalForm>().visible());

  // The variography hides the window too; the chain brings it back with its summary.
  steps->on_call["m_variogram_model_p021"] = [&] { form().hide(); };
  form().Check8.set_value(forms::vbChecked);
  driver.expect_message("Complete\rDone: 4) Update variograms");
  form().Command5.click();
  EXPECT_TRUE(form().visible());
}

// A bha of samples at their collars (the borehole database's export: two holes, each sample at its
// collar whatever its depth) is refused before compositing; composites the chain reads are replaced
// only on the person's Yes (No the default); a desurveyed bha (the Z of each sample down its hole) is
// composited.
TEST_F(GeneralChain, CreateCompositeFileRefusesSamplesAtTheirCollarsAndAsksBeforeReplacingCompall1) {
  const auto write_bha = [](bool desurveyed) {
    platform::dm::Table bha;
    bha.add_field({"BHID", platform::dm::FieldType::Alpha, 16});
    for (const char* name : {"FROM", "X", "Y", "Z"}) bha.add_field({name});
    // DD001 collar (1000, 2000, 1200), samples from 60 and 61 m; DD002 collar (1050, 2000, 1210), 70 m.
    const struct {
      const char* hole;
      double from, x, y, collar_z;
    } samples[] = {
        {"DD001", 60, 1000, 2000, 1200}, {"DD001", 61, 1000, 2000, 1200}, {"DD002", 70, 1050, 2000, 1210}};
    for (const auto& s : samples) {
      const auto r = bha.add_row();
      bha.set_text(0, r, s.hole);
      bha.set_number(1, r, s.from);
      bha.set_number(2, r, s.x);
      bha.set_number(3, r, s.y);
      bha.set_number(4, r, desurveyed ? s.collar_z - s.from - 0.5 : s.collar_z);  // vertical holes
    }
    platform::dm::write_table_file(base::resolve("C:\\proj\\bha.dm"), bha);
  };
  write_bha(false);
  driver.expect_message(
      "The 3 samples of bha sit at their holes' collars (2 holes, each sample at its collar's X, Y and Z "
      "whatever its depth): they are not desurveyed, and their composites would lie at the collars, not "
      "where the reefs are. Desurvey the holes (import them with their surveys through the drill-hole "
      "import), then create the composite file again. compall1 was not written.");
  form().Command17.click();
  EXPECT_TRUE(steps->calls.empty());

  write_bha(true);
  drives.write("C:\\proj\\compall1.dm", "");
  const std::string question =
      "compall1 holds the composites the Geostatistical Options read. Replace them with composites of bha?";
  driver.expect_message(question, dialogs::vbNo);
  form().Command17.click();
  EXPECT_TRUE(steps->calls.empty());
  // No is the default: Enter keeps the composites.
  EXPECT_TRUE(driver.shown().back().style & dialogs::vbDefaultButton2);
  driver.expect_message(question, dialogs::vbYes);
  form().Command17.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_compdh_p001 op=1 batch=-1"}));
}

}  // namespace
