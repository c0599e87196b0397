#pragma once
// The steps of the main road on the demo project, each driven through its form as a geologist runs
// it, for the main-road test and its benchmark. The project is C:\proj with the demo's files, its
// project database holding the demo's parameter rows; the stand-in engine carries out every command.
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/geological_proportional_models.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/m_op1_p010.h"
#include "combination/frm_dilution.h"
#include "combination/frm_whittle.h"
#include "combination/m_dm_imp_tpgp_p070.h"
#include "combination/m_frm_dilution_p.h"
#include "combination/m_frm_whittle_p.h"
#include "combination/m_op7_p015.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_select.h"
#include "estimation/Frm_LM.h"
#include "estimation/krig_form_fill.h"
#include "estimation/m_krig_p014.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/forms/test_driver.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/parcels.h"
#include "postprocessing/postprocessing_steps.h"
#include "reporting/frm_blk_est.h"
#include "reporting/m_cal_res_aublk.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "shell/step_registry.h"
#include "statistics/frm_db.h"
#include "statistics/statistics_steps.h"
#include "support/demo_files.h"
#include "support/form_driver.h"
#include "support/installed_demo.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/variogram_run.h"

namespace road {

using Reef = testing_support::DemoReef;
inline const auto& kReefs = testing_support::kDemoReefs;
inline const Reef& kA1 = kReefs[0];

// The block sizes of the road: start cells of 10 x 10 x 2 m over the reef solids' extent, and the
// grade and geological models in cells of 20 x 20 x 2 m over the project area, A1's level.
inline const char* const kStartBlock[] = {"950", "1950", "1000", "10", "10", "2", "60", "60", "100"};
inline const char* const kModelBlock[] = {"960", "1960", "1100", "20", "20", "2", "30", "27", "35"};

// What the road's steps that name the files they wrote say as they end on the demo project, with those
// files (each in the project afterwards): the system's own words, then the files.
//   - Geological Block Models, model 1 of A1 by regularisation: it makes A1_pgeom; the start model
//     A1stm, as Start Models made it, has no CW, so it is first given CW, VT and DIP of 1.
//   - Variography, the update of A1's AU model: vparA1_AU_ALL1 is copied to _vparA1_AU_ALL1_old, then
//     re-imported with the records of the two domains rescaled to their new variograms.
//   - Diluted Models by the form's percentages, suffix 1510: A1_dil_1510 from A1_finmod_p.
//   - Diluted Models by skins, suffix sk: A1_dil_sk, after the words that say what height the skins,
//     .3 m on top and .2 m below, were added to. A1_finmod_p holds 1,933 cells of 20 x 20 x 2 m in
//     30 x 27 = 810 columns; the reef's cells there hold 1.57 m on average (TOT x ZINC).
struct StepClosing {
  std::string step;
  std::vector<std::string> files;
  std::string words;
};
inline const std::vector<StepClosing>& step_closings() {
  static const std::vector<StepClosing> closings = {
      {"Geological Block Models",
       {"A1_pgeom", "A1stm"},
       "complete\n\nWritten: A1_pgeom.\nRewritten: A1stm (given CW, VT and DIP of 1 for want of CW)."},
      {"Variography",
       {"vparA1_AU_ALL1", "_vparA1_AU_ALL1_old"},
       "Complete\n\nRewritten: vparA1_AU_ALL1 (rescaled to the new experimental variograms).\nThe earlier "
       "vparA1_AU_ALL1 is kept as _vparA1_AU_ALL1_old."},
      {"Diluted Models by percentages", {"A1_dil_1510"}, "Complete\n\nWritten: A1_dil_1510."},
      {"Diluted Models by skins",
       {"A1_dil_sk"},
       "Complete\n\nWritten: A1_dil_sk.\nA1: the skins, 0.5 m, were added once to each column of cells of "
       "A1_finmod_p (810 columns), to the reef height its cells hold there (TOT x ZINC; 1.57 m on average), "
       "not to CW."},
  };
  return closings;
}
inline const StepClosing& step_closing(std::string_view step) {
  for (const StepClosing& closing : step_closings())
    if (closing.step == step) return closing;
  throw std::logic_error("no closing words of " + std::string(step));
}

// The package runs; the word processor does not (the kriging log is saved without waiting for it).
class RoadHost : public testing_support::TestHost {
 public:
  bool ProcessRunning(std::string_view executable, int) override {
    return !base::iequals(executable, "WINWORD.exe");
  }
};

inline void run(const std::string& command) {
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
}

// A demo file that no step of the road makes (perimeters, starting models), loaded into the project.
inline void load_demo_file(const std::string& name) {
  run("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
}

// A default file of the installation (data/install), copied into the project and loaded.
inline void load_installation_file(const std::string& name) {
  std::filesystem::copy_file(testing_support::demo_folder() / ".." / "install" / (name + ".asc"),
                             base::resolve("C:\\proj\\" + name + ".asc"),
                             std::filesystem::copy_options::overwrite_existing);
  load_demo_file(name);
}

inline void tick(std::initializer_list<forms::CheckBox*> boxes) {
  for (auto* box : boxes) box->set_value(forms::vbChecked);
}

// Ticks exactly these reefs (the reef boxes keep their ticks from one step to the next).
inline void tick_reefs(std::initializer_list<const Reef*> reefs) {
  for (const Reef& reef : kReefs) forms::instance<frm_reefs>().rcb[reef.box].set_value(forms::vbUnchecked);
  for (const Reef* reef : reefs) forms::instance<frm_reefs>().rcb[reef->box].set_value(forms::vbChecked);
}

// The project C:\proj as the demo installation leaves it before its first step: site profile 1,
// domain type 1 (the demo's domtype.txt), the project database with the demo's parameter rows, the
// steps registered and the forms bound to the database.
inline void open_road_project(const testing_support::TempDrives& drives) {
  // The stand-in main and background windows before the project makes a main window: in a test program
  // that also links the program's own main window, that one would be made, and its load would make
  // the installation's project directory current rather than C:\proj.
  testing_support::register_shell_windows();
  testing_support::open_step_project(drives);
  platform::install_data_binding();
  register_dataprep_steps();
  register_estimation_steps();
  register_reporting_steps();
  register_statistics_steps();
  register_postprocessing_steps();
  shell::register_step_routine(kProportionImport, [] { m_dm_imp_tpgp_p070(); });
  g_domain_type = 1;
  shell::create_project_database("C:\\proj\\OXV.mdb");
  testing_support::load_demo_parameters("C:\\proj\\OXV.mdb");
}

// The road's tests: the project as open_road_project leaves it, the error log recorded, the package
// running and the word processor not.
class RoadTest : public testing_support::FormsTest {
 protected:
  void SetUp() override { open_road_project(drives); }
  void TearDown() override {
    forms::set_binder(nullptr);
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<RoadHost> host{std::make_shared<RoadHost>()};
};

// "Select Data": the samples of bha, bhadd and bharc cut to the project perimeter. A project grown
// from the demo by copying its holes (the benchmark's) keeps other counts: its message is only
// answered.
inline void select_data(forms::TestDriver& driver, bool demo_holes = true) {
  auto& form = forms::instance<frm_select>();
  form.show();
  tick({&form.Check5, &form.Check1[1], &form.Check1[2], &form.Check1[3]});
  if (demo_holes)
    driver.expect_message(testing_support::kDemoPerimeterSelection);
  else
    driver.answer(dialogs::vbOK);
  driver.click(form.Command5);
}

// "Composite BH Data": full-reef DD, RC and combined composites and the combined 1 m intervals.
inline void composite(forms::TestDriver& driver) {
  auto& form = forms::instance<frm_comp>();
  form.show();
  tick({&form.Check2, &form.Check5, &form.Check6, &form.Check9, &form.Check3, &form.Check10});
  driver.expect_message("Complete");
  driver.click(form.Command2);
}

// The global-mean block of the origins form that the declustering reads: cells of 100 x 100 m in
// plan from X 960, Y 1960 (the project perimeter's corner), one cell of 500 m through the reefs'
// levels from Z 900.
inline const char* const kGlobalMeanBlock[] = {"960", "1960", "900", "100", "100", "500"};

// "Basic/Declustered Stats" of A1's composites ALL1 and AU over the project perimeter: the panel's
// analysis (`choose` sets it), then "Apply".
inline frm_db& statistics_panel(const std::function<void(frm_db&)>& choose) {
  auto& form = forms::instance<frm_db>();
  form.show();
  tick({&form.ch[8]});
  form.Option1.set_value(true);
  tick_reefs({&kA1});
  auto& variables = forms::instance<frm_sel_var>().List2;
  if (variables.list_count() == 0) variables.add_item("AU");
  choose(form);
  return form;
}

// "Descriptive Stats": the report saved as stats_desc_<name>.rtf.
inline void descriptive_statistics(forms::TestDriver& driver, const std::string& name) {
  auto& form = statistics_panel([](frm_db& f) { f.Option3.set_value(true); });
  driver.answer_input(name);
  driver.expect_message("Complete");
  driver.click(form.Command7);
}

// "Decluster Statistics" on the global-mean block above (the origins form comes up beside the panel
// for it), one row appended to stats_decluster.csv; then "Exit" closes the panel.
inline void declustered_statistics(forms::TestDriver& driver) {
  auto& form = statistics_panel([](frm_db& f) { f.Option5.set_value(true); });
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 0; k < 6; ++k) prop.Text1[61 + k].set_text(kGlobalMeanBlock[k]);
  driver.expect_message("Complete");  // the rows were added
  driver.click(form.Command7);
  driver.click(form.Command2);
}

// "Start Models" of the three reefs, with their volumes in the log and the waste model.
inline void start_models(forms::TestDriver& driver) {
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 0; k < 9; ++k) prop.Text1[1 + k].set_text(kStartBlock[k]);
  prop.Check3.set_value(forms::vbChecked);
  prop.Check4.set_value(forms::vbChecked);
  tick_reefs({&kReefs[0], &kReefs[1], &kReefs[2]});
  g_op_code = 1;
  driver.expect_message("Complete");
  m_op1_p010();
}

// The grade proportional model of A1, on the grade block `block` (the road's unless given).
inline void grade_model(forms::TestDriver& driver, const char* const* block = kModelBlock) {
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 0; k < 9; ++k) prop.Text1[41 + k].set_text(block[k]);
  // The prototypes saved in prop_orig_defaults.txt, where post-processing reads the grade prototype.
  prop.show();
  driver.expect_message("Settings saved");
  driver.click(prop.Command2);
  tick_reefs({&kA1});
  g_op_code = 2;
  driver.expect_message("Complete");
  m_op2_p012();
}

// "Global/Local Means" of A1 and AU: the "Global Mean" tab of the origins form (the declustering
// block, 6 x 6 x 1 cells of 100 x 100 x 500 m), a local mean from at least 2 samples, the default
// spardec and epardec of the installation, and "Apply" with operation code 22. Each domain's global
// mean offered is kept (the question answered with Cancel). The domain perimeters come with the demo.
inline void local_means(forms::TestDriver& driver) {
  load_demo_file("A1dom_per");
  // The workflow button unloads the main window before it shows the step's forms.
  if (forms::Form* main = forms::find_form("frmMain"); main && main->loaded()) main->unload();
  for (const char* name : {"spardec", "epardec"}) load_installation_file(name);
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 0; k < 6; ++k) prop.Text1[61 + k].set_text(kGlobalMeanBlock[k]);
  for (int k = 7; k <= 9; ++k) prop.Text1[60 + k].set_text(k == 9 ? "1" : "6");
  forms::instance<Frm_LM>().Text10.set_text("2");
  tick_reefs({&kA1});
  forms::instance<frm_sel_var>().List2.add_item("AU");
  prop.Command15.set_enabled(true);
  prop.show();
  g_op_code = 22;
  driver.answer_input(std::nullopt);  // domain 1
  driver.answer_input(std::nullopt);  // domain 2
  driver.answer(dialogs::vbOK);
  driver.click(prop.Command15);
  // Finished: "Complete", then the cells whose block held fewer than 2 samples, if any. The benchmark
  // walks this road too, without GoogleTest: an end that is not "Complete" stops the road.
  if (const std::string& told = driver.shown().back().text; told.rfind("Complete", 0) != 0)
    throw std::runtime_error("Global/Local Means did not finish: " + told);
}

// "Update Variograms" of A1 and AU: the experimental variograms of both domains and the model
// rescaled to them. The domain perimeters and the starting model come with the demo.
inline void variography(forms::TestDriver& driver) {
  for (const char* name : {"A1dom_per", "A1dipdom_per", "vparA1_AU_ALL1"}) load_demo_file(name);
  tick_reefs({&kA1});
  forms::instance<frm_sel_var>().List2.add_item("AU");
  forms::instance<frm_vgramr>().Option5.set_value(true);
  forms::instance<frm_variogram>().show();
  driver.answer_input("Y");
  driver.answer_input("Y");
  driver.expect_message(step_closing("Variography").words);
  m_variogram_model_p021();
}

// "Krig Model" of A1 and AU with the installation's default search and estimation files. Answers the
// closing message, "Complete" when the road goes on.
inline std::string grade_estimation(forms::TestDriver& driver) {
  for (const char* name : {"spar", "epar"}) load_installation_file(name);
  auto& krig = krig_testing::fill_demo_krig_form();
  tick_reefs({&kA1});
  forms::instance<frm_sel_var>().List2.add_item("AU");
  driver.answer(dialogs::vbOK);
  driver.click(krig.Command2);
  return driver.message_texts().back();
}

// Geological model 1 of A1.
inline void geological_model(forms::TestDriver& driver) {
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 0; k < 9; ++k) prop.Text1[21 + k].set_text(kModelBlock[k]);
  tick_reefs({&kA1});
  g_op_code = 5;
  auto& models = forms::instance<frm_geo_num>();
  models.load();
  models.Check1[1].set_value(forms::vbChecked);
  driver.expect_message(step_closing("Geological Block Models").words);
  m_op5_p011();
}

// "Add Geo and Grade Models" for the kriged model of A1 (geological model 1, project code "rr"),
// which also makes the final models A1_finmod_p and A1_finmod_s. Answers the closing message.
inline std::string combination(forms::TestDriver& driver) {
  driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });
  tick_reefs({&kA1});
  forms::instance<frm_sel_var>().List2.add_item("AU");
  auto& models = forms::instance<frm_geo_num>();
  models.load();
  models.Check1[1].set_value(forms::vbChecked);
  g_op_code = 30;
  driver.answer(dialogs::vbOK);
  m_op7_p015(CombinationRun::Form);
  return driver.message_texts().back();
}

// "Diluted Models" of A1's final model, saved as A1_dil_<suffix>: by the form's default percentages
// (the suffix 1510, as its closing words expect), or by its default skins (.3 m at .1 g/t on top, .2 m at .1
// g/t below), whose closing message is left to the caller.
enum class Dilution { Percentages, Skins };
inline void diluted_models(forms::TestDriver& driver, const std::string& suffix, Dilution method) {
  tick_reefs({&kA1});
  auto& form = forms::instance<frm_dilution>();
  if (method == Dilution::Percentages) {
    form.Option2.set_value(true);
  } else {
    form.Option1.set_value(true);
    form.Option3.set_value(true);
    form.Option5.set_value(true);
  }
  driver.answer_input(suffix);
  // The skins' closing message goes on to say what height they were added to: the caller reads it.
  if (method == Dilution::Percentages)
    driver.expect_message(step_closing("Diluted Models by percentages").words);
  else
    driver.answer(dialogs::vbOK);
  m_frm_dilution_p();
}

// "Final Models" of A1 from its final model (A1_finmod_p, the demo's one resource area, unless another
// is named), added through the form's open dialog, into `output`: checked first, then with "Finalise"
// ticked (the form then reminds the user to check first). Answers the closing message.
inline std::string final_models(forms::TestDriver& driver, const std::string& output, bool finalise,
                                const std::string& model = "A1_finmod_p") {
  auto& form = forms::instance<frm_whittle>();
  form.show();
  if (form.List1.list_count() == 0) {
    driver.answer_open_file("C:\\proj\\" + model + ".dm");
    driver.click(form.Command1);
  }
  form.Text1.set_text(output);
  if (finalise) driver.expect_message("Models should first be checked without this option.");
  form.Check2.set_value(finalise ? forms::vbChecked : forms::vbUnchecked);
  auto& variables = forms::instance<frm_sel_var>().List2;
  variables.clear();
  variables.add_item("AU");
  driver.answer(dialogs::vbOK);
  driver.click(form.Command2);
  return driver.message_texts().back();
}

// "Information Effect Calculation" of A1 and AU on the panel as the demo leaves it: the information-
// effect perimeters A1info_per (one area per domain, tagged with the Spar rows of REFNUM 11 and 21),
// the panel's saved settings def_post.txt (SMU blocks of 10 x 10 x 2 m, a dummy grid of 5 x 5 m,
// 5 x 5 x 1 points a block) over the grade model's origin and cell (the parent block), the dummy
// regularised grid and simple kriging as the panel starts, and the prompts turned off (a batch run:
// the computed values are kept). It writes ie_A1d1_ALL1.txt and ie_A1d2_ALL1.txt.
inline void information_effect(forms::TestDriver& driver) {
  load_demo_file("A1info_per");
  tick_reefs({&kA1});
  forms::instance<frm_sel_var>().List2.add_item("AU");
  auto& post = forms::instance<frm_post>();
  post.show();
  post.Check3.set_value(forms::vbChecked);
  driver.expect_message("Complete");
  driver.click(post.Command6);
}

// "Post Processing" of A1's kriged model (composites ALL1, AU, the simple-kriging estimate): the
// confidence limits and efficiency (from each domain's information-effect line), the change of
// support and the grade and tonnage parcels, which import the proportion model A1_tpgp_ALL1.
inline void post_processing(forms::TestDriver& driver) {
  tick_reefs({&kA1});
  forms::instance<frm_sel_var>().List2.add_item("AU");
  auto& post = forms::instance<frm_post>();
  post.show();
  post.Option4.set_value(true);
  driver.expect_message("Complete");
  driver.click(post.Command1);
  driver.expect_message("Complete");
  driver.click(post.Command2);
  driver.expect_message("Complete");  // the parcels with the import of the proportion model
  driver.click(post.Command3);
  driver.click(post.Command4);
}

// "Calculate Resource (Krig Model)" of A1's final model (or `model`) inside the project perimeter, at
// the demo's cut-offs, with a density of `density` where the model carries none. Answers the closing
// message.
inline std::string resource_table(forms::TestDriver& driver, const std::string& density,
                                  const std::string& model = "A1_finmod_p") {
  auto& options = forms::instance<frm_blk_est>();
  options.Text1.set_text(density);
  options.Check1.set_value(forms::vbChecked);
  forms::instance<frm_zbl_data>().List1.clear();
  forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\" + model + ".dm");
  forms::instance<frm_sel_var>().List2.add_item("AU");
  driver.answer_open_file("C:\\proj\\project_per.dm");
  driver.answer(dialogs::vbOK);
  m_cal_res_aublk();
  return driver.message_texts().back();
}

// "Calculate Resource (GP's and TP's)" of A1's final model (or `model`) inside the project perimeter with
// "GTC in Excell": the grade-tonnage table at the default SG `density` where the model carries none, its
// workbook saved as `workbook` (the spreadsheet handed to the user is not opened here).
inline void grade_tonnage_table(forms::TestDriver& driver, const std::string& density,
                                const std::string& workbook, const std::string& model = "A1_finmod_p") {
  desktop::set_document_opener([](const std::string&) { return true; });
  auto& options = forms::instance<frm_blk_est>();
  g_op_code = 1;
  options.show();
  options.Text1.set_text(density);
  options.Check3.set_value(forms::vbChecked);
  forms::instance<frm_zbl_data>().List1.clear();
  forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\" + model + ".dm");
  driver.answer_open_file("C:\\proj\\project_per.dm");
  driver.expect_message("Make changes to excel spreadsheet and then close this message box");
  driver.answer_input(workbook);
  driver.expect_message("Complete");
  driver.click(options.Command1);
  desktop::set_document_opener(nullptr);
}

}  // namespace road
