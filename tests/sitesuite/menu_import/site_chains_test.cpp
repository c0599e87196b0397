// The suite's two chains through recording stand-ins of the procedures: which procedures run, in what
// order, with what operation code, batch flag, current file and reef ticks; the refusals; the boxes
// of finished and failed steps; the run header of LOG_GC.txt.
#include "sitesuite/menu_import/site_chains.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/drives.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"
#include "shared/chain_stop.h"
#include "shared/code_tables.h"
#include "shared/no_reef_selected.h"
#include "shared/procedure_failure.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/site_database.h"
#include "suite_fixture.h"

namespace {

constexpr const char* kNoReefsTold = "No reefs were selected. Please select required reefs.";

class StandInReefs : public forms::Form {
 public:
  StandInReefs() : Form("frm_reefs") {
    for (int i = 1; i <= 39; ++i) rcb.add(i);
  }
  forms::ControlArray<forms::CheckBox> rcb{*this, "rcb"};
};

class StandInVariables : public forms::Form {
 public:
  StandInVariables() : Form("frm_sel_var") {}
  forms::ListBox List2{*this, "List2"};
};

// The pit choice the grade models show again outside a batch run.
class StandInPitChoice : public forms::Form {
 public:
  StandInPitChoice() : Form("sel_proj_area") {}
};

template <class F>
F& registered_stand_in(const char* name) {
  const auto make = [] { return std::make_unique<F>(); };
  shell::register_step_form(name,
                            [name, make]() -> forms::Form& { return forms::detail::instance(name, make); });
  return static_cast<F&>(forms::detail::instance(name, make));
}

// What a procedure saw when the chain called it.
struct Call {
  std::string name;
  int code;
  int batch;
  std::string current_file;
  std::string reefs;  // the ticked reef boxes, "3 7"
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << c.name << " code " << c.code << " batch " << c.batch << " file '" << c.current_file
             << "' reefs " << c.reefs;
}

const std::vector<std::string> kProcedures{"m_nsr_p075",
                                           "m_qy_reef_per_p041",
                                           "m_qy_flag_gc_p036",
                                           "m_flag_reef_p072",
                                           "m_qy_initial_flag_p038",
                                           "m_compdh_p001",
                                           "m_descriptivestats_p006",
                                           "m_histogramplots_p007",
                                           "m_op1_p010",
                                           "m_op5b_p082",
                                           "m_op2_p012",
                                           "m_variogram_model_p021",
                                           "m_krig_p014",
                                           "m_op7_p015",
                                           "m_combine_gc_reefs_p018",
                                           "m_qy_output_gcm_p039",
                                           "m_qy_gc_res_p037",
                                           "m_qy_update_gcmod_p046",
                                           "m_qy_st_gc_p044"};

class Chains : public site_testing::SuiteTest {
 protected:
  Chains() {
    create_site_database("C:\\proj\\gcs_database.mdb");
    g_user_name = "GEO1";
    base::set_clock([] { return base::DateTime{2026, 7, 3, 14, 5, 9}; });
    reefs = &registered_stand_in<StandInReefs>("frm_reefs");
    variables = &registered_stand_in<StandInVariables>("frm_sel_var");
    for (const auto& name : kProcedures)
      shell::register_step_routine(name, [this, name] {
        calls.push_back({name, g_op_code, g_batch_flag, g_current_file, ticked_reefs()});
        // A stand-in reports as every procedure a chain calls must: -1 in g_step_done when it
        // finished. That the real procedures do is the business of their own tests and of the
        // chain's run on the demo with the real procedures (gc_chain_demo_test.cpp).
        if (!failing.count(name)) g_step_done = -1;
        if (name == "m_op1_p010" && clears_reefs)
          for (int i = 1; i <= 39; ++i) reefs->rcb[i].set_value(forms::vbUnchecked);
      });
    suite().show();
  }

  std::string ticked_reefs() {
    std::string text;
    for (int i = 1; i <= 39; ++i)
      if (reefs->rcb[i].value()) text += (text.empty() ? "" : " ") + std::to_string(i);
    return text;
  }
  void tick(std::initializer_list<forms::CheckBox*> boxes) {
    for (forms::CheckBox* box : boxes) box->set_value_silently(forms::vbChecked);
  }
  // The database form of step 1: the user presses "Desurvey", which finished.
  void desurvey_finishes() {
    driver.on_modal("bh_database", [this](forms::Form& form) {
      calls.push_back({"bh_database", g_op_code, g_batch_flag, g_current_file, ticked_reefs()});
      g_step_done = -1;
      form.unload();
    });
  }
  // The variogram model the grade-control chain's steps 9 to 12 leave for a zone box and a variable,
  // which the short-term kriging (step 5) estimates with.
  std::string variogram_model(int box, const std::string& variable) {
    return "vpar" + m_get_reef_f024(static_cast<std::int16_t>(box)) + "_" + variable + "_bl1";
  }
  void variogram_model_made(int box, const std::string& variable) {
    if (!base::file_exists("C:\\proj\\reef_4.txt"))
      drives.write("C:\\proj\\reef_4.txt", "SS\r\nOX\r\nMX\r\n");
    drives.write("C:\\proj\\" + variogram_model(box, variable) + ".dm", "");
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
  }

  StandInReefs* reefs = nullptr;
  StandInVariables* variables = nullptr;
  std::vector<Call> calls;
  std::set<std::string> failing;
  bool clears_reefs = false;
};

TEST_F(Chains, NothingTickedWritesTheHeaderAndSaysThatNothingRan) {
  g_batch_flag = 0;
  driver.expect_message(kNoStepTicked);
  driver.click(suite().Command15);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g_op_code, 7);
  EXPECT_EQ(g_batch_flag, 0) << "the chain puts the batch flag back";
  EXPECT_TRUE(background().visible());
  EXPECT_EQ(drives.read("C:\\proj\\LOG_GC.txt"),
            "\r\n\r\n" + std::string(68, '_') + "\r\nDate: 07-03-2026    Time: 14:05:09    User: GEO1\r\n" +
                std::string(68, '_') + "\r\n");
}

// The NSR steps need no reef. 17) works out the NSR of gc_combined, and first of gc_combined_s, which the
// ore blocks are measured on, where it carries the grades and zones the NSR is worked out from; where it
// does not, the chain's words say why it was left without.
TEST_F(Chains, NsrStepsNeedNoReefAndTheCombinedModelsBothGetTheirNsr) {
  using platform::dm::Field;
  using platform::dm::FieldType;
  struct Case {
    const char* name;
    std::vector<Field> sub_celled_fields;  // of gc_combined_s, none when there is no such model
    std::vector<Call> calls;
    std::string summary;
  };
  const std::vector<Call> bhabl_and_merged{{"m_nsr_p075", 1, -1, "", ""},
                                           {"m_nsr_p075", 2, -1, "gc_combined", ""}};
  const Case cases[] = {
      {"no gc_combined_s", {}, bhabl_and_merged, "Complete"},
      {"gc_combined_s with both grades and the zone",
       {Field("AUTOT"), Field("CUTOT"), Field("LITH", FieldType::Alpha, 8)},
       {{"m_nsr_p075", 1, -1, "", ""},
        {"m_nsr_p075", 2, -1, "gc_combined_s", ""},
        {"m_nsr_p075", 2, -1, "gc_combined", ""}},
       "Complete"},
      {"gc_combined_s with the gold estimated alone",
       {Field("AUTOT"), Field("LITH", FieldType::Alpha, 8)},
       bhabl_and_merged,
       "Complete\nWhat the steps said:\n17) Calculate NSR for combined model: gc_combined_s, which the ore "
       "blocks "
       "are measured on, is left without NSR: it does not carry AUTOT, CUTOT and LITH, which the NSR is "
       "worked "
       "out from. Choose CUTOT with AUTOT among the estimation variables for the chain's 12) to 15) to "
       "estimate "
       "both, and its 17) adds the NSR to it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    g_current_file.clear();  // as the suite starts: no model named yet
    if (!c.sub_celled_fields.empty()) {
      platform::dm::Table model(c.sub_celled_fields);
      const std::size_t r = model.add_row();
      for (std::size_t f = 0; f < c.sub_celled_fields.size(); ++f)
        if (c.sub_celled_fields[f].type == FieldType::Alpha)
          model.set_text(f, r, "SS");
        else
          model.set_number(f, r, 1);
      platform::dm::write_table_file(base::resolve("C:\\proj\\gc_combined_s.dm"), model);
    }
    tick({&suite().Check7, &suite().Check18});
    driver.expect_message(c.summary);
    driver.click(suite().Command15);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(Chains, EveryEnabledStepRunsInTheChainOrderWithItsCode) {
  vantor& s = suite();
  reefs->rcb[3].set_value_silently(forms::vbChecked);
  variables->List2.add_item("AUTOT");
  tick({&s.Check21, &s.Check22, &s.Check7, &s.Check13, &s.Check1, &s.Check2, &s.Check3, &s.Check4, &s.Check5,
        &s.Check6, &s.Check8, &s.Check10, &s.Check11, &s.Check15, &s.Check18});
  desurvey_finishes();
  // Step 5, ticked, calculates the NSR before step 6: the chain does not ask whether it was.
  driver.expect_message(
      "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
      dialogs::vbYes);
  // What the steps say is kept for the chain's end; a finished box is cleared without its click (box
  // 16's note, the variable panel of boxes 8, 12 and 13).
  driver.expect_message("Complete");
  driver.click(s.Command15);
  // Codes by hand: the preparation stores 1 (variables) then 7; "-" steps see the code stored last.
  const std::vector<Call> expected{{"bh_database", 7, -1, "", "3"},
                                   {"m_nsr_p075", 1, -1, "", "3"},
                                   {"m_qy_flag_gc_p036", 1, -1, "", "3"},
                                   {"m_flag_reef_p072", 2, -1, "", "3"},
                                   {"m_qy_initial_flag_p038", 2, -1, "", "3"},
                                   {"m_compdh_p001", 2, -1, "", "3"},
                                   {"m_descriptivestats_p006", 1, -1, "", "3"},
                                   {"m_histogramplots_p007", 1, -1, "", "3"},
                                   {"m_op1_p010", 1, -1, "", "3"},
                                   {"m_op5b_p082", 1, -1, "", "3"},
                                   {"m_op2_p012", 1, -1, "", "3"},
                                   {"m_variogram_model_p021", 1, -1, "", "3"},
                                   {"m_krig_p014", 1, -1, "", "3"},
                                   {"m_op7_p015", 30, -1, "", "3"},
                                   {"m_combine_gc_reefs_p018", 30, -1, "", "3"},
                                   {"m_qy_gc_res_p037", 30, -1, "", "3"},
                                   {"m_nsr_p075", 2, -1, "gc_combined", "3"}};
  EXPECT_EQ(calls, expected);
  for (forms::CheckBox* box :
       {&s.Check21, &s.Check7, &s.Check13, &s.Check22, &s.Check1, &s.Check2, &s.Check3, &s.Check4, &s.Check5,
        &s.Check6, &s.Check8, &s.Check10, &s.Check11, &s.Check15, &s.Check18}) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
  }
  EXPECT_EQ(reefs->rcb[3].value(), forms::vbChecked) << "the person's zone tick stays";
}

TEST_F(Chains, StepsAfterTheStartModelsStillSeeTheReefs) {
  clears_reefs = true;
  reefs->rcb[3].set_value_silently(forms::vbChecked);
  reefs->rcb[39].set_value_silently(forms::vbChecked);
  tick({&suite().Check3, &suite().Check4, &suite().Check10});
  driver.expect_message(
      "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
      dialogs::vbYes);
  driver.expect_message("Complete");
  driver.click(suite().Command15);
  ASSERT_EQ(names(), (std::vector<std::string>{"m_op1_p010", "m_op5b_p082", "m_op7_p015"}));
  EXPECT_EQ(calls[1].reefs, "3 39");
  EXPECT_EQ(calls[2].reefs, "3 39");
  EXPECT_EQ(ticked_reefs(), "3 39") << "the chain leaves the zone ticks as the person left them";
}

TEST_F(Chains, AFailedStepStaysTickedAndIsNamedAtTheEnd) {
  failing = {"m_op5b_p082"};
  reefs->rcb[1].set_value_silently(forms::vbChecked);
  tick({&suite().Check4});
  g_batch_flag = 0;
  driver.expect_message("These steps did not finish and stay ticked:\n10) Create Geological Model");
  driver.click(suite().Command15);
  EXPECT_EQ(suite().Check4.value(), forms::vbChecked);
  EXPECT_NE(suite().Check4.back_color(), vantor::kStepDone);
  EXPECT_EQ(g_batch_flag, 0);
}

// A step that failed through its error handler: the closing box gives its reason, which the log has.
TEST_F(Chains, AStepStoppedByAnErrorIsNamedWithTheError) {
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  shell::register_step_routine("m_op5b_p082", [] {
    run_procedure({300, " ", "m_op5b_p082.bas"}, [] {
      base::raise_error(53, "Datamine command selexy failed: file lucmod10 does not exist");
    });
  });
  reefs->rcb[1].set_value_silently(forms::vbChecked);
  tick({&suite().Check4});
  g_batch_flag = 0;
  driver.expect_message(
      "These steps did not finish and stay ticked:\n10) Create Geological Model: lucmod10 is missing. No "
      "step "
      "of the workbench makes it: put the site's file into the project.");
  driver.click(suite().Command15);
  EXPECT_EQ(error_log->entries().size(), 1u);
}

TEST_F(Chains, AProcedureNotInThisBuildCountsAsFailed) {
  shell::clear_step_registry();
  registered_stand_in<StandInReefs>("frm_reefs").rcb[1].set_value_silently(forms::vbChecked);
  tick({&suite().Check5});
  driver.expect_message(
      "These steps did not finish and stay ticked:\n11) Create Proportional Grade Model: This step is not "
      "available in this build. (m_op2_p012)");
  driver.click(suite().Command15);
  EXPECT_FALSE(main().visible()) << "the chain does not bring up the main window";
}

struct EarlyExit {
  const char* name;
  std::vector<const char*> boxes;
  bool reef;
  bool option1;
  std::vector<std::pair<std::string, int>> messages;
  bool suite_shown;  // the suite form rather than the background window comes back
};

class GradeControlEarlyExit : public Chains, public ::testing::WithParamInterface<EarlyExit> {};

TEST_P(GradeControlEarlyExit, StopsBeforeAnyStep) {
  const EarlyExit& c = GetParam();
  for (const char* box : c.boxes) static_cast<forms::CheckBox*>(suite().control(box))->set_value_silently(1);
  if (c.reef) reefs->rcb[5].set_value_silently(forms::vbChecked);
  if (c.option1) suite().Option1.set_value(true);
  for (const auto& [text, answer] : c.messages) driver.expect_message(text, answer);
  driver.click(suite().Command15);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g_batch_flag, 0);
  EXPECT_TRUE(suite().visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradeControlEarlyExit,
    ::testing::Values(
        EarlyExit{"nsr_not_calculated",
                  {"Check13"},
                  true,
                  false,
                  {{"Have you calculated the NSR value?", dialogs::vbNo},
                   {"Calculate NSR value first", dialogs::vbOK}},
                  false},
        EarlyExit{"wireframe_method_not_confirmed",
                  {"Check3"},
                  true,
                  true,
                  {{"You have selected the Constructed Wireframe option for start models. Is this correct?",
                    dialogs::vbNo},
                   {"Please select the correct option from the Grade Control menu", dialogs::vbOK}},
                  false},
        EarlyExit{
            "no_variables", {"Check8"}, true, false, {{"No estimation parameters selected.", 1}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no zone ticked, a step that works on the ticked zones cannot run: it is a failed step of the chain
// with the refusal as its reason, the steps after it are not run, and the chain ends with its summary.
// A procedure that finds no zone itself, in step 6, tells the chain too rather than halt it with a box.
TEST_F(Chains, AStepThatCannotRunWithoutZonesFailsInTheChainsSummary) {
  shell::register_step_routine("m_flag_reef_p072", [this] {
    calls.push_back({"m_flag_reef_p072", g_op_code, g_batch_flag, g_current_file, ticked_reefs()});
    tell_no_reef_selected("No reef selected", dialogs::vbExclamation);
  });
  const std::string step1 = "1) Create Desurveyed BHABL file";
  const std::string step6 = "6) Create Grade Envelope Flag for  BHABL";
  struct Case {
    const char* name;
    std::vector<const char*> boxes;
    std::vector<std::string> called;
    std::string told;
  };
  const Case cases[] = {
      {"steps 1 and 6",
       {"Check21", "Check13"},
       {},
       "These steps did not finish and stay ticked:\n" + step1 + ": " + kNoReefsTold + "\n" + step6 +
           " (not run: " + step1 + " did not finish)"},
      {"step 6 alone",
       {"Check13"},
       {"m_qy_flag_gc_p036", "m_flag_reef_p072"},
       "These steps did not finish and stay ticked:\n" + step6 + ": No reef selected"},
      // A step that needs no zone runs before the one refused.
      {"steps 5 and 11",
       {"Check7", "Check5"},
       {"m_nsr_p075"},
       "These steps did not finish and stay ticked:\n11) Create Proportional Grade Model: " +
           std::string(kNoReefsTold)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    for (const char* box : c.boxes)
      static_cast<forms::CheckBox*>(suite().control(box))->set_value_silently(1);
    if (suite().Check13.value()) driver.expect_message("Have you calculated the NSR value?", dialogs::vbYes);
    driver.expect_message(c.told);
    driver.click(suite().Command15);
    EXPECT_EQ(names(), c.called);
    for (const char* box : c.boxes) {
      if (std::string(box) == "Check7") continue;  // step 5 finished
      EXPECT_EQ(static_cast<forms::CheckBox*>(suite().control(box))->value(), forms::vbChecked) << box;
    }
    for (const char* box : c.boxes)
      static_cast<forms::CheckBox*>(suite().control(box))->set_value_silently(0);
  }
}

TEST_F(Chains, ShortTermRunsTheTenStepsWithCode62ThenTheNsrOfStCombined) {
  vantor& s = suite();
  reefs->rcb[2].set_value_silently(forms::vbChecked);
  variables->List2.add_item("AUTOT");
  variogram_model_made(2, "AUTOT");
  tick({&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check29, &s.Check28, &s.Check27, &s.Check24,
        &s.Check37, &s.Check39});
  g_batch_flag = -1;
  driver.expect_message("Complete");  // told once, at the end
  driver.click(s.Command3);
  const std::vector<std::string> order{"m_qy_initial_flag_p038",
                                       "m_op1_p010",
                                       "m_op5b_p082",
                                       "m_op2_p012",
                                       "m_krig_p014",
                                       "m_op7_p015",
                                       "m_combine_gc_reefs_p018",
                                       "m_qy_st_gc_p044",
                                       "m_qy_gc_res_p037",
                                       "m_nsr_p075"};
  EXPECT_EQ(names(), order);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(calls[i].code, 62) << calls[i];
  EXPECT_EQ(calls[9], (Call{"m_nsr_p075", 2, 0, "st_combined", "2"}));
  EXPECT_EQ(calls[0].batch, 0);
  EXPECT_EQ(g_batch_flag, 0);
  EXPECT_EQ(s.Check23.value(), forms::vbChecked) << "the short-term chain leaves its boxes ticked";
  EXPECT_EQ(s.Check23.back_color(), vantor::kStepDone) << "and paints the steps that finished";
}

// Its boxes stay ticked, so the chain names the steps that did not finish, each with its reason; the
// pit choice the grade models show again is closed (the site has no pits).
TEST_F(Chains, ShortTermNamesTheStepsThatDidNotFinishAndClosesThePitChoice) {
  vantor& s = suite();
  auto& pits = registered_stand_in<StandInPitChoice>("sel_proj_area");
  shell::register_step_routine("m_op2_p012", [&pits] {
    pits.show();
    g_step_done = -1;
  });
  shell::register_step_routine("m_krig_p014", [] {
    note_failure_reason(
        "1 dip domains could not be estimated (the first: dip domain 1 of domain 1 of reef SS)");
  });
  reefs->rcb[2].set_value_silently(forms::vbChecked);
  variables->List2.add_item("AUTOT");
  variogram_model_made(2, "AUTOT");
  tick({&s.Check32, &s.Check29});
  driver.expect_message(
      "These short-term steps did not finish:\n5) Create Krig Model: 1 dip domains could not be estimated "
      "(the "
      "first: dip domain 1 of domain 1 of reef SS)");
  driver.click(s.Command3);
  EXPECT_FALSE(pits.loaded());
  EXPECT_EQ(s.Check29.value(), forms::vbChecked);
}

// Step 5 fails for want of the grade-control chain's variograms: the steps after it would take the
// kriged model it did not make, so they are not run, and each is named with the step that stopped it.
TEST_F(Chains, ShortTermStopsAtAFailedStepAndTellsTheStepToRunFirst) {
  vantor& s = suite();
  // Step 5 is left out: it is refused before the chain starts when its variogram models are missing.
  shell::register_step_routine("m_op7_p015", [this] {
    calls.push_back({"m_op7_p015", g_op_code, g_batch_flag, g_current_file, ticked_reefs()});
    note_failure_reason("Datamine command extra failed: file SS_pgrm_bl1 does not exist");
  });
  reefs->rcb[2].set_value_silently(forms::vbChecked);
  variables->List2.add_item("AUTOT");
  tick({&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check28, &s.Check27, &s.Check24, &s.Check37,
        &s.Check39});
  const std::string stopped = " (not run: 6) Combine Geo and Grade Models did not finish)";
  driver.expect_message(
      "These short-term steps did not finish:\n6) Combine Geo and Grade Models: SS_pgrm_bl1 is missing. "
      "Global/Local Means makes it." +
      std::string("\n7) Combine Reef Models") + stopped + "\n8) Comnine ST and GC models" + stopped +
      "\n9) Combine ST and Res models" + stopped + "\n10) Calculate NSR for combined model" + stopped);
  driver.click(s.Command3);
  EXPECT_EQ(names(), (std::vector<std::string>{"m_qy_initial_flag_p038", "m_op1_p010", "m_op5b_p082",
                                               "m_op2_p012", "m_op7_p015"}));
}

// The same for the grade-control chain, whose boxes of the steps not run stay ticked.
TEST_F(Chains, GradeControlStopsAtAFailedStep) {
  failing = {"m_op5b_p082"};
  reefs->rcb[1].set_value_silently(forms::vbChecked);
  tick({&suite().Check4, &suite().Check5});
  g_batch_flag = 0;
  driver.expect_message(
      "These steps did not finish and stay ticked:\n10) Create Geological Model\n11) Create Proportional "
      "Grade Model (not run: 10) Create Geological Model did not finish)");
  driver.click(suite().Command15);
  EXPECT_EQ(names(), std::vector<std::string>{"m_op5b_p082"});
  EXPECT_EQ(suite().Check5.value(), forms::vbChecked);
}

TEST_F(Chains, ShortTermWithNothingTickedSaysThatNothingRan) {
  reefs->rcb[2].set_value_silently(forms::vbChecked);
  driver.expect_message(kNoStepTicked);
  driver.click(suite().Command3);
  EXPECT_TRUE(calls.empty());
}

// The variable panel the refusal asks the person to choose in is put on the screen, as after the blast
// design, which leaves the suite without it.

TEST_F(Chains, ShortTermRefusesWithoutVariablesBeforeTheReefTest) {
  suite().Check29.set_value_silently(forms::vbChecked);
  variables->unload();
  g_batch_flag = -1;
  driver.expect_message("Select estimation parameters");
  driver.click(suite().Command3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g_batch_flag, -1) << "a refusal changes nothing";
  EXPECT_TRUE(variables->visible()) << "the panel to choose the variables in is on the screen";
}

// Step 5 estimates with the grade-control chain's variogram models: without them the chain is refused
// before anything runs, naming the models and the steps that make them.
TEST_F(Chains, ShortTermKrigingRefusedWithoutTheGradeControlVariogramModels) {
  vantor& s = suite();
  reefs->rcb[2].set_value_silently(forms::vbChecked);
  reefs->rcb[3].set_value_silently(forms::vbChecked);
  variables->List2.add_item("AUTOT");
  variogram_model_made(2, "AUTOT");
  tick({&s.Check32, &s.Check29});
  g_batch_flag = -1;
  driver.expect_message(
      "Step 5 (Create Krig Model) estimates with the variogram models that the Grade Control Process makes "
      "(its steps 9 to 12), and the project lacks " +
      variogram_model(3, "AUTOT") + ". Run those steps of the Grade Control Process first.");
  driver.click(s.Command3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g_batch_flag, -1) << "a refusal changes nothing";
  // Without step 5 the other steps run as they are.
  s.Check29.set_value_silently(forms::vbUnchecked);
  driver.expect_message("Complete");
  driver.click(s.Command3);
  EXPECT_EQ(names(), std::vector<std::string>{"m_op2_p012"});
}

TEST_F(Chains, ShortTermRefusesWithoutReefsWhateverIsTicked) {
  suite().Check39.set_value_silently(forms::vbChecked);
  driver.expect_message("No reefs were selected. Please select required reefs.");
  driver.click(suite().Command3);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
