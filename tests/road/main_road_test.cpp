// The main road on the demo project: the steps of the flow chart run one after the other on a fresh
// copy of data/demo, each through its form as a geologist drives it, with the stand-in engine carrying
// out every command. Each step reads what the steps before it wrote; the road fails naming the step
// where it breaks, and the figures at its end are checked against what the demo's generator planted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/geological_proportional_models.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/m_op1_p010.h"
#include "combination/m_op7_p015.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_select.h"
#include "estimation/krig_form_fill.h"
#include "estimation/m_krig_p014.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "reporting/frm_blk_est.h"
#include "reporting/m_cal_res_aublk.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/variogram_run.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

using Reef = testing_support::DemoReef;
const auto& kReefs = testing_support::kDemoReefs;
const Reef& kA1 = kReefs[0];

// The package runs; the word processor does not (the kriging log is saved without waiting for it).
class RoadHost : public testing_support::TestHost {
 public:
  bool ProcessRunning(std::string_view executable, int) override {
    return !base::iequals(executable, "WINWORD.exe");
  }
};

double sum(const Table& model, const std::function<double(std::size_t)>& value) {
  double total = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) total += value(r);
  return total;
}

double volume(const Table& model, const char* proportion = nullptr) {
  return sum(model, [&](std::size_t r) {
    const double share = proportion ? model.number(field(model, proportion), r) : 1;
    return model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
           model.number(field(model, "ZINC"), r) * share;
  });
}

// The records of a file of the project; a failure names a file that is not there.
std::size_t records(const std::string& name) {
  if (!base::file_exists("C:\\proj\\" + name + ".dm")) {
    ADD_FAILURE() << name << ".dm is missing";
    return 0;
  }
  return demo_table(name).rows();
}

// The rows of res_log.csv's blocks: "model,file,date,comment,field,cut-off,tonnes,grade".
struct ResourceRow {
  double cutoff, tonnes, grade;
};
std::vector<ResourceRow> resource_rows(const std::vector<std::string>& lines) {
  std::vector<ResourceRow> rows;
  for (const std::string& line : lines) {
    std::vector<std::string> items;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    if (items.size() >= 8 && items[4] == "AU")
      rows.push_back({std::stod(items[5]), std::stod(items[6]), std::stod(items[7])});
  }
  return rows;
}

class MainRoad : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    platform::install_data_binding();
    register_dataprep_steps();
    register_estimation_steps();
    register_reporting_steps();
    testing_support::register_shell_windows();
    g_domain_type = 1;  // the demo's domtype.txt
    shell::create_project_database("C:\\proj\\OXV.mdb");
    load_parameters();
  }
  void TearDown() override {
    forms::set_binder(nullptr);
    base::reset_clock();
    FormsTest::TearDown();
  }

  // The parameter rows the demo's generator writes, into the project database.
  static void load_parameters() {
    auto db = platform::open_database("C:\\proj\\OXV.mdb");
    std::ifstream rows(testing_support::demo_folder() / "parameters.csv");
    for (std::string line; std::getline(rows, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> items;
      std::istringstream in(line);
      for (std::string item; std::getline(in, item, ',');) items.push_back(item);
      auto rs = db->open_recordset(items.at(0));
      rs->add_new();
      for (std::size_t i = 1; i < items.size(); ++i) {
        const auto& layout = shell::table_layout(items[0]).fields[i - 1];
        if (layout.type == platform::FieldType::Text)
          rs->set_value(static_cast<int>(i - 1), items[i]);
        else
          rs->set_value(static_cast<int>(i - 1), std::stod(items[i]));
      }
      rs->update();
    }
  }

  // Runs one step of the road: the road stops at the first step that fails, and says which.
  void step(const std::string& name, const std::function<void()>& run) {
    if (HasFatalFailure() || HasFailure()) return;
    SCOPED_TRACE("step \"" + name + "\"");
    try {
      run();
    } catch (const std::exception& error) {  // a file the step should have left cannot be read
      ADD_FAILURE() << error.what();
    }
    if (!log->entries().empty())
      ADD_FAILURE() << "the road breaks at \"" << name << "\": " << log->entries().front().description;
    if (HasFailure()) ADD_FAILURE() << "the road breaks at \"" << name << "\"";
  }

  static void tick(std::initializer_list<forms::CheckBox*> boxes) {
    for (auto* box : boxes) box->set_value(forms::vbChecked);
  }
  // Ticks exactly these reefs (the reef boxes keep their ticks from one step to the next).
  static void tick_reefs(std::initializer_list<const Reef*> reefs) {
    for (const Reef& reef : kReefs) forms::instance<frm_reefs>().rcb[reef.box].set_value(forms::vbUnchecked);
    for (const Reef* reef : reefs) forms::instance<frm_reefs>().rcb[reef->box].set_value(forms::vbChecked);
  }
  // Demo files that no step of the road makes (perimeters, starting models) loaded into the project.
  static void load_demo_file(const std::string& name, const std::string& from = "") {
    platform::create_datamine(platform::kDatamineApplication)
        ->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + (from.empty() ? name : from) + ".asc'");
  }
  static void run(const std::string& command) {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<RoadHost> host{std::make_shared<RoadHost>()};
};

// The block sizes of the road: start cells of 10 x 10 x 2 m over the reef solids' extent, and the
// grade and geological models in cells of 20 x 20 x 2 m over the project area, A1's level.
const char* const kStartBlock[] = {"950", "1950", "1000", "10", "10", "2", "60", "60", "100"};
const char* const kModelBlock[] = {"960", "1960", "1100", "20", "20", "2", "30", "27", "35"};

TEST_F(MainRoad, TheDemoWalksFromImportToTheCombinedModelWithThePlantedFigures) {
  step("Data Compilation", [&] {
    testing_support::import_demo_project(driver);
    EXPECT_EQ(records("bha"), 2022u);  // the figure the generator prints
  });

  step("Select Data", [&] {
    // Every hole of the demo lies inside its project perimeter: the selection keeps every sample.
    auto& form = forms::instance<frm_select>();
    form.show();
    tick({&form.Check5, &form.Check1[1], &form.Check1[2], &form.Check1[3]});
    driver.click(form.Command5);
    EXPECT_EQ(records("bha"), 2022u);
  });

  step("Composite Borehole Data", [&] {
    auto& form = forms::instance<frm_comp>();
    form.show();
    tick({&form.Check2, &form.Check5, &form.Check6, &form.Check9, &form.Check3, &form.Check10});
    driver.expect_message("Complete");
    driver.click(form.Command2);
    ASSERT_GT(records("compall1"), 0u);
  });

  step("Start Models", [&] {
    auto& prop = forms::instance<FRM_PROP>();
    for (int k = 0; k < 9; ++k) prop.Text1[1 + k].set_text(kStartBlock[k]);
    prop.Check3.set_value(forms::vbChecked);  // volume in the log
    prop.Check4.set_value(forms::vbChecked);  // waste model
    tick_reefs({&kReefs[0], &kReefs[1], &kReefs[2]});
    g_op_code = 1;
    driver.expect_message("Complete");
    m_op1_p010();
    // The start cells are 10 m columns from X 950 and Y 1950; those whose centres lie inside the
    // project perimeter (X 960 to 1560, Y 1960 to 2500) are kept: X 965 to 1545 (59 columns) and
    // Y 1965 to 2495 (54 rows), each filled through the reef's vertical thickness. So a reef's start
    // model holds 59 x 54 x 100 m2 x thickness: A1 509,760, B 382,320 and C 637,200 m3.
    // The solid inside the perimeter is 600 x 540 m2 x thickness (A1 518,400 m3): the start model
    // lacks the half columns along the perimeter's four sides, 1 - 59 x 54 / (60 x 54) = 1.7 % of it
    // (the west and east half columns make one column of the 60; the rows fit exactly).
    for (const Reef& reef : kReefs) {
      SCOPED_TRACE(reef.code);
      ASSERT_GT(records(std::string(reef.code) + "stm"), 0u);
      const double model = volume(demo_table(std::string(reef.code) + "stm"));
      EXPECT_NEAR(model, 59 * 54 * 100 * reef.thickness, 1e-6 * model);
      const double solid = 600 * 540 * reef.thickness;
      EXPECT_NEAR(model, solid, 0.02 * solid);
    }
  });

  step("Grade Proportional Model", [&] {
    auto& prop = forms::instance<FRM_PROP>();
    for (int k = 0; k < 9; ++k) prop.Text1[41 + k].set_text(kModelBlock[k]);
    tick_reefs({&kA1});
    g_op_code = 2;
    driver.expect_message("Complete");
    m_op2_p012();
    ASSERT_GT(records("A1_pgrm"), 0u);
    // No volume lost: the grade model's cells hold A1's start model, 509,760 m3 (above).
    EXPECT_NEAR(volume(demo_table("A1_pgrm"), "PROPGR"), 509760, 1e-6 * 509760);
  });

  // The means of A1's composites in domain 1 (west of X 1300) and domain 2.
  double domain_mean[2] = {0, 0};
  step("Global and Local Means", [&] {
    // Not in this build: the kriging's start model takes each domain's mean of A1's composites as
    // its global and local mean, as the demo's own start model does.
    const Table comp = demo_table("compall1");
    double count[2] = {0, 0};
    for (std::size_t r = 0; r < comp.rows(); ++r) {
      // Composites over missing assays only have no grade.
      if (comp.text(field(comp, "REEF"), r) != "A1" ||
          platform::dm::is_absent(comp.number(field(comp, "AU"), r)))
        continue;
      const int d = comp.number(field(comp, "X"), r) < 1300 ? 0 : 1;
      domain_mean[d] += comp.number(field(comp, "AU"), r);
      ++count[d];
    }
    ASSERT_GT(count[0], 0);
    ASSERT_GT(count[1], 0);
    for (int d = 0; d < 2; ++d) domain_mean[d] /= count[d];
    run("extra  &IN=A1_pgrm &OUT=A1_pgrm_ALL1 @ECHO=0 'GM_AU=" + std::to_string(domain_mean[1]) +
        "' 'IF (XC<1300)' 'GM_AU=" + std::to_string(domain_mean[0]) + "' 'END' 'LM_AU=GM_AU' '' 'GO'");
    ASSERT_GT(records("A1_pgrm_ALL1"), 0u);
  });

  step("Variography", [&] {
    // The domain perimeters and the starting model of A1 come with the demo.
    for (const char* name : {"A1dom_per", "A1dipdom_per", "vparA1_AU_ALL1"}) load_demo_file(name);
    tick_reefs({&kA1});
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_vgramr>().Option5.set_value(true);  // update the model
    forms::instance<frm_variogram>().show();
    driver.answer_input("Y");
    driver.answer_input("Y");
    driver.expect_message("Complete");
    m_variogram_model_p021();
    for (const char* name : {"vA1d11_AU_ALL1", "vA1d21_AU_ALL1"}) ASSERT_GT(records(name), 0u) << name;
  });

  step("Grade Estimation", [&] {
    for (const char* name : {"spar", "epar"}) {
      std::filesystem::copy_file(
          testing_support::demo_folder() / ".." / "install" / (std::string(name) + ".asc"),
          base::resolve("C:\\proj\\" + std::string(name) + ".asc"));
      load_demo_file(name);
    }
    auto& krig = krig_testing::fill_demo_krig_form();
    tick_reefs({&kA1});
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.expect_message("Complete");
    driver.click(krig.Command2);
    ASSERT_EQ(records("A1_krig_ALL1"), records("A1_pgrm_ALL1"));
    const Table model = demo_table("A1_krig_ALL1");
    double total[2] = {0, 0}, n[2] = {0, 0};
    for (std::size_t r = 0; r < model.rows(); ++r) {
      const int d = model.number(field(model, "XC"), r) < 1300 ? 0 : 1;
      total[d] += model.number(field(model, "AUOK"), r);
      ++n[d];
    }
    // The demo's grades are independent draws, without spatial structure: the kriged blocks of a
    // domain average out near the mean of its composites, away from it only by the weights the
    // holes' irregular spacing gives them. 30 % holds that and still catches a unit or an absent
    // value in the sums (a mean 100 times off, or -1E30).
    for (int d = 0; d < 2; ++d) {
      SCOPED_TRACE("domain " + std::to_string(d + 1));
      EXPECT_NEAR(total[d] / n[d], domain_mean[d], 0.3 * domain_mean[d]);
    }
  });

  step("Geological Block Models", [&] {
    auto& prop = forms::instance<FRM_PROP>();
    for (int k = 0; k < 9; ++k) prop.Text1[21 + k].set_text(kModelBlock[k]);
    tick_reefs({&kA1});
    g_op_code = 5;
    auto& models = forms::instance<frm_geo_num>();
    models.load();
    models.Check1[1].set_value(forms::vbChecked);
    driver.expect_message("complete");
    m_op5_p011();
    ASSERT_GT(records("A1_pgeom"), 0u);
  });

  step("Add Geo and Grade Models", [&] {
    driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });
    tick_reefs({&kA1});
    forms::instance<frm_sel_var>().List2.add_item("AU");
    auto& models = forms::instance<frm_geo_num>();  // geological model 1
    models.load();
    models.Check1[1].set_value(forms::vbChecked);
    g_op_code = 30;
    driver.expect_message("Complete");
    m_op7_p015(CombinationRun::Form);
    ASSERT_GT(records("A1_finmod_p"), 0u);
    // The combined and final models keep A1's volume: 509,760 m3 (above).
    EXPECT_NEAR(volume(demo_table("A1_finmod_p"), "PROPG"), 509760, 1e-6 * 509760);
    EXPECT_NEAR(volume(demo_table("A1_finmod_s")), 509760, 1e-6 * 509760);
  });

  step("Resource Reporting", [&] {
    // The resource table of A1's final model inside the project perimeter, at the demo's cut-offs,
    // with a density of 2.7 where the model carries none.
    auto& options = forms::instance<frm_blk_est>();
    options.Text1.set_text("2.7");
    options.Check1.set_value(forms::vbChecked);  // inside the perimeter
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\A1_finmod_p.dm");
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.answer_open_file("C:\\proj\\project_per.dm");
    driver.expect_message("Complete");
    m_cal_res_aublk();
    const auto table = resource_rows(testing_support::file_lines(drives, "C:\\proj\\res_log.csv"));
    const std::vector<double> cutoffs{0, 0.5, 1, 1.5, 2, 3, 5};  // 0, then cur_cutoff.txt
    ASSERT_EQ(table.size(), cutoffs.size());

    // Each row from its definition over the final model's cells: the tonnes of the cells whose AU
    // reaches the cut-off (volume x proportion x density) and their tonnage-weighted AU.
    const Table model = demo_table("A1_finmod_p");
    for (std::size_t k = 0; k < cutoffs.size(); ++k) {
      SCOPED_TRACE("cut-off " + std::to_string(cutoffs[k]));
      double tonnes = 0, metal = 0;
      for (std::size_t r = 0; r < model.rows(); ++r) {
        const double au = model.number(field(model, "AU"), r);
        if (platform::dm::is_absent(au) || au < cutoffs[k]) continue;
        const double sg = model.find("SG") >= 0 ? model.number(field(model, "SG"), r) : 0;
        const double t = model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                         model.number(field(model, "ZINC"), r) * model.number(field(model, "PROPG"), r) *
                         (sg > 0 && !platform::dm::is_absent(sg) ? sg : 2.7);
        tonnes += t;
        metal += t * au;
      }
      EXPECT_NEAR(table[k].cutoff, cutoffs[k], 1e-9);
      EXPECT_NEAR(table[k].tonnes, tonnes, 1e-4 * tonnes + 1e-6);
      if (tonnes > 0) {
        EXPECT_NEAR(table[k].grade, metal / tonnes, 1e-4 * metal / tonnes);
      }
      if (k > 0) {
        EXPECT_LE(table[k].tonnes, table[k - 1].tonnes);
      }
    }
    // Above cut-off 0: the whole reef, tonnage = volume x density = 509,760 m3 x 2.7 = 1,376,352 t.
    EXPECT_NEAR(table[0].tonnes, 1376352, 1e-4 * 1376352);
  });
}

}  // namespace
