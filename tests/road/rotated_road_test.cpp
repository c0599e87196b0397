// The rotated road on the demo project: reef A1 estimated in the rotated frame the demo's rotation
// settings give (set_rotate.txt: a turn of 30 degrees about Z round 1260, 2230, 1150), each step driven
// through its form at the values it offers (the rotated blocks of prop_orig_defaults.txt), then brought
// back onto the unrotated geological model and tabled. Every file a rotated step reads is rotated,
// no rotated step writes over a file of the unrotated frame, and the tables count the whole reef.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "dataprep/Frm_rotate.h"
#include "road/main_road_steps.h"
#include "support/demo_kriging_closing.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

constexpr int kA1 = 13;  // A1's reef box under site profile 1

// The demo's cut-offs: 0, then cur_cutoff.txt.
const std::vector<double> kCutoffs{0, 0.5, 1, 1.5, 2, 3, 5};

// Reef A1 inside the project perimeter: 590 x 540 m in plan (the solid, X 950-1550 and Y 1950-2550,
// cut by the perimeter, X 960-1560 and Y 1960-2500) through its 1.6 m: 509,760 m3, at the demo's
// 2.7 t/m3 1,376,352 t. The unrotated geological model the rotated cells are brought back onto holds
// it whole (the main road's figure).
constexpr double kA1Volume = 590 * 540 * 1.6;
constexpr double kA1Tonnes = kA1Volume * 2.7;

struct Row {
  double tonnes = 0, grade = 0;
};

// A proportional model's table from its cells: each record holds XINC x YINC x ZINC x PROPG of reef,
// at 2.7 t/m3 (the demo's models carry no SG), above every cut-off its AU reaches; the grade is the
// tonnage-weighted AU.
std::vector<Row> table_of_cells(const Table& model) {
  std::vector<Row> rows(kCutoffs.size());
  std::vector<double> metal(kCutoffs.size());
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double tonnes = model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                          model.number(field(model, "ZINC"), r) * model.number(field(model, "PROPG"), r) *
                          2.7;
    const double au = model.number(field(model, "AU"), r);
    for (std::size_t k = 0; k < kCutoffs.size(); ++k)
      if (au >= kCutoffs[k]) {
        rows[k].tonnes += tonnes;
        metal[k] += tonnes * au;
      }
  }
  for (std::size_t k = 0; k < kCutoffs.size(); ++k)
    rows[k].grade = rows[k].tonnes > 0 ? metal[k] / rows[k].tonnes : 0;
  return rows;
}

// A table of `model` as its CSV log keeps it, one row a cut-off: the Krig Model table's res_log.csv
// (",model,date,,AU,cut-off,tonnes,grade") or the GP's and TP's table's whittle_log.csv
// ("model,date,cut-off,tonnes,grade,...").
enum class Log { KrigModel, GradeTonnage };
std::vector<Row> logged_table(const testing_support::TempDrives& drives, Log log, const std::string& model) {
  const bool krig = log == Log::KrigModel;
  std::vector<Row> rows;
  for (const std::string& line :
       testing_support::file_lines(drives, krig ? "C:\\proj\\res_log.csv" : "C:\\proj\\whittle_log.csv")) {
    const auto items = base::read_items(line);
    if (krig ? items.size() < 8 : items.size() != 8) continue;
    if (base::trim(items[krig ? 1 : 0]) != model || (krig && base::trim(items[4]) != "AU")) continue;
    const std::size_t tonnes = krig ? 6 : 3;
    rows.push_back({std::stod(items[tonnes]), std::stod(items[tonnes + 1])});
  }
  return rows;
}

class RotatedRoad : public road::RoadTest {
 protected:
  // One step of the road: the road stops at the first step that fails, and says which.
  void step(const std::string& name, const std::function<void()>& run) {
    if (HasFailure()) return;
    SCOPED_TRACE("step \"" + name + "\"");
    try {
      run();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    for (const auto& entry : log->entries())
      ADD_FAILURE() << "the road breaks at \"" << name << "\": " << entry.unit_name << " "
                    << entry.error_number << " (" << entry.context << "): " << entry.description;
    if (HasFailure()) ADD_FAILURE() << "the road breaks at \"" << name << "\"";
  }

  // The origins form as a workflow button shows it for `op_code`, its blocks as prop_orig_defaults.txt
  // keeps them, in the frame `rotated` chooses.
  FRM_PROP& origins(std::int16_t op_code, bool rotated) {
    // The workflow button unloads the main window before it shows the step's forms.
    if (forms::Form* main = forms::find_form("frmMain"); main && main->loaded()) main->unload();
    auto& prop = forms::instance<FRM_PROP>();
    prop.unload();
    g_op_code = op_code;
    prop.show();
    (rotated ? prop.Option6 : prop.Option5).set_value(true);
    road::tick_reefs({&road::kA1});
    return prop;
  }

  // "Start Models" and "Geological Block Models" (geological model 1) of A1 in one frame.
  void start_models(bool rotated) {
    origins(1, rotated);
    driver.expect_message("Complete");
    m_op1_p010();
  }
  void geological_model(bool rotated) {
    origins(5, rotated);
    auto& models = forms::instance<frm_geo_num>();
    models.load();
    models.Check1[1].set_value(forms::vbChecked);
    // The start model Start Models made has no CW: it is given CW, VT and DIP first.
    const std::string pfx = rotated ? "rt_" : "";
    driver.expect_message("complete\n\nWritten: " + pfx + "A1_pgeom.\nRewritten: " + pfx +
                          "A1stm (given CW, VT and DIP of 1 for want of CW).");
    m_op5_p011();
  }

  // "Rotate/Unrotate Data" at the boxes the form offers, reef A1, in one direction; the block models
  // given are picked to be brought back onto A1's geological model.
  void rotation(bool back, const std::vector<std::string>& models = {}, bool dip_domains = true) {
    auto& form = forms::instance<Frm_rotate>();
    form.unload();
    form.show();
    form.Command1.set_enabled(true);
    form.Command2.set_enabled(true);
    if (!dip_domains) form.Check8.set_value(forms::vbUnchecked);
    road::tick_reefs({&road::kA1});
    (back ? form.Option2 : form.Option1).set_value(true);
    if (!models.empty()) {
      form.Check7.set_value(forms::vbChecked);  // opens the picker
      auto& picker = forms::instance<frm_zbl_data>();
      picker.List1.clear();
      picker.List2.clear();
      for (const std::string& model : models) {
        picker.List1.add_item("C:\\proj\\" + model + ".dm");
        picker.List2.add_item("A1");
      }
    }
    driver.click(form.Command2);
  }

  // The demo imported, its samples selected and composited, with the perimeters and the starting
  // variogram model that scripts/install-demo loads.
  void prepare_project() {
    testing_support::import_demo_project(driver);
    for (const char* name : {"A1dom_per", "A1dipdom_per", "A1_gcpg_per", "vparA1_AU_ALL1", "sparn", "eparn"})
      road::load_demo_file(name);
    road::select_data(driver);
    road::composite(driver);
  }

  // "Update Variograms" of A1 and AU in rotated space, each pair answered "Y".
  void update_variograms() {
    road::tick_reefs({&road::kA1});
    forms::instance<frm_sel_var>().List2.clear();
    forms::instance<frm_sel_var>().List2.add_item("AU");
    auto& options = forms::instance<frm_vgramr>();
    options.Option5.set_value(true);
    options.Option8.set_value(true);  // "Rotated"
    forms::instance<frm_variogram>().show();
    m_variogram_model_p021();
  }

  // The Datamine files of the project and their times of writing.
  static std::map<std::string, std::filesystem::file_time_type> project_files() {
    std::map<std::string, std::filesystem::file_time_type> files;
    for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
      if (entry.path().extension() == ".dm")
        files[entry.path().filename().string()] = entry.last_write_time();
    return files;
  }
};

TEST_F(RotatedRoad, ReefA1EstimatedInTheRotatedFrameReachesBothTablesWhole) {
  step("Data Compilation, Select Data, Composite Borehole Data", [&] { prepare_project(); });

  // The unrotated files as the rotated road finds them: no rotated step may write over one of them.
  std::map<std::string, std::filesystem::file_time_type> unrotated;
  step("Rotate Data", [&] {
    unrotated = project_files();
    driver.expect_message("Complete");
    rotation(false);
    // The dip-domain perimeters are rotated beside the domain perimeters: the rotated variograms and
    // estimates select their composites and cells by both.
    for (const char* name : {"rt_A1dom_per", "rt_A1dipdom_per", "rt_compALL1", "rt_project_per"})
      EXPECT_GT(demo_table(name).rows(), 0u) << name;
  });

  step("Start Models (rotated)", [&] {
    start_models(true);
    EXPECT_GT(demo_table("rt_A1stm").rows(), 0u);
  });

  step("Grade Block Models (rotated)", [&] {
    origins(2, true);
    driver.expect_message("Complete");
    m_op2_p012();
    EXPECT_GT(demo_table("rt_A1_pgrm").rows(), 0u);
  });

  step("Variography: Update Variograms (rotated)", [&] {
    driver.answer_input("Y");
    driver.answer_input("Y");
    // Every composite of A1 is in its domain and dip domain: the rotated dip-domain perimeter holds
    // them as the unrotated one holds the unrotated composites. The rotated model is made by this run
    // from the unrotated one before it is rescaled: the copy kept before the update is of no earlier
    // file, and is not told as one.
    driver.expect_message(
        "Complete\n\nRewritten: rt_vparA1_AU_ALL1 (rescaled to the new experimental variograms).\n"
        "rt_vparA1_AU_ALL1 (rotated space) was started from the unrotated model vparA1_AU_ALL1, which is "
        "left "
        "as it was.");
    update_variograms();
    for (const char* name : {"rt_vA1d11_AU_ALL1", "rt_vA1d21_AU_ALL1", "rt_vparA1_AU_ALL1"})
      EXPECT_GT(demo_table(name).rows(), 0u) << name;
    // Each domain's variogram is of all its composites: A1's composites west of X 1300 (domain 1) and
    // east of it, counted in the unrotated compALL1 (the project perimeter holds every hole).
    const Table composites = demo_table("compALL1");
    int in_domain[2] = {0, 0};
    for (std::size_t r = 0; r < composites.rows(); ++r)
      if (composites.text(field(composites, "REEF"), r) == "A1")
        ++in_domain[composites.number(field(composites, "X"), r) < 1300 ? 0 : 1];
    std::vector<std::string> counted;
    for (const std::string& line : testing_support::file_lines(drives, "C:\\proj\\log_variogram.txt"))
      if (line.starts_with("Total number of samples = ")) counted.push_back(base::trim(line.substr(26)));
    EXPECT_EQ(counted,
              (std::vector<std::string>{std::to_string(in_domain[0]), std::to_string(in_domain[1])}));
  });

  step("Global/Local Means (rotated)", [&] {
    for (const char* name : {"spardec", "epardec"}) road::load_installation_file(name);
    auto& prop = origins(22, true);
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<Frm_LM>().Text10.set_text("2");
    prop.Command15.set_enabled(true);
    driver.answer_input(std::nullopt);  // domain 1's global mean kept
    driver.answer_input(std::nullopt);  // domain 2's
    driver.answer(dialogs::vbOK);
    driver.click(prop.Command15);
    // Finished: "Complete", then the cells whose block held fewer than 2 samples, if any.
    EXPECT_EQ(driver.shown().back().text.rfind("Complete", 0), 0u) << driver.shown().back().text;
    // Every cell of the grade model holds reef and carries both means.
    const Table model = demo_table("rt_A1_pgrm_ALL1");
    EXPECT_EQ(model.rows(), demo_table("rt_A1_pgrm").rows());
    for (std::size_t r = 0; r < model.rows(); ++r) {
      ASSERT_FALSE(platform::dm::is_absent(model.number(field(model, "GM_AU"), r))) << "cell " << r;
      ASSERT_FALSE(platform::dm::is_absent(model.number(field(model, "LM_AU"), r))) << "cell " << r;
    }
  });

  step("Grade Estimation (rotated)", [&] {
    for (const char* name : {"spar", "epar"}) road::load_installation_file(name);
    auto& krig = krig_testing::fill_demo_krig_form();
    origins(0, true);
    road::tick_reefs({&road::kA1});
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.answer(dialogs::vbOK);
    driver.click(krig.Command2);
    // Complete, with the cells no sample reached told.
    EXPECT_EQ(driver.message_texts().back(), testing_support::kDemoKrigingClosingRotated);
    // Every cell of the local-means model is estimated.
    const Table model = demo_table("rt_A1_krig_ALL1");
    EXPECT_EQ(model.rows(), demo_table("rt_A1_pgrm_ALL1").rows());
    for (std::size_t r = 0; r < model.rows(); ++r)
      ASSERT_FALSE(platform::dm::is_absent(model.number(field(model, "AUOK"), r))) << "cell " << r;
  });

  step("Geological Block Models (rotated)", [&] {
    geological_model(true);
    EXPECT_GT(demo_table("rt_A1_pgeom").rows(), 0u);
  });

  step("Add Geo and Grade Models (rotated)", [&] {
    origins(30, true);
    const std::string told = road::combination(driver);
    EXPECT_EQ(told, "Complete");
    EXPECT_GT(demo_table("rt_A1_finmod_p").rows(), 0u);
    EXPECT_GT(demo_table("rt_rr_A1mod_ALL1").rows(), 0u);
  });

  // The rotated steps wrote files of the rotated frame only ("rt_"), besides their working files: those
  // named with "_", the estimation parameter files that both frames share and each run sets afresh, and
  // the statistics the combination's report reads back. No file of the unrotated frame was written over
  // (the variogram model, the composites, the kriging's copies of each domain, the combined model among
  // them).
  step("No unrotated file written", [&] {
    const std::set<std::string> working{"spar.dm",     "epar.dm",      "spardec.dm", "epardec.dm",
                                        "tspar1.dm",   "statsdata.dm", "statsgb.dm", "statsggb.dm",
                                        "statsp50.dm", "statscom.dm",  "tcompall.dm"};
    for (const auto& [name, written] : project_files()) {
      const auto before = unrotated.find(name);
      if (before != unrotated.end() && before->second == written) continue;
      if (!name.starts_with("rt_") && !name.starts_with("_") && !working.count(base::to_lower(name)))
        ADD_FAILURE() << name << " was written by a rotated step";
    }
  });

  // The back-transfer lands on the unrotated geological model, which the unrotated start model makes.
  step("Start Models and Geological Block Models (unrotated)", [&] {
    start_models(false);
    geological_model(false);
    EXPECT_GT(demo_table("A1_pgeom").rows(), 0u);
  });

  step("Rotate Back: the kriged model is refused with the model to pick", [&] {
    driver.expect_message(
        "rt_A1_krig_ALL1 has no field TP1: the back-transfer shares out the tonnage proportions TP1 to TP7 "
        "of each of its cells over the geological proportion of the cells they land on. Pick the reef's "
        "final model rt_A1_finmod_p: Add Geo and Grade Models with \"Krig Models\" chosen makes "
        "rt_A1_finmod_p. Nothing was rotated.");
    rotation(true, {"rt_A1_krig_ALL1"});
  });

  step("Rotate Back the final model", [&] {
    driver.expect_message("Complete");
    rotation(true, {"rt_A1_finmod_p"});
    // Each cell of the unrotated geological model takes the values of the nearest rotated cell, its
    // tonnage proportions shared out over its own PROPG: the reef's whole volume comes back.
    const Table model = demo_table("A1_urt");
    double volume = 0;
    for (std::size_t r = 0; r < model.rows(); ++r)
      volume += model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                model.number(field(model, "ZINC"), r) * model.number(field(model, "PROPG"), r);
    EXPECT_NEAR(volume, kA1Volume, 1e-6 * kA1Volume);
  });

  step("Final Models", [&] {
    g_rotated = kFalse;
    const std::string told = road::final_models(driver, "A1_rotfin", true, "A1_urt");
    EXPECT_TRUE(told.starts_with("Complete")) << told;
  });

  step("Both tables", [&] {
    ASSERT_EQ(road::resource_table(driver, "2.7", "A1_rotfin"), "Complete");
    road::grade_tonnage_table(driver, "2.7", "A1_rotfin.xlsm", "A1_rotfin");
    const std::vector<Row> cells = table_of_cells(demo_table("A1_rotfin"));
    // The whole reef above cut-off 0.
    EXPECT_NEAR(cells[0].tonnes, kA1Tonnes, 1e-6 * kA1Tonnes);
    // Each table row by row as the cells give it; the grade-tonnage table holds its figures in single
    // precision.
    for (const auto& [log, precision] :
         {std::pair{Log::KrigModel, 1e-6}, std::pair{Log::GradeTonnage, 1e-5}}) {
      const std::vector<Row> table = logged_table(drives, log, "A1_rotfin");
      ASSERT_EQ(table.size(), kCutoffs.size());
      for (std::size_t k = 0; k < kCutoffs.size(); ++k) {
        SCOPED_TRACE(
            (log == Log::KrigModel ? "Krig Model table, cut-off " : "GP's and TP's table, cut-off ") +
            std::to_string(kCutoffs[k]));
        EXPECT_NEAR(table[k].tonnes, cells[k].tonnes, precision * kA1Tonnes);
        EXPECT_NEAR(table[k].grade, cells[k].grade, precision * (1 + cells[k].grade));
      }
    }
  });
}

// The rotated steps select by the rotated dip-domain perimeter: a rotation with its box unticked leaves
// none, and the rotated variography stops at its first pair, naming the file and the step that makes it.
TEST_F(RotatedRoad, WithoutTheRotatedDipDomainsTheVariographyNamesTheFileAndTheStepThatMakesIt) {
  prepare_project();
  driver.expect_message("Complete");
  rotation(false, {}, false);
  ASSERT_FALSE(base::file_exists("C:\\proj\\rt_A1dipdom_per.dm"));
  driver.answer_input("Y");
  driver.answer(dialogs::vbOK);
  update_variograms();
  const std::string told = driver.message_texts().back();
  EXPECT_NE(told.find("rt_A1dipdom_per is missing. Rotate/Unrotate Data makes it."), std::string::npos)
      << told;
  log->clear();  // the stop is recorded in the error log too
}

}  // namespace
