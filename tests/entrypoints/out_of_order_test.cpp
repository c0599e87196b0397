// The workflow taken out of order on the installed demo, as a new user takes it: each step started
// before the steps it needs, or with nothing chosen for it to do. None may say "Complete", leave a file
// under a result's name, or leave the person without the step to run (or the box to change) first.
#include <gtest/gtest.h>

#include <algorithm>

#include "blockmodels/frm_prop.h"
#include "dataprep/Frm_rotate.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_compspec.h"
#include "entrypoints/entry_point_tables.h"
#include "entrypoints/workflow_steps.h"
#include "estimation/frm_krig.h"
#include "postprocessing/frm_post.h"
#include "reporting/frm_blk_est.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shell/frm_ok.h"
#include "shell/frm_projcode.h"
#include "statistics/frm_db.h"

namespace entry_points {

namespace {

// Enough OK answers for the boxes a step shows on its way to its end.
void answer_boxes(Walk& w, int count = 4) {
  for (int i = 0; i < count; ++i) w.person.answer(dialogs::vbOK);
}

// "Composite Borehole Data": the full-reef composites of DD, RC and both, with the specific intervals
// of the interval form.
void composite_with_interval(Walk& w, const char* interval) {
  w.button("Command11");
  auto& form = forms::instance<frm_comp>();
  for (auto* box : {&form.Check2, &form.Check5, &form.Check6, &form.Check9, &form.Check3, &form.Check10})
    box->set_value(forms::vbChecked);
  forms::instance<frm_compspec>().Text1.set_text(interval);
  answer_boxes(w);
  w.click(form.Command2);
}

// "Grade Estimation" of reef A1 with the variables given.
std::function<void(Walk&)> grade_estimation_of(std::initializer_list<const char*> variables) {
  return [variables](Walk& w) {
    w.button("Command21");
    auto& krig = forms::instance<frm_krig>();
    krig.Text1.set_text("1");
    krig.Text2.set_text("1");
    krig.Text3.set_text("2");
    w.reefs({"A1"});
    auto& list = forms::instance<frm_sel_var>().List2;
    list.clear();
    for (const char* name : variables) list.add_item(name);
    answer_boxes(w);
    w.click(krig.Command2);
  };
}

// A step of "Post Processing" of reef A1 and AU (simple kriging), started from its button.
std::function<void(Walk&)> post_processing_step(forms::CommandButton frm_post::*step) {
  return [step](Walk& w) {
    w.button("Command22");
    w.reefs({"A1"});
    w.variables({"AU"});
    auto& post = forms::instance<frm_post>();
    post.Option4.set_value(true);
    answer_boxes(w);
    w.click(post.*step);
  };
}

// "Final Models": the check of a model that carries no tonnages (TP1), the grade model of A1.
void final_model_check_without_tonnages(Walk& w) {
  steps::final_model_check(w, "C:\\oxvdemo\\A1_pgrm.dm", [](Walk& w) { answer_boxes(w); });
}

// The workflow up to (not including) the entry named `last`, without the statistics it does not need.
std::vector<EntryPoint> workflow_before(const std::string& last) {
  std::vector<EntryPoint> before;
  for (const EntryPoint& entry : workflow_walk()) {
    if (entry.name == last) break;
    if (!entry.name.starts_with("Basic/Declustered Stats")) before.push_back(entry);
  }
  return before;
}

}  // namespace

TEST_F(Walk, StepsTakenFirstOnTheFreshDemoTellTheStepToRunFirst) {
  take_unfinished({
      {"Composite Borehole Data before Data Compilation",
       [](Walk& w) { composite_with_interval(w, "1"); },
       {"compall1.dm", "compall.dm"},
       "Data Compilation makes it."},
      {"Grade Estimation with no estimation variable",
       grade_estimation_of({}),
       {"A1_krig_ALL1.dm"},
       "no estimation variable is chosen"},
      {"Post Processing > Log - Confidence Limits(90%) and Efficiency before the information effect",
       post_processing_step(&frm_post::Command1),
       {"A1d1_mp1_ALL1.txt"},
       "Post Processing > Information Effect Calculation makes it."},
      {"Post Processing > Indirect Log Normal Change of Support before the confidence limits",
       post_processing_step(&frm_post::Command2),
       {"A1d1_smu_gtc_ALL1.csv"},
       "Post Processing > Log - Confidence Limits(90%) and Efficiency makes it."},
      {"Diluted Models with no reef ticked",
       [](Walk& w) { steps::diluted_models_of(w, {}, [](Walk& w) { answer_boxes(w); }); },
       {"A1_dil_walk.dm"},
       "You have not selected any reefs"},
  });
}

TEST_F(Walk, StepsTakenBeforeTheStepsTheyReadFromTellTheStepToRunFirst) {
  take(workflow_before("View Search Ellipse"));
  take_unfinished({
      {"Grade Estimation before Variography",
       grade_estimation_of({"AU"}),
       {"A1_krig_ALL1.dm"},
       "Variography makes it."},
      {"Add Geo and Grade Models before Grade Estimation finished",
       steps::geo_and_grade_models(false, [](Walk& w) { answer_boxes(w); }),
       {"A1_finmod_p.dm"},
       "Grade Estimation makes it."},
      {"Final Models of a model without tonnages",
       final_model_check_without_tonnages,
       {"A1_checked.dm"},
       "field TP1 is not in the file"},
      {"Composite Borehole Data with a Composite Interval of 0",
       [](Walk& w) { composite_with_interval(w, "0"); },
       {},
       "The box \"Composite Interval (m)\" of the Interval Parameters form must hold a number above 0"},
  });
}

// Data preparation and model steps with nothing chosen for them to work on, on the fresh demo.
namespace {

// "Rotate/Unrotate Data" of reef A1 with no group ticked and no block model picked.
void rotation_of_nothing(Walk& w) {
  w.button("Command5");
  auto& form = forms::instance<Frm_rotate>();
  for (forms::CheckBox* box : {&form.Check1, &form.Check2, &form.Check3, &form.Check4, &form.Check5,
                               &form.Check6, &form.Check7, &form.Check8})
    box->set_value_silently(forms::vbUnchecked);
  w.reefs({"A1"});
  answer_boxes(w);
  w.click(form.Command2);
}

// "Tools > Create Soft Domains" confirmed with no reef ticked.
void soft_domains_of_no_reef(Walk& w) {
  w.menu("mnucsdp");
  w.person.answer_input("7");
  answer_boxes(w);
  w.reefs({});
  w.click(forms::instance<frm_ok>().Command1);
}

}  // namespace

TEST_F(Walk, PreparationStepsWithNothingChosenSaySoRatherThanComplete) {
  take_unfinished({
      {"Rotate/Unrotate Data with no group ticked and no model picked",
       rotation_of_nothing,
       {"rt_project_per.dm", "rt_compALL1.dm", "rt_reef_pt.dm"},
       "nothing was chosen to work on: tick the files to rotate"},
      {"Create Soft Domains with no reef ticked",
       soft_domains_of_no_reef,
       {"A1dom_per.dm"},
       "nothing was chosen"},
  });
}

// Statistics and model steps that read their outcome from what they wrote, taken first on the fresh
// demo: before the perimeter they select by, and before the wireframes and models they regularise.
namespace {

// "Tools > Centroid model" of A1, the first project area chosen.
void centroid_model_of_a1(Walk& w) {
  w.menu("mnucm");
  w.person.on_modal<frm_projcode>([&w](frm_projcode& codes) { w.click(codes.Command1); });
  w.reefs({"A1"});
  answer_boxes(w);
  w.click(forms::instance<FRM_PROP>().Command15);
}

}  // namespace

TEST_F(Walk, ConvertedStepsTakenFirstNeverSayComplete) {
  take_unfinished({
      {"Basic/Declustered Stats: Descriptive Stats before Data Compilation",
       steps::statistics(&frm_db::Option3, 8, false,
                         [](Walk& w) {
                           w.person.answer_input("walk");
                           answer_boxes(w);
                         }),
       {"stats_desc_walk.rtf"},
       "project_per is missing. Data Compilation makes it. No report was saved."},
      {"Tools > Centroid model before Data Compilation",
       centroid_model_of_a1,
       {"cen10_A1_mod.dm", "cen10_A1_mod.csv"},
       "File reef_tr.dm does not exists"},
  });
}

// ---- Reporting, post-processing and the steps that read their outputs, taken out of order ----

namespace {

// "Calculate Resource (GP's and TP's)" (menu `item` "mnucrgt") or "Calculate Resource (Krig Model)"
// ("mnucrgm") of `model` and AU inside the project perimeter.
std::function<void(Walk&)> resource_table_of(const char* item, const char* model) {
  return [=](Walk& w) {
    w.menu(item);
    auto& form = forms::instance<frm_blk_est>();
    form.Text1.set_text("2.7");
    form.Check1.set_value(forms::vbChecked);
    auto& picked = forms::instance<frm_zbl_data>().List1;
    picked.clear();
    picked.add_item(std::string("C:\\oxvdemo\\") + model + ".dm");
    w.variables({"AU"});
    w.person.answer_open_file("C:\\oxvdemo\\project_per.dm");
    answer_boxes(w);
    w.click(form.Command1);
  };
}

}  // namespace

TEST_F(Walk, ReportingAndPostProcessingTakenBeforeTheirInputsTellTheStepToRunFirst) {
  take_unfinished({
      {"Calculate Resource (Krig Model) before any final model",
       resource_table_of("mnucrgm", "A1_finmod_p"),
       {"res_log.csv"},
       "Add Geo and Grade Models with \"Krig Models\" chosen makes it."},
      {"Calculate Resource (GP's and TP's) before any final model",
       resource_table_of("mnucrgt", "A1_finmod_p"),
       {"whittle_log.csv"},
       "Add Geo and Grade Models with \"Krig Models\" chosen makes it."},
      {"Post Processing > Grade and Tonnage Parcels before the change of support",
       post_processing_step(&frm_post::Command3),
       {"wA1d1_ALL1.csv", "A1_tpgp_ALL1.dm"},
       "Post Processing > Indirect Log Normal Change of Support makes it."},
  });
  take(workflow_before("View Search Ellipse"));
  take_unfinished({
      // The grade model carries proportions and means, but no AU before Grade Estimation.
      {"Calculate Resource (Krig Model) of the grade model before its estimate",
       resource_table_of("mnucrgm", "A1_pgrm"),
       {"res_log.csv"},
       "A1_pgrm does not hold the cut-off field AU"},
  });
}

}  // namespace entry_points
