// The grade-control chain of site profile 2: the calls and the state each step starts with, for
// combinations of chosen steps, the LOG_GC.txt entry, the guards, the marks and the summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chain_fixture.h"
#include "gradecontrol/frm_flag.h"
#include "gradecontrol/m_frm_flag_p.h"
#include "platform/companions/recording_error_log.h"
#include "shared/chain_marks.h"
#include "shared/chain_stop.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shared/step_windows.h"
#include "support/form_driver.h"
#include "support/numeric_table.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using namespace chain_testing;

const std::vector<std::string> kRoutines{"m_import_kelbrun_p022",
                                         "m_Flag_Gc_p071",
                                         "m_flag_reef_p072",
                                         "m_compdh_p001",
                                         "m_descriptivestats_p006",
                                         "m_histogramplots_p007",
                                         "m_op1_p010",
                                         "m_op3_p080",
                                         "m_op4_p081",
                                         "m_op5_p011",
                                         "m_op20_p078",
                                         "m_op2_p012",
                                         "m_variogram_model_p021",
                                         "m_local_mean_p013",
                                         "m_krig_p014",
                                         "m_op7_p015",
                                         "m_frm_dilution_p",
                                         "m_combine_reefs_p020",
                                         "m_output_gc_model_p085"};

constexpr int kSummaryStyle = 0x10000 | 4096;  // foreground, system modal

class Profile2Chain : public testing_support::FormsTest {
 protected:
  Profile2Chain() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 2;
    g_user_name = "DEMO";
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\n");
    shell::clear_step_registry();
    shell::register_step_routine("m_frm_flag_p", m_frm_flag_p);
    shell::register_step_form<ImportForm>();
    shell::register_step_form<CompositeForm>();
    shell::register_step_form<IntervalForm>();
    shell::register_step_form<StatisticsForm>();
    shell::register_step_form<frm_reefs>();
    shell::register_step_form<frm_sel_var>();
    shell::register_step_form<PlainForm<kDipToleranceForm>>();
    shell::register_step_form<DilutionForm>();
    steps = std::make_unique<RecordedSteps>(kRoutines);
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
    // What the project holds from earlier runs: the samples, the composites and reef A1's diluted model,
    // which steps chosen without their makers read, and the site's files "Update BHA File" reads.
    for (const char* file : {"bha.dm", "compall1.dm", "A1_dil_mod.dm"})
      drives.write(std::string("C:\\proj\\") + file, "");
    for (const char* file : {"collar file.csv", "assay file.csv", "survey file.csv", "stratigraphy file.csv"})
      drives.write(std::string("C:\\proj\\") + file, "HOLE\r\n");
  }
  ~Profile2Chain() override { shell::clear_step_registry(); }

  frm_flag& form() { return forms::instance<frm_flag>(); }
  void expect_summary(const std::string& text, const std::string& title = "Completed Successfully",
                      int icon = dialogs::vbInformation) {
    driver.expect_message(text);
    expected_summary = {text, title, icon | kSummaryStyle};
  }
  void check_summary() {
    const auto& shown = driver.shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, expected_summary.text);
    EXPECT_EQ(shown.back().title, expected_summary.title);
    EXPECT_EQ(shown.back().style, expected_summary.style);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  std::unique_ptr<RecordedSteps> steps;
  struct {
    std::string text, title;
    int style = 0;
  } expected_summary;
};

const std::string kRule(68, '_');
const std::string kEntry =
    "\r\n\r\n" + kRule + "\r\nDate: 03-14-2026    Time: 09:30:00    User: DEMO\r\n" + kRule + "\r\n";

TEST_F(Profile2Chain, NothingChosenWritesTheEntryShowsTheWindowsAndSaysNothingRan) {
  drives.write("C:\\proj\\LOG_GC.txt", "earlier\r\n");
  for (int run = 1; run <= 2; ++run) {
    driver.expect_message(kNoStepTicked);
    form().Command1.click();
  }
  EXPECT_EQ(drives.read("C:\\proj\\LOG_GC.txt"), "earlier\r\n" + kEntry + kEntry)
      << "appended, never truncated";
  EXPECT_TRUE(steps->calls.empty());
  EXPECT_EQ(g_batch_flag, kFalse) << "the chain puts back the batch flag it found";
  EXPECT_EQ(g_op_code, 1);
  EXPECT_TRUE(background_window()->visible());
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(forms::instance<frm_reefs>().visible());
}

TEST_F(Profile2Chain, EveryStepStartsFromTheChainsStateInOrder) {
  for (forms::CheckBox* box : {&form().Check7, &form().Check13, &form().Check1, &form().Check2,
                               &form().Check3, &form().Check4, &form().Check5, &form().Check6, &form().Check8,
                               &form().Check10, &form().Check14, &form().Check11, &form().Check12})
    box->set_value(forms::vbChecked);
  forms::instance<DilutionForm>().Option2.set_value(true);  // "Dilute" by percentages
  form().Option5.set_value(true);
  form().Option4.set_value(true);  // "Palaeo Placer"
  // Steps that leave other state behind them: the next step starts from the chain's state all the same.
  steps->on_call["m_import_kelbrun_p022"] = [] {
    g_op_code = 62;
    g_batch_flag = 0;
  };
  steps->on_call["m_op7_p015"] = [] { g_op_code = 62; };
  std::vector<std::string> boxes;
  steps->on_call["m_Flag_Gc_p071"] = [&] {
    auto& import = forms::instance<ImportForm>();
    for (auto* box : {&import.Check1, &import.Check2, &import.Check3, &import.Check4})
      boxes.push_back("import " + box->name() + "=" + std::to_string(box->value()));
  };
  steps->on_call["m_compdh_p001"] = [&] {
    auto& comp = forms::instance<CompositeForm>();
    boxes.push_back("comp " + std::to_string(comp.Check3.value()) + std::to_string(comp.Check10.value()) +
                    (comp.visible() ? " shown" : " hidden"));
  };
  steps->on_call["m_histogramplots_p007"] = [&] {
    auto& db = forms::instance<StatisticsForm>();
    boxes.push_back("db ch8=" + std::to_string(db.ch[8].value()) +
                    " domains=" + std::to_string(db.Option2.value()) +
                    " krig top-cut=" + std::to_string(db.Option10.value()));
  };
  drives.write("C:\\proj\\desc_stats.rtf", "report");
  driver.expect_message(
      "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
      dialogs::vbYes);
  expect_summary(
      "Complete\rDone: Update BHA File, Create Grade Envelope Flag for BHA, Add Reef Codes, Create Composite "
      "File, Statistical Analysis, Create Start Model, Create Geological Model, Create Proportional Grade "
      "Model, Update variogram Models, Create Krig Model, Combine Geo and Grade Models, Dilute, Combine Reef "
      "Models, Export to Minesight");
  form().Command1.click();
  check_summary();
  EXPECT_EQ(steps->calls,
            (std::vector<std::string>{
                "m_import_kelbrun_p022 op=1 batch=-1", "m_Flag_Gc_p071 op=1 batch=-1",
                "m_flag_reef_p072 op=1 batch=-1", "m_compdh_p001 op=1 batch=-1",
                "m_descriptivestats_p006 op=1 batch=-1", "m_histogramplots_p007 op=1 batch=-1",
                "m_op1_p010 op=1 batch=-1", "m_op3_p080 op=1 batch=-1", "m_op4_p081 op=1 batch=-1",
                "m_op5_p011 op=1 batch=-1", "m_op20_p078 op=1 batch=-1", "m_op2_p012 op=1 batch=-1",
                "m_variogram_model_p021 op=1 batch=-1", "m_local_mean_p013 op=1 batch=-1",
                "m_krig_p014 op=1 batch=-1", "m_op7_p015 op=30 batch=-1", "m_frm_dilution_p op=1 batch=-1",
                "m_combine_reefs_p020 op=1 batch=-1", "m_output_gc_model_p085 op=1 batch=-1"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{"import Check1=1", "import Check2=1", "import Check3=1",
                                             "import Check4=1", "comp 11 hidden",
                                             "db ch8=1 domains=1 krig top-cut=1"}));
  EXPECT_EQ(drives.read("C:\\proj\\desc_stats.rtf"), "report") << "the statistics step deletes nothing";
  EXPECT_FALSE(forms::instance<CompositeForm>().loaded());
  EXPECT_FALSE(forms::instance<StatisticsForm>().loaded());
  // Every step reports that it finished: unticked and green.
  for (forms::CheckBox* box : {&form().Check7, &form().Check13, &form().Check1, &form().Check2,
                               &form().Check3, &form().Check6, &form().Check8, &form().Check4, &form().Check5,
                               &form().Check10, &form().Check14, &form().Check11, &form().Check12}) {
    SCOPED_TRACE(box->name());
    EXPECT_EQ(box->value(), forms::vbUnchecked);
    EXPECT_EQ(box->back_color(), kStepDoneColour);
  }
  EXPECT_FALSE(form().Option5.value());
  EXPECT_EQ(form().Option5.back_color(), kStepDoneColour);
}

// "Dilute" is a step of the run like the others: ticked alone it runs the dilution in batch mode (its
// models named <reef>_dil_mod for "Dil"), the summary names it, and its box is marked; it needs reefs.
TEST_F(Profile2Chain, DiluteRunsWhenTickedAndTheSummaryNamesIt) {
  form().Check14.set_value(forms::vbChecked);
  forms::instance<DilutionForm>().Option1.set_value(true);  // by skins
  expect_summary("Complete\rDone: Dilute");
  form().Command1.click();
  check_summary();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_frm_dilution_p op=1 batch=-1"}));
  EXPECT_EQ(form().Check14.value(), forms::vbUnchecked);
  EXPECT_EQ(form().Check14.back_color(), 0x0000FF00u);

  steps->calls.clear();
  form().Check14.set_value(forms::vbChecked);
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbUnchecked);
  driver.expect_message("No reefs were selected. Please select required reefs.");
  form().Command1.click();
  EXPECT_TRUE(steps->calls.empty());
  EXPECT_EQ(form().Check14.value(), forms::vbChecked);
}

// A box shows what the run that just finished made of its step, and nothing else. A finished step is
// unticked and green without running what unticking it by hand does (closing the reef selection): the
// person's reef ticks stay. A step that did not finish, or that the chain stopped before, stays chosen
// and loses the green an earlier run gave it.
TEST_F(Profile2Chain, BoxesShowThisRunsOutcomeAndTheReefTicksStay) {
  auto& reefs = forms::instance<frm_reefs>();
  reefs.show();
  reefs.rcb[2].set_value(forms::vbChecked);
  for (forms::CheckBox* box : {&form().Check7, &form().Check3, &form().Check5, &form().Check6})
    box->set_value(forms::vbChecked);
  form().Check6.set_back_color(kStepDoneColour);  // an earlier run updated the variograms
  // Start models from the reefs' wireframes: the block-model method would want the samples' flag, which
  // "Update BHA File" does not make.
  form().Option1.set_value(true);
  steps->failing = {"m_op2_p012"};
  driver.expect_message(
      "You have selected the Constructed Wireframe option for start models. Is this correct?",
      dialogs::vbYes);
  driver.answer(dialogs::vbOK);
  form().Command1.click();
  EXPECT_EQ(
      driver.message_texts().back(),
      "Not finished\rDone: Update BHA File, Create Start Model\rFailed: Create Proportional Grade "
      "Model\rNot run: Update variogram Models (not run: Create Proportional Grade Model did not finish)");
  for (forms::CheckBox* box : {&form().Check7, &form().Check3}) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), kStepDoneColour) << box->caption();
  }
  for (forms::CheckBox* box : {&form().Check5, &form().Check6}) {
    EXPECT_EQ(box->value(), forms::vbChecked) << box->caption();
    EXPECT_NE(box->back_color(), kStepDoneColour) << box->caption();
  }
  ASSERT_TRUE(reefs.loaded()) << "the reef selection stays open";
  EXPECT_EQ(reefs.rcb[1].value(), forms::vbChecked);
  EXPECT_EQ(reefs.rcb[2].value(), forms::vbChecked);

  // "Add Reef Codes" green from the run before, chosen again: its codes fail this time.
  form().Option5.set_value(true);
  form().Option5.set_back_color(kStepDoneColour);
  steps->failing = {"m_flag_reef_p072"};
  driver.answer(dialogs::vbOK);
  form().Command1.click();
  EXPECT_TRUE(form().Option5.value());
  EXPECT_NE(form().Option5.back_color(), kStepDoneColour) << "a failed run takes the earlier green away";
  EXPECT_EQ(form().Check5.value(), forms::vbChecked) << "a step the chain stopped before stays chosen";
}

TEST_F(Profile2Chain, AFailedStepIsLeftChosenAndNamedInTheSummary) {
  form().Check13.set_value(forms::vbChecked);
  form().Option5.set_value(true);
  form().Check1.set_value(forms::vbChecked);
  form().Check2.set_value(forms::vbChecked);
  form().Check2.set_back_color(kStepDoneColour);  // an earlier run finished the statistics
  steps->failing = {"m_descriptivestats_p006"};
  expect_summary(
      "Not finished\rDone: Create Grade Envelope Flag for BHA, Add Reef Codes, Create Composite "
      "File\rFailed: Statistical Analysis",
      "Completed with failed steps", dialogs::vbExclamation);
  form().Command1.click();
  check_summary();
  EXPECT_EQ(form().Check2.value(), forms::vbChecked) << "the descriptive statistics did not finish";
  EXPECT_NE(form().Check2.back_color(), kStepDoneColour) << "a step that did not finish does not look done";
  EXPECT_EQ(steps->calls.back(), "m_descriptivestats_p006 op=1 batch=-1") << "no histograms follow them";
  EXPECT_EQ(form().Check1.value(), forms::vbUnchecked);
  EXPECT_EQ(form().Check1.back_color(), kStepDoneColour);
}

// A failed step stops the chain: the steps after it would take what it did not make. They stay chosen
// and are named with the step that stopped them.
TEST_F(Profile2Chain, TheStepsAfterAFailedStepAreNotRun) {
  form().Check13.set_value(forms::vbChecked);
  form().Option5.set_value(true);
  form().Check1.set_value(forms::vbChecked);
  steps->failing = {"m_Flag_Gc_p071"};
  const std::string stopped = " (not run: Create Grade Envelope Flag for BHA did not finish)";
  expect_summary("Not finished\rFailed: Create Grade Envelope Flag for BHA\rNot run: Add Reef Codes" +
                     stopped + ", Create Composite File" + stopped,
                 "Completed with failed steps", dialogs::vbExclamation);
  form().Command1.click();
  check_summary();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_Flag_Gc_p071 op=1 batch=-1"}));
  EXPECT_EQ(form().Check13.value(), forms::vbChecked);
  EXPECT_TRUE(form().Option5.value()) << "a failed envelope step does not mark the reef codes done";
  EXPECT_EQ(form().Check1.value(), forms::vbChecked);
  EXPECT_NE(form().Check1.back_color(), kStepDoneColour);
}

// A step made of several procedures ends at the first that did not finish: the later ones would work
// on what it did not make (kriging without its local means, codes on geological models not built).
TEST_F(Profile2Chain, APartThatDidNotFinishEndsItsStep) {
  struct Case {
    const char* name;
    forms::CheckBox& box;
    const char* failing;
    std::vector<std::string> calls;
    const char* caption;
    bool silent = false;  // fails without saying why
  };
  const std::vector<Case> cases{
      {"local means",
       form().Check8,
       "m_local_mean_p013",
       {"m_local_mean_p013 op=1 batch=-1"},
       "Create Krig Model"},
      {"dip perimeters",
       form().Check4,
       "m_op3_p080",
       {"m_op3_p080 op=1 batch=-1"},
       "Create Geological Model"},
      {"geological models",
       form().Check4,
       "m_op5_p011",
       {"m_op3_p080 op=1 batch=-1", "m_op4_p081 op=1 batch=-1", "m_op5_p011 op=1 batch=-1"},
       "Create Geological Model"},
      // The combination reports its outcome: a combined model not made is a failed step even when
      // nothing said why, not one merely "run" under a summary saying "Complete".
      {"combination",
       form().Check10,
       "m_op7_p015",
       {"m_op7_p015 op=30 batch=-1"},
       "Combine Geo and Grade Models",
       true},
      // Histograms would describe composites the descriptive statistics could not: the step ends at the
      // part that did not finish, whether or not it said why.
      {"descriptive statistics",
       form().Check2,
       "m_descriptivestats_p006",
       {"m_descriptivestats_p006 op=1 batch=-1"},
       "Statistical Analysis"},
      {"descriptive statistics, silent",
       form().Check2,
       "m_descriptivestats_p006",
       {"m_descriptivestats_p006 op=1 batch=-1"},
       "Statistical Analysis",
       true},
      {"histograms",
       form().Check2,
       "m_histogramplots_p007",
       {"m_descriptivestats_p006 op=1 batch=-1", "m_histogramplots_p007 op=1 batch=-1"},
       "Statistical Analysis",
       true},
      // The reef combination and the export read their outcome from what they wrote: a combined model or
      // gc_model.csv not made fails the step, even silently.
      {"reef combination",
       form().Check11,
       "m_combine_reefs_p020",
       {"m_combine_reefs_p020 op=1 batch=-1"},
       "Combine Reef Models",
       true},
      {"export",
       form().Check12,
       "m_output_gc_model_p085",
       {"m_output_gc_model_p085 op=1 batch=-1"},
       "Export to Minesight",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steps->calls.clear();
    steps->failing = {c.failing};
    steps->on_call.clear();
    if (!c.silent) steps->on_call[c.failing] = [] { note_failure_reason("rt_A1stm.dm is missing"); };
    for (forms::CheckBox* box :
         {&form().Check2, &form().Check4, &form().Check8, &form().Check10, &form().Check11, &form().Check12})
      box->set_value(forms::vbUnchecked);
    c.box.set_value(forms::vbChecked);
    // Unticking a step unloads its forms: the reef and the placer choice are made again.
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
    form().Option4.set_value(true);  // placer: dip perimeters and fields first
    driver.answer(dialogs::vbOK);
    form().Command1.click();
    EXPECT_EQ(steps->calls, c.calls);
    EXPECT_EQ(driver.message_texts().back(), std::string("Not finished\rFailed: ") + c.caption +
                                                 (c.silent ? "" : " (rt_A1stm.dm is missing)"));
  }
}

TEST_F(Profile2Chain, GuardsStopTheRunBeforeAnyStep) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::pair<std::string, int>> messages;  // text, answer
    bool log_written;
  };
  const Case cases[] = {
      {"start model declined",
       [this] {
         form().Check3.set_value(forms::vbChecked);
         form().Option1.set_value(true);
       },
       {{"You have selected the Constructed Wireframe option for start models. Is this correct?",
         dialogs::vbNo},
        {"Please select the correct option from the Grade Control menu", dialogs::vbOK}},
       true},
      {"no reef",
       [this] {
         form().Check5.set_value(forms::vbChecked);
         forms::instance<frm_reefs>().rcb[1].set_value(forms::vbUnchecked);
       },
       {{"No reefs were selected. Please select required reefs.", dialogs::vbOK}},
       true},
      // A chain that would stop part way over a file the person never named says before its first step
      // which option to tick (or choose). The block-model method estimates the samples' HFLAG, which only
      // the envelope step makes ("Update BHA File" makes bha anew without it).
      {"start models by the block-model method, bha without HFLAG",
       [this] {
         forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
         testing_support::write_numeric_table("bha", {"X", "Y", "Z", "AU"}, {{1, 2, 3, 0.5}});
         form().Check3.set_value(forms::vbChecked);
         form().Option2.set_value(true);
       },
       {{"\"Create Start Model\" by \"Use Block Model Method\" estimates the samples' grade-envelope flag "
         "HFLAG, which bha does not hold: tick \"Create Grade Envelope Flag for BHA\", which flags the "
         "samples before the start models are made, or choose \"Use Wireframes (REEF_TR/PT)\".\nNothing was "
         "run.",
         dialogs::vbOK}},
       false},
      {"start models by the block-model method after \"Update BHA File\"",
       [this] {
         forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
         testing_support::write_numeric_table("bha", {"X", "Y", "Z", "AU", "HFLAG"}, {{1, 2, 3, 0.5, 1}});
         form().Check7.set_value(forms::vbChecked);
         form().Check3.set_value(forms::vbChecked);
         form().Option2.set_value(true);
       },
       {{"\"Create Start Model\" by \"Use Block Model Method\" estimates the samples' grade-envelope flag "
         "HFLAG, which bha will not hold once \"Update BHA File\" has made it anew: tick \"Create Grade "
         "Envelope Flag for BHA\", which flags the samples before the start models are made, or choose \"Use "
         "Wireframes (REEF_TR/PT)\".\nNothing was run.",
         dialogs::vbOK}},
       false},
      // A fresh project holds neither the composites nor a diluted model; "Dil" is the design choice.
      {"variograms and kriging without composites, reefs combined diluted without Dilute",
       [this] {
         forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
         std::filesystem::remove(base::resolve("C:\\proj\\compall1.dm"));
         std::filesystem::remove(base::resolve("C:\\proj\\A1_dil_mod.dm"));
         for (forms::CheckBox* box : {&form().Check6, &form().Check8, &form().Check11})
           box->set_value(forms::vbChecked);
       },
       {{"\"Update variogram Models\" and \"Create Krig Model\" read the composites compall1, which the "
         "project does not hold: tick \"Create Composite File\", which makes them from bha.\n\"Combine Reef "
         "Models\" combines the reefs' diluted models (A1_dil_mod) where \"Un Dil\" is not chosen, and the "
         "project does not hold them: tick \"Dilute\", which dilutes the final models first, or choose \"Un "
         "Dil\" to combine the final models undiluted.\nNothing was run.",
         dialogs::vbOK}},
       false},
      {"Dilute without its method",
       [this] {
         forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
         form().Check14.set_value(forms::vbChecked);
         form().Check11.set_value(forms::vbChecked);
       },
       {{"\"Dilute\" has no method: choose \"Top and Bottom Skin (m)\" or \"Percentage to all blocks\" on "
         "\"Dilution Options\".\nNothing was run.",
         dialogs::vbOK}},
       false},
      // A project without bha, the chain from "Create Start Model" to the export at the form's defaults
      // (the block-model method, "Dil"): everything the steps would miss is told in one box, bha with the
      // option on this form that makes it from the site's files the project holds.
      {"the chain from \"Create Start Model\" to the export without bha",
       [this] {
         forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
         for (const char* file : {"bha.dm", "compall1.dm", "A1_dil_mod.dm"})
           std::filesystem::remove(base::resolve(std::string("C:\\proj\\") + file));
         for (forms::CheckBox* box :
              {&form().Check3, &form().Check4, &form().Check5, &form().Check6, &form().Check8,
               &form().Check10, &form().Check14, &form().Check11, &form().Check12})
           box->set_value(forms::vbChecked);
       },
       {{"\"Create Composite File\" and \"Create Start Model\" read the samples bha, which the project does "
         "not hold: tick \"Update BHA File\", which makes it from the site's files collar file.csv, assay "
         "file.csv, survey file.csv and stratigraphy file.csv.\n"
         "\"Create Start Model\" by \"Use Block Model Method\" estimates the samples' grade-envelope flag "
         "HFLAG, which bha will not hold once \"Update BHA File\" has made it: tick \"Create Grade Envelope "
         "Flag for BHA\", which flags the samples before the start models are made, or choose \"Use "
         "Wireframes (REEF_TR/PT)\".\n"
         "\"Update variogram Models\" and \"Create Krig Model\" read the composites compall1, which the "
         "project does not hold: tick \"Create Composite File\", which makes them from bha.\n"
         "\"Dilute\" has no method: choose \"Top and Bottom Skin (m)\" or \"Percentage to all blocks\" on "
         "\"Dilution Options\".\nNothing was run.",
         dialogs::vbOK}},
       false},
      // Without the site's files too, bha is Data Compilation's to make.
      {"the flag without bha or the site's assay file",
       [this] {
         std::filesystem::remove(base::resolve("C:\\proj\\assay file.csv"));
         form().Check13.set_value(forms::vbChecked);
       },
       {{"\"Create Grade Envelope Flag for BHA\" reads the samples bha, which the project does not hold: "
         "Data Compilation makes it (\"Update BHA File\" makes it from the site's files, and the project "
         "does not hold assay file.csv).\nNothing was run.",
         dialogs::vbOK}},
       false},
      {"\"Update BHA File\" without the site's assay file",
       [this] { form().Check7.set_value(forms::vbChecked); },
       {{"\"Update BHA File\" makes bha from the site's files, and the project does not hold assay "
         "file.csv: put them into the project, or untick \"Update BHA File\".\nNothing was run.",
         dialogs::vbOK}},
       false},
      // No step of the window makes a reef's variogram model: a reef without one is to be unticked,
      // or the chain would stop at the variograms after every step before them had run.
      {"variograms and kriging with a reef that has no variogram model",
       [this] {
         auto& reefs = forms::instance<frm_reefs>();
         reefs.rcb[1].set_value(forms::vbChecked);
         reefs.rcb[2].set_value(forms::vbChecked);
         auto& variables = forms::instance<frm_sel_var>();
         variables.show();
         variables.List2.clear();
         variables.List2.add_item("AU");
         for (const char* file : {"compall1.dm", "vparA1_AU_all1.dm"})
           drives.write(std::string("C:\\proj\\") + file, "");
         form().Check6.set_value(forms::vbChecked);
         form().Check8.set_value(forms::vbChecked);
       },
       {{"\"Update variogram Models\" and \"Create Krig Model\" read the variogram models of the ticked "
         "reefs, and the project does not hold vparB1_AU_all1, which no step of this window makes: untick B1 "
         "on \"Reefs\" (Variography makes its model with \"Model Variograms\").\nNothing was run.",
         dialogs::vbOK}},
       false},
      {"steps not in this build",
       [this] {
         form().Check8.set_value(forms::vbChecked);
         form().Check12.set_value(forms::vbChecked);
         form().Check1.set_value(forms::vbChecked);
         shell::clear_step_registry();
         shell::register_step_routine("m_frm_flag_p", m_frm_flag_p);
         shell::register_step_form<CompositeForm>();
         shell::register_step_form<IntervalForm>();
         shell::register_step_routine("m_compdh_p001", [] {});
         shell::register_step_routine("m_krig_p014", [] {});
       },
       {{"These steps are not available in this build: Create Krig Model, Export to Minesight. Untick them "
         "to run "
         "the others; nothing was run.",
         dialogs::vbOK}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form().unload();
    std::filesystem::remove(base::resolve("C:\\proj\\LOG_GC.txt"));
    c.arrange();
    for (const auto& [text, answer] : c.messages) driver.expect_message(text, answer);
    form().Command1.click();
    EXPECT_TRUE(steps->calls.empty());
    EXPECT_EQ(drives.read("C:\\proj\\LOG_GC.txt"), c.log_written ? kEntry : "");
  }
}

TEST_F(Profile2Chain, AnErrorInsideTheChainGivesTheWindowsBack) {
  form().Check5.set_value(forms::vbChecked);
  form().Check6.set_value(forms::vbChecked);
  steps->raising = {"m_op2_p012"};
  form().Command1.click();
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"m_op2_p012 op=1 batch=-1"}));
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 416);
  EXPECT_TRUE(background_window()->visible());
  EXPECT_TRUE(form().visible());
}

}  // namespace
