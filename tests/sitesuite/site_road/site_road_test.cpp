// The grade-control and short-term chains of site profile 6 on the demo project, as the demo
// installation leaves it for that profile: the suite's boxes ticked and "Apply" pressed, every step
// carried out by its own procedure and the stand-in engine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/m_op1_p010.h"
#include "blockmodels/site_geological_model.h"
#include "combination/m_op7_p015.h"
#include "combination/site_gc_models.h"
#include "dataprep/compositing.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_compspec.h"
#include "estimation/m_krig_p014.h"
#include "gradecontrol/reef_codes.h"
#include "patterndesign/qy_oreblk1.h"
#include "platform/companions/recording_error_log.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "road/main_road_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/m_nsr_p075.h"
#include "sitesuite/menu_import/site_chains.h"
#include "sitesuite/menu_import/vantor.h"
#include "statistics/m_descriptivestats_p006.h"
#include "statistics/statistics_steps.h"
#include "support/demo_files.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "variography/variogram_run.h"
#include "variography/variography_steps.h"

namespace {

namespace fs = std::filesystem;
using platform::dm::Table;

void run(const std::string& command) {
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
}

Table model(const std::string& name) {
  return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
}

double number(const Table& t, const char* field, std::size_t row) {
  const int f = t.find(field);
  EXPECT_GE(f, 0) << field;
  return f < 0 ? 0 : t.number(static_cast<std::size_t>(f), row);
}

// The package runs; the word processor does not (the kriging log is saved without waiting for it).
class RoadHost : public testing_support::TestHost {
 public:
  bool ProcessRunning(std::string_view executable, int) override {
    return !base::iequals(executable, "WINWORD.exe");
  }
};

class SiteRoad : public testing_support::FormsTest {
 protected:
  SiteRoad() {
    testing_support::open_step_project(drives);
    testing_support::register_shell_windows();
    platform::install_data_binding();
    platform::use_standin();
    g_site_profile = 6;
    g_domain_type = 3;  // the main window's "Grade Control" sets it for site profile 6
    g_user_name = "DEMO";
    install_demo();
    register_steps();
  }

  // C:\proj as scripts/install-demo leaves it for site profile 6.
  void install_demo() {
    for (const auto& entry : fs::directory_iterator(testing_support::demo_folder()))
      fs::copy_file(entry.path(), base::resolve("C:\\proj\\" + entry.path().filename().string()));
    fs::create_directories(base::resolve("C:\\Program Files\\OXV"));
    fs::copy_file(testing_support::demo_folder() / ".." / "install" / "nsr_macro.mac",
                  base::resolve("C:\\Program Files\\OXV\\nsr_macro.mac"));
    shell::create_project_database("C:\\proj\\OXV.mdb");
    for (const char* rows : {"parameters.csv", "site_parameters.csv"})
      testing_support::load_demo_parameters("C:\\proj\\OXV.mdb", rows);
    for (const auto& [name, source] :
         std::vector<std::pair<const char*, const char*>>{{"project_per", "site_project_per"},
                                                          {"dtopo_pt", "site_dtopo_pt"},
                                                          {"dtopo_tr", "site_dtopo_tr"},
                                                          {"reef_per", "site_reef_per"},
                                                          {"gc_combined_s", "site_gc_combined_s"},
                                                          {"SSdom_per", "SSdom_per"},
                                                          {"SSdipdom_per", "SSdipdom_per"},
                                                          {"vparSS_AUTOT_BL1", "vparSS_AUTOT_BL1"},
                                                          {"sparf", "sparf"},
                                                          {"eparf", "eparf"},
                                                          {"_tcells", "site_lucmod10"}})
      run(std::string("inpddf  &OUT=") + name + " @PRINT=0 '" + source + ".asc'");
    for (const char* name : {"spar", "epar"}) road::load_installation_file(name);
    // The cumulative grade-control model of the months before: the same cells placed in the
    // grade-control prototype, a block model as the short-term chain's step 8 needs.
    for (const char* command :
         {"inpddf  &OUT=_tgcells @PRINT=0 'site_gc_combined_s.asc'",
          "extra  &IN=_tgcells &OUT=_tgcells2 @ECHO=0 'ERASE(XINC,YINC,ZINC)' '' 'GO'",
          "protom  &OUT=_tgproto @ROTMOD=0 'N' 'N' '950' '1950' '3900' '5' '5' '10' '30' '30' '10'",
          "ijkgen  &PROTO=_tgproto &IN=_tgcells2 &OUT=_tgplaced *X=XC *Y=YC *Z=ZC",
          "sort  &IN=_tgplaced &OUT=gcbm_month09 *KEY1=IJK"})
      run(command);
    // The grade-control run's own copies of the project perimeter and of the grade prototype.
    run("inpddf  &OUT=gc_project_per @PRINT=0 'site_project_per.asc'");
    run("protom  &OUT=gc_sprogr @ROTMOD=0 'N' 'N' '950' '1950' '3900' '5' '5' '10' '30' '30' '10'");
    // The resource model's cells placed in their prototype.
    for (const char* command :
         {"protom  &OUT=_tproto @ROTMOD=0 'N' 'N' '950' '1950' '3940' '10' '10' '10' '15' '15' '4'",
          "ijkgen  &PROTO=_tproto &IN=_tcells &OUT=_tplaced *X=XC *Y=YC *Z=ZC",
          "sort  &IN=_tplaced &OUT=lucmod10 *KEY1=IJK"})
      run(command);
    for (const auto& [name, source] : std::vector<std::pair<const char*, const char*>>{
             {"prop_orig_defaults.txt", "site_prop_orig_defaults.txt"}, {"reef_4.txt", "site_reef_4.txt"}})
      fs::copy_file(base::resolve(std::string("C:\\proj\\") + source),
                    base::resolve(std::string("C:\\proj\\") + name), fs::copy_options::overwrite_existing);
  }

  static void register_steps() {
    register_dataprep_steps();
    register_statistics_steps();
    register_variography_steps();
    register_estimation_steps();
    register_combination_steps();
    for (const auto& [name, routine] :
         std::vector<std::pair<const char*, void (*)()>>{{"m_qy_initial_flag_p038", m_qy_initial_flag_p038},
                                                         {"m_qy_flag_gc_p036", m_qy_flag_gc_p036},
                                                         {"m_flag_reef_p072", m_flag_reef_p072},
                                                         {"m_op1_p010", m_op1_p010},
                                                         {"m_op5b_p082", m_op5b_p082},
                                                         {"m_op2_p012", m_op2_p012},
                                                         {"m_combine_gc_reefs_p018", m_combine_gc_reefs_p018},
                                                         {"m_qy_gc_res_p037", m_qy_gc_res_p037},
                                                         {"m_qy_st_gc_p044", m_qy_st_gc_p044},
                                                         {"m_nsr_p075", m_nsr_p075}})
      shell::register_step_routine(name, routine);
  }

  vantor& suite() { return forms::instance<vantor>(); }

  // Every enabled step of "Grade Control Process".
  std::vector<forms::CheckBox*> grade_control_steps() {
    vantor& s = suite();
    return {&s.Check21, &s.Check7, &s.Check13, &s.Check22, &s.Check1,  &s.Check2,  &s.Check3, &s.Check4,
            &s.Check5,  &s.Check6, &s.Check8,  &s.Check10, &s.Check11, &s.Check15, &s.Check18};
  }

  // The grade-control chain as a person runs it on the suite form: zone SS ticked, AUTOT the
  // estimation variable, every enabled step ticked, the blast-hole composites made at the interval the
  // composite step brings up as it stands (the bench's 10 m), "Apply", and "Desurvey" on the
  // blast-hole database form.
  void run_grade_control_chain_by_hand() {
    vantor& s = suite();
    s.show();
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);  // SS, the zone list's first
    forms::instance<frm_sel_var>().List2.add_item("AUTOT");
    for (forms::CheckBox* box : grade_control_steps()) box->set_value(forms::vbChecked);
    // Ticking box 16 tells what it does, in a notice; the chain itself tells nothing in one.
    const std::size_t told_by_ticks = driver.notices().size();
    ASSERT_EQ(told_by_ticks, 1u);
    EXPECT_EQ(driver.notices()[0].text, kCombineResourceNote);
    driver.on_modal("bh_database",
                    [this](forms::Form& form) { driver.click(static_cast<bh_database&>(form).Command5); });
    // Step 5, ticked, calculates the NSR before step 6: the chain does not ask whether it was.
    driver.expect_message(
        "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
        dialogs::vbYes);
    driver.answer_input("gc");  // stats_desc_gc.rtf
    driver.answer_input("gc");  // stats_hist_gc.rtf
    // Only the questions stop the chain: what the steps say is told at its end.
    driver.expect_message(
        "Complete\nWhat the steps said:\n1) Create Desurveyed BHABL file: Import BHABL Complete\n5) "
        "Calculate "
        "NSR for BHABL: Completed NSR Cal\n16) Combine GC and Res models: Combined Grade and Resource model "
        "is "
        "gc_combined.dm\n17) Calculate NSR for combined model: gc_combined_s, which the ore blocks are "
        "measured "
        "on, is left without NSR: it does not carry AUTOT, CUTOT and LITH, which the NSR is worked out from. "
        "Choose CUTOT with AUTOT among the estimation variables for the chain's 12) to 15) to estimate both, "
        "and its 17) adds the NSR to it.\n17) Calculate NSR for combined model: Completed NSR Cal");
    driver.click(s.Command15);
    for (const auto& e : error_log->entries()) ADD_FAILURE() << e.unit_name << ": " << e.description;
    for (std::size_t i = told_by_ticks; i < driver.notices().size(); ++i)
      ADD_FAILURE() << "notice: " << driver.notices()[i].text;
  }

  // After the grade-control chain, the short-term tab with `steps` ticked, the bench's band for the month
  // (the form offers 3800 to 3970, whose resource cells lie 10 m inside it, below 3960), and the
  // controlled blocks so far: the grade-control chain's model.
  void prepare_the_month(const std::vector<forms::CheckBox*>& steps) {
    run_grade_control_chain_by_hand();
    vantor& s = suite();
    s.SSTab1.set_tab(3);  // "4) Monthly Short Term Model"
    for (forms::CheckBox* box : steps) box->set_value(forms::vbChecked);
    s.Text13.set_text("3980");
    s.Text12.set_text("3950");
    driver.answer_open_file("C:\\proj\\gc_combined_s.dm");
    driver.click(s.Command4);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<RoadHost> host{std::make_shared<RoadHost>()};
};

// The record of a model whose centre is XC, YC (and ZC when given), the model's rows when none is.
std::size_t cell(const Table& m, double xc, double yc, std::optional<double> zc = std::nullopt) {
  for (std::size_t r = 0; r < m.rows(); ++r)
    if (std::abs(number(m, "XC", r) - xc) < 1e-6 && std::abs(number(m, "YC", r) - yc) < 1e-6 &&
        (!zc || std::abs(number(m, "ZC", r) - *zc) < 1e-6))
      return r;
  return m.rows();
}

// Each sample's record by "BHID FROM".
std::map<std::string, std::size_t> by_sample(const Table& t) {
  std::map<std::string, std::size_t> rows;
  for (std::size_t r = 0; r < t.rows(); ++r)
    rows[std::string(t.text(static_cast<std::size_t>(t.find("BHID")), r)) + " " +
         t.value_text(static_cast<std::size_t>(t.find("FROM")), r)] = r;
  return rows;
}

double volume(const Table& m) {
  double total = 0;
  for (std::size_t r = 0; r < m.rows(); ++r)
    total += number(m, "XINC", r) * number(m, "YINC", r) * number(m, "ZINC", r);
  return total;
}

// NSR of a supergene (SS) cell: Cu recovered 85 %, Au 80 %, at the demo's prices 27.55 and 19.774:
// CUTOT x .85 x 27.55 + AUTOT x .8 x 19.774 = CUTOT x 23.4175 + AUTOT x 15.8192.
double supergene_nsr(double cutot, double autot) {
  return cutot * 23.4175 + autot * 15.8192;
}

TEST_F(SiteRoad, GradeControlChainCarriesTheBlastHolesToTheCombinedModelWithItsNsr) {
  run_grade_control_chain_by_hand();
  vantor& s = suite();
  for (forms::CheckBox* box : grade_control_steps()) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
  }
  EXPECT_EQ(g_current_file, "gc_combined");
  (void)s;

  // What the chain made, the site's later steps can use: the combined grade-control model carries the
  // zone's density as SG (2.65, by which the ore blocks weigh their tonnes) and the mineral zone of the
  // resource cells (LITH SS), by which the NSR of a later combination with it is worked out.
  const Table controlled_blocks = model("gc_combined_s");
  ASSERT_GT(controlled_blocks.rows(), 0u);
  const int lith = controlled_blocks.find("LITH");
  ASSERT_GE(lith, 0);
  for (std::size_t r = 0; r < controlled_blocks.rows(); ++r) {
    EXPECT_EQ(number(controlled_blocks, "SG", r), 2.65) << r;
    EXPECT_EQ(controlled_blocks.text(static_cast<std::size_t>(lith), r), "SS") << r;
  }

  // Steps 1, 5, 6 and 4: the 25 drilled blast holes' 50 samples of 5 m (two each; the planned
  // B3970-005 and -006 have none), every one of them ore (NSR at least the cut-off 3; the lowest, an
  // oxide sample of .3 g/t gold and .6 % copper, 16.02) and coded with the zone they lie in. NSR by
  // the site's recoveries (their zone LITH as logged) at the prices of nsr_fin.txt:
  //   B3970-001 0-5 m, oxide: CUREC 100 x .6/.8 = 75, AUREC 100 x .9/1.2 = 75;
  //     .8 x .75 x 27.55 + 1.2 x .75 x 19.774 = 16.53 + 17.7966 = 34.3266;
  //   B3970-004 0-5 m, oxide: 100 x .45/.5 = 90, 100 x 1.8/2 = 90;
  //     .5 x .9 x 27.55 + 2 x .9 x 19.774 = 12.3975 + 35.5932 = 47.9907;
  //   B3970-018 0-5 m, oxide: 100 x .84/1.2 = 70, 100 x 1.35/1.8 = 75;
  //     1.2 x .7 x 27.55 + 1.8 x .75 x 19.774 = 23.142 + 26.6949 = 49.8369;
  //   B3970-018 5-10 m, supergene: 1.6 x 23.4175 + 1.2 x 15.8192 = 37.468 + 18.98304 = 56.45104.
  const Table bhabl = model("bhabl");
  ASSERT_EQ(bhabl.rows(), 50u);
  for (std::size_t r = 0; r < bhabl.rows(); ++r) {
    EXPECT_EQ(bhabl.text(static_cast<std::size_t>(bhabl.find("REEF")), r), "SS") << r;
    EXPECT_EQ(number(bhabl, "NSRFLAG", r), 1) << r;
  }
  const auto sample = by_sample(bhabl);
  EXPECT_NEAR(number(bhabl, "NSR", sample.at("B3970-001 0")), 34.3266, 1e-9);
  EXPECT_NEAR(number(bhabl, "NSR", sample.at("B3970-004 0")), 47.9907, 1e-9);
  EXPECT_NEAR(number(bhabl, "NSR", sample.at("B3970-018 0")), 49.8369, 1e-9);
  EXPECT_NEAR(number(bhabl, "NSR", sample.at("B3970-018 5")), supergene_nsr(1.6, 1.2), 1e-9);

  // Step 7 at the interval form's 10 m: one composite of each hole's two samples, its gold their
  // mean. By hole, 001 to 004 (1.2 + .6) / 2 = .9, (.5 + .9) / 2 = .7, (.4 + .3) / 2 = .35,
  // (2 + .8) / 2 = 1.4, then 007 to 027 as data/demo/generate.py lists them: .4, .35, 1.1, 1.2, .8,
  // .6, .5, .4, .7, .5, 1.3, 1.5, 1, .8, .6, .5, 1.2, 1, .9, .7, .6. Their sum
  // 3.35 + .75 + 4.6 + 1.2 + 5.7 + 4.4 = 20, the mean 20 / 25 = .8.
  const Table composites = model("compbl1");
  ASSERT_EQ(composites.rows(), 25u);
  double gold = 0;
  for (std::size_t r = 0; r < composites.rows(); ++r) {
    const std::string hole(composites.text(static_cast<std::size_t>(composites.find("BHID")), r));
    EXPECT_EQ(number(composites, "LENGTH", r), 10) << hole;
    const double first = number(bhabl, "AUTOT", sample.at(hole + " 0"));
    const double second = number(bhabl, "AUTOT", sample.at(hole + " 5"));
    EXPECT_NEAR(number(composites, "AUTOT", r), (first + second) / 2, 1e-9) << hole;
    gold += number(composites, "AUTOT", r);
  }
  EXPECT_NEAR(gold / 25, .8, 1e-9);

  // Step 12: the starting model's sill made the composites' variance, nugget 10 % of it. The mean of
  // the squares of the 25 composites' gold: (.81 + .49 + .1225 + 1.96) + (.16 + .1225) + (1.21 + 1.44
  // + .64 + .36 + .25 + .16) + (.49 + .25) + (1.69 + 2.25 + 1 + .64 + .36 + .25) + (1.44 + 1 + .81 +
  // .49 + .36) = 3.3825 + .2825 + 4.06 + .74 + 6.19 + 4.1 = 18.755, / 25 = .7502; the variance
  // .7502 - .8^2 = .1102: nugget .01102, C .09918.
  const Table variogram = model("vparSS_AUTOT_bl1");
  EXPECT_NEAR(number(variogram, "NUGGET", 0), .01102, 1e-9);
  EXPECT_NEAR(number(variogram, "ST1PAR4", 0), .09918, 1e-9);

  // Step 9: the zone's 6 x 6 cells of 5 x 5 x 10 m on the bench (X 995-1025, Y 1995-2025, ZC 3965),
  // every one with a sample within the 15 m of the search: the drilled holes stand 5 m apart along
  // rows 5 m apart, so no cell centre lies more than 3.54 m in plan (and 2.5 m in height) from one.
  EXPECT_EQ(model("SSstm").rows(), 36u);

  // Step 10: each start cell's share below the topography, which falls east from 3980 at X 950 by .2
  // per metre: at X 1002.5 it is 3980 - .2 x 52.5 = 3969.5, so the cell (3960-3970) is 9.5 / 10 = .95
  // under it; at X 997.5 (3970.5) the whole cell. The zone's density, 2.65.
  const Table geology = model("SS_pgeom");
  EXPECT_NEAR(number(geology, "PROPG", cell(geology, 997.5, 2002.5)), 1, 1e-9);
  EXPECT_NEAR(number(geology, "PROPG", cell(geology, 1002.5, 2002.5)), .95, 1e-9);
  EXPECT_NEAR(number(geology, "DENSITY", cell(geology, 1002.5, 2002.5)), 2.65, 1e-9);

  // Step 13: the nearest composite's gold (AUTOTI) of the cell (1002.5, 2017.5, 3964.75) is
  // B3970-018's at (1002.5, 2015, 3965), 2.5 m away; B3970-023 and -024 at (1000, 2020) and
  // (1005, 2020) lie 3.54 m away, B3970-004's (5 m down the hole: 1002.5, 2010, 3965.67) 7.5 m. Its
  // AUTOT: 1.5.
  const Table kriged = model("SS_krig_bl1");
  const std::size_t k = cell(kriged, 1002.5, 2017.5);
  ASSERT_LT(k, kriged.rows());
  EXPECT_EQ(number(kriged, "AUTOTI", k), 1.5);

  // Steps 14 to 17, gc_combined: the zone's 36 cells of the grade-control model, each below the
  // topography alone. The resource model knows no topography: the rest of each cell above it (its top
  // 10 - 10 x share m; none at X 997.5) is air or ground already mined and is left out, so that every
  // record carries the zone's density. Above the topography in each row of 6 cells: 0 + .5 + 1.5 + 2.5
  // + 3.5 + 4.5 = 12.5 m of 25 m2, 312.5 m3; 6 rows, 1,875 m3; the zone's 9,000 m3 (36 x 250) less
  // that, 7,125 m3. The resource's grades fill what the grade-control model left absent (copper,
  // sulphur: only AUTOT is kriged) and its zone LITH (SS) gives the recoveries, so the NSR of a
  // grade-control cell is 1 x 23.4175 + AUTOT x 15.8192 with its kriged AUTOT. At X 1022.5 the
  // topography lies at 3980 - .2 x 72.5 = 3965.5: the resource cell's slice from 3965.5 to 3970,
  // centred at 3967.75, is gone.
  const Table combined = model("gc_combined");
  EXPECT_EQ(combined.rows(), 36u);
  EXPECT_NEAR(volume(combined), 7125, 1e-6);
  for (std::size_t r = 0; r < combined.rows(); ++r) EXPECT_EQ(number(combined, "SG", r), 2.65) << r;
  const std::size_t gc = cell(combined, 1002.5, 2017.5, 3964.75);
  ASSERT_LT(gc, combined.rows());
  EXPECT_NEAR(number(combined, "AUTOT", gc), number(kriged, "AUTOTOK", k), 1e-12);
  EXPECT_NEAR(number(combined, "CUTOT", gc), 1, 1e-12);
  EXPECT_NEAR(number(combined, "NSR", gc), supergene_nsr(1, number(kriged, "AUTOTOK", k)), 1e-9);
  for (const auto& [x, y, z] :
       std::vector<std::array<double, 3>>{{1002.5, 2017.5, 3969.75}, {1022.5, 2022.5, 3967.75}})
    EXPECT_EQ(cell(combined, x, y, z), combined.rows()) << x << " " << y;

  // The ore blocks are measured on gc_combined_s, which the chain estimated the gold alone for: 17) said
  // why it left it without NSR, and "Model" of the ore-block form names what adds it rather than stop on
  // the missing field.
  auto& ore_blocks = forms::instance<qy_oreblk1>();
  ore_blocks.show();
  ore_blocks.Text1.set_text("3960");
  driver.answer(dialogs::vbOK);
  driver.click(ore_blocks.Command2);
  const std::string told = driver.message_texts().back();
  EXPECT_TRUE(told.starts_with("gc_combined_s carries no NSR")) << told;
  EXPECT_NE(told.find("\"17) Calculate NSR for combined model\""), std::string::npos) << told;
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(SiteRoad, ShortTermChainBuildsTheMonthsModelOverTheGradeControlBlocks) {
  vantor& s = suite();
  prepare_the_month({&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check29, &s.Check28, &s.Check27,
                     &s.Check24, &s.Check37, &s.Check39});
  // The chain clears the batch flag: the steps end as interactive runs do, and the chain tells what
  // they said at its end.
  driver.expect_message(
      "Complete\nWhat the steps said:\n10) Calculate NSR for combined model: Completed NSR Cal");
  driver.click(s.Command3);
  for (const auto& e : error_log->entries()) ADD_FAILURE() << e.unit_name << ": " << e.description;
  EXPECT_EQ(g_current_file, "st_combined");

  // Step 1: the month's composites at the interval form's 10 m, one a drilled hole (25), coded with
  // the zone.
  const Table composites = model("st_compbl1");
  ASSERT_EQ(composites.rows(), 25u);
  for (std::size_t r = 0; r < composites.rows(); ++r)
    EXPECT_EQ(composites.text(static_cast<std::size_t>(composites.find("REEF")), r), "SS");
  // Step 2: the month's start model takes the zone's whole bench, 6 x 6 cells.
  EXPECT_EQ(model("st_SSstm").rows(), 36u);
  // Step 5: the month's nearest-composite gold of the cell (1002.5, 2017.5) is B3970-018's 1.5, 2.5 m
  // away (the next ones, B3970-023 and -024, 3.54 m).
  const Table month = model("st_SS_krig_bl1");
  const std::size_t k = cell(month, 1002.5, 2017.5);
  ASSERT_LT(k, month.rows());
  EXPECT_EQ(number(month, "AUTOTI", k), 1.5);

  // Steps 6 to 10, st_combined: the zone's 36 cells, each the month's estimate below the topography
  // alone (the resource's part above it is left out, as in gc_combined): 36 records, 7,125 m3. The
  // controlled blocks (the grade-control model's 36 cells, the whole zone) stand over the month's
  // estimates below the topography: at X 1002.5 up to 3980 - .2 x 52.5 = 3969.5 (centre 3964.75), at
  // X 1012.5 up to 3967.5 (centre 3963.75).
  const Table combined = model("st_combined");
  EXPECT_EQ(combined.rows(), 36u);
  EXPECT_NEAR(volume(combined), 7125, 1e-6);
  for (std::size_t r = 0; r < combined.rows(); ++r) EXPECT_EQ(number(combined, "SG", r), 2.65) << r;
  const Table controlled = model("gc_combined_s");
  for (const auto& [x, y, z] :
       std::vector<std::array<double, 3>>{{1002.5, 2007.5, 3964.75}, {1012.5, 2022.5, 3963.75}}) {
    SCOPED_TRACE(x);
    const std::size_t r = cell(combined, x, y, z);
    ASSERT_LT(r, combined.rows());
    const std::size_t f = cell(controlled, x, y, z);
    ASSERT_LT(f, controlled.rows());
    const double autot = number(controlled, "AUTOT", f);
    EXPECT_NEAR(number(combined, "AUTOT", r), autot, 1e-12);
    EXPECT_NEAR(number(combined, "NSR", r), supergene_nsr(1, autot), 1e-9);
  }
  EXPECT_EQ(cell(combined, 1012.5, 2022.5, 3968.75), combined.rows()) << "the resource above the topography";
}

// The short-term chain as the suite offers it: every step ticked, the form's bench band (its design
// 3970 and 3800) and its cumulative grade-control model gcbm_month09 (the demo's 8 x 8 grade-control
// cells of 5 x 5 x 10 m around the zone, site_gc_combined_s.asc). It runs to its end: the month's
// models carry the mineral zone (LITH) of the resource cells they lie in, by which step 10 works out
// their NSR, although no resource cell lies inside the band of the merge with the resource model
// (3810 to 3960, below the bench). Step 8 adds the cumulative model to the month's: the 36 cells of
// the zone's bench are in both, and the ring of 64 - 36 = 28 cells around it (X 990-995 or 1025-1030,
// or Y 1990-1995 or 2025-2030) comes from the cumulative model alone, each with its AUTOT as the file
// gives it.
TEST_F(SiteRoad, ShortTermChainAtTheSuitesDefaultsAddsTheCumulativeModel) {
  run_grade_control_chain_by_hand();
  vantor& s = suite();
  s.SSTab1.set_tab(3);  // "4) Monthly Short Term Model"
  for (forms::CheckBox* box : {&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check29, &s.Check28,
                               &s.Check27, &s.Check24, &s.Check37, &s.Check39})
    box->set_value(forms::vbChecked);
  ASSERT_EQ(s.Text16.text(), "gcbm_month09");
  driver.answer(dialogs::vbOK);
  driver.click(s.Command3);  // "Apply"
  for (const auto& e : error_log->entries()) ADD_FAILURE() << e.unit_name << ": " << e.description;
  EXPECT_EQ(driver.message_texts().back(),
            "Complete\nWhat the steps said:\n10) Calculate NSR for combined model: Completed NSR Cal");

  const Table combined = model("st_combined");
  std::ifstream cells(base::resolve("C:\\proj\\site_gc_combined_s.asc"));
  std::string line;
  std::getline(cells, line);  // the comment
  std::getline(cells, line);  // the field names: XC, YC, ZC, XINC, YINC, ZINC, SG, NSR, AUTOT, ...
  int ring = 0;
  while (std::getline(cells, line)) {
    std::vector<double> v;  // the numbers before the mineral zone (LITH, SS)
    std::stringstream items(line);
    for (std::string item; v.size() < 13 && std::getline(items, item, ',');) v.push_back(std::stod(item));
    const bool in_zone = v[0] > 995 && v[0] < 1025 && v[1] > 1995 && v[1] < 2025;
    if (in_zone) continue;
    ++ring;
    SCOPED_TRACE(line);
    const std::size_t r = cell(combined, v[0], v[1], v[2]);
    ASSERT_LT(r, combined.rows());
    EXPECT_EQ(number(combined, "AUTOT", r), v[8]);
    // Step 10 works out its NSR by its mineral zone SS: CUTOT x 23.4175 + AUTOT x 15.8192.
    EXPECT_NEAR(number(combined, "NSR", r), supergene_nsr(v[9], v[8]), 1e-9);
  }
  EXPECT_EQ(ring, 28);
}

// Step 4 (the month's grade models) left out: step 5's kriging has no start model of the month and does
// not finish. Steps 6 to 10 are not run on it: each is named with the step that stopped the chain, the
// kriging with the step to run first, and no combined model of the month is left under its name.
TEST_F(SiteRoad, ShortTermChainStopsAtAFailedKrigingAndNamesTheStepsAfterIt) {
  vantor& s = suite();
  const std::vector<forms::CheckBox*> after = {&s.Check28, &s.Check27, &s.Check24, &s.Check37, &s.Check39};
  std::vector<forms::CheckBox*> ticked = {&s.Check23, &s.Check34, &s.Check33, &s.Check29};
  ticked.insert(ticked.end(), after.begin(), after.end());
  prepare_the_month(ticked);
  // Steps 1 to 3 end as interactive runs do (the start and geological models); the chain tells it at its end.
  driver.answer(dialogs::vbOK);
  const std::size_t before = driver.shown().size();
  driver.click(s.Command3);
  ASSERT_GT(driver.shown().size(), before);
  const std::string end = driver.shown().back().text;
  ASSERT_TRUE(end.starts_with("These short-term steps did not finish:")) << end;
  EXPECT_NE(end.find("5) Create Krig Model: "), std::string::npos) << end;
  EXPECT_NE(end.find(" makes it."), std::string::npos) << "the step to run first is not named: " << end;
  for (forms::CheckBox* box : after) {
    EXPECT_NE(end.find(box->caption() + " (not run: 5) Create Krig Model did not finish)"), std::string::npos)
        << box->caption() << " in: " << end;
    EXPECT_EQ(box->value(), forms::vbChecked) << box->caption();
    EXPECT_NE(box->back_color(), vantor::kStepDone) << box->caption();
  }
  for (const char* result : {"st_SS_finmod_p.dm", "st_combined_s.dm", "st_combined.dm"})
    EXPECT_FALSE(fs::exists(base::resolve(std::string("C:\\proj\\") + result))) << result;
}

}  // namespace
