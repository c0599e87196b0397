// The grade-control and short-term chains of site profile 6 on the demo project, as the demo
// installation leaves it for that profile: the suite's boxes ticked and "Apply" pressed, every step
// carried out by its own procedure and the stand-in engine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
  // estimation variable, every enabled step ticked, the blast-hole composites made sample by sample
  // (5 m; the interval form that the composite step brings up offers the bench's 10 m, which gives
  // too few composites for a variogram), "Apply", and "Desurvey" on the blast-hole database form.
  void run_grade_control_chain_by_hand() {
    vantor& s = suite();
    s.show();
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);  // SS, the zone list's first
    forms::instance<frm_sel_var>().List2.add_item("AUTOT");
    driver.expect_message(kCombineResourceNote);  // ticking box 16 tells what it does
    for (forms::CheckBox* box : grade_control_steps()) box->set_value(forms::vbChecked);
    forms::instance<frm_compspec>().Text1.set_text("5");
    driver.on_modal("bh_database",
                    [this](forms::Form& form) { driver.click(static_cast<bh_database&>(form).Command5); });
    driver.expect_message("Have you calculated the NSR value?", dialogs::vbYes);
    driver.expect_message(
        "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
        dialogs::vbYes);
    driver.expect_message("Import BHABL Complete");
    driver.expect_message("Completed NSR Cal");  // step 5
    driver.expect_message("Complete");           // the composites
    driver.answer_input("gc");                   // stats_desc_gc.rtf
    driver.answer_input("gc");                   // stats_hist_gc.rtf
    driver.expect_message("Complete");           // the chain, after the start models
    driver.expect_message("Complete");           // the grade models
    driver.expect_message("Combined Grade and Resource model is gc_combined.dm");
    driver.expect_message(kCombineResourceNote);  // the finished box 16 cleared runs its click
    driver.expect_message("Completed NSR Cal");   // step 17
    driver.expect_message("Complete");            // the chain's end
    driver.click(s.Command15);
    for (const auto& e : error_log->entries()) ADD_FAILURE() << e.unit_name << ": " << e.description;
    for (const auto& n : driver.notices()) ADD_FAILURE() << "notice: " << n.text;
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

  // Steps 1, 5, 6 and 4: the four drilled blast holes' eight 5 m samples, every one of them ore
  // (NSR at least the cut-off 3) and coded with the zone they lie in. NSR by the site's recoveries
  // (their zone LITH as logged) at the prices of nsr_fin.txt:
  //   B3970-001 0-5 m, oxide: CUREC 100 x .6/.8 = 75, AUREC 100 x .9/1.2 = 75;
  //     .8 x .75 x 27.55 + 1.2 x .75 x 19.774 = 16.53 + 17.7966 = 34.3266;
  //   B3970-004 0-5 m, oxide: 100 x .45/.5 = 90, 100 x 1.8/2 = 90;
  //     .5 x .9 x 27.55 + 2 x .9 x 19.774 = 12.3975 + 35.5932 = 47.9907.
  const Table bhabl = model("bhabl");
  ASSERT_EQ(bhabl.rows(), 8u);
  for (std::size_t r = 0; r < bhabl.rows(); ++r) {
    EXPECT_EQ(bhabl.text(static_cast<std::size_t>(bhabl.find("REEF")), r), "SS") << r;
    EXPECT_EQ(number(bhabl, "NSRFLAG", r), 1) << r;
  }
  const auto sample = by_sample(bhabl);
  EXPECT_NEAR(number(bhabl, "NSR", sample.at("B3970-001 0")), 34.3266, 1e-9);
  EXPECT_NEAR(number(bhabl, "NSR", sample.at("B3970-004 0")), 47.9907, 1e-9);

  // Step 7: a 5 m composite of each sample, its gold unchanged.
  const Table composites = model("compbl1");
  ASSERT_EQ(composites.rows(), 8u);
  for (const auto& [key, row] : by_sample(composites)) {
    EXPECT_EQ(number(composites, "LENGTH", row), 5) << key;
    EXPECT_EQ(number(composites, "AUTOT", row), number(bhabl, "AUTOT", sample.at(key))) << key;
  }

  // Step 12: the starting model's sill made the composites' variance, nugget 10 % of it. AUTOT of
  // the eight: 1.2, .6, .5, .9, .4, .3, 2, .8; mean 6.7 / 8 = .8375; mean of the squares
  // (1.44 + .36 + .25 + .81 + .16 + .09 + 4 + .64) / 8 = 7.75 / 8 = .96875; variance
  // .96875 - .8375^2 = .96875 - .70140625 = .26734375: nugget .026734375, C .240609375.
  const Table variogram = model("vparSS_AUTOT_bl1");
  EXPECT_NEAR(number(variogram, "NUGGET", 0), .026734375, 1e-12);
  EXPECT_NEAR(number(variogram, "ST1PAR4", 0), .240609375, 1e-12);

  // Step 9: the zone's 6 x 6 cells of 5 x 5 x 10 m on the bench (X 995-1025, Y 1995-2025, ZC 3965)
  // that have a sample within the 15 m of the search: all but six. The nearest samples of those lie
  // farther: (1012.5, 2022.5) 15.33 m from B3970-004's second sample (1003.75, 2010, 3963.5),
  // (1017.5, 2017.5) 15.73 m, (1017.5, 2022.5) 18.64 m, (1022.5, 2012.5) 17.85 m, (1022.5, 2017.5)
  // 20.25 m and (1022.5, 2022.5) 22.58 m.
  const Table start = model("SSstm");
  EXPECT_EQ(start.rows(), 30u);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1012.5, 2022.5},
                                                                   {1017.5, 2017.5},
                                                                   {1017.5, 2022.5},
                                                                   {1022.5, 2012.5},
                                                                   {1022.5, 2017.5},
                                                                   {1022.5, 2022.5}})
    EXPECT_EQ(cell(start, x, y), start.rows()) << x << " " << y;

  // Step 10: each start cell's share below the topography, which falls east from 3980 at X 950 by .2
  // per metre: at X 1002.5 it is 3980 - .2 x 52.5 = 3969.5, so the cell (3960-3970) is 9.5 / 10 = .95
  // under it; at X 997.5 (3970.5) the whole cell. The zone's density, 2.65.
  const Table geology = model("SS_pgeom");
  EXPECT_NEAR(number(geology, "PROPG", cell(geology, 997.5, 2002.5)), 1, 1e-9);
  EXPECT_NEAR(number(geology, "PROPG", cell(geology, 1002.5, 2002.5)), .95, 1e-9);
  EXPECT_NEAR(number(geology, "DENSITY", cell(geology, 1002.5, 2002.5)), 2.65, 1e-9);

  // Step 13: the nearest composite's gold (AUTOTI) of the cell (1002.5, 2007.5, 3965) is B3970-004's
  // second sample at (1003.75, 2010, 3963.505): 1.25^2 + 2.5^2 + 1.495^2 = 10.05, 3.17 m away; its
  // first sample (1001.25, 2010, 3967.835) lies 1.25^2 + 2.5^2 + 2.835^2 = 15.85, 3.98 m away, the
  // vertical holes 7.9 m and more. Its AUTOT: .8.
  const Table kriged = model("SS_krig_bl1");
  const std::size_t k = cell(kriged, 1002.5, 2007.5);
  ASSERT_LT(k, kriged.rows());
  EXPECT_EQ(number(kriged, "AUTOTI", k), .8);

  // Steps 14 to 17, gc_combined: every one of the zone's 36 cells, 9000 m3 (36 x 250): the 30 cells
  // of the grade-control model below the topography, the rest of each cell above the topography
  // (its top 10 - 10 x share m; none at X 997.5) and the six cells without a sample from the
  // resource model: 30 + 24 + 6 = 60 records. The resource's grades fill what the grade-control
  // model left absent (copper, sulphur: only AUTOT is kriged) and its zone LITH (SS) gives the
  // recoveries, so the NSR of a grade-control cell is 1 x 23.4175 + AUTOT x 15.8192 with its kriged
  // AUTOT; a resource cell's 23.4175 + .5 x 15.8192 = 23.4175 + 7.9096 = 31.3271.
  const Table combined = model("gc_combined");
  EXPECT_EQ(combined.rows(), 60u);
  EXPECT_NEAR(volume(combined), 9000, 1e-6);
  const std::size_t gc = cell(combined, 1002.5, 2007.5, 3964.75);
  ASSERT_LT(gc, combined.rows());
  EXPECT_NEAR(number(combined, "AUTOT", gc), number(kriged, "AUTOTOK", k), 1e-12);
  EXPECT_NEAR(number(combined, "CUTOT", gc), 1, 1e-12);
  EXPECT_NEAR(number(combined, "NSR", gc), supergene_nsr(1, number(kriged, "AUTOTOK", k)), 1e-9);
  for (const auto& [x, y, z] :
       std::vector<std::array<double, 3>>{{1002.5, 2007.5, 3969.75}, {1022.5, 2022.5, 3965}}) {
    const std::size_t r = cell(combined, x, y, z);
    ASSERT_LT(r, combined.rows()) << x << " " << y;
    EXPECT_NEAR(number(combined, "AUTOT", r), .5, 1e-12);
    EXPECT_NEAR(number(combined, "NSR", r), 31.3271, 1e-9);
  }
}

TEST_F(SiteRoad, ShortTermChainBuildsTheMonthsModelOverTheGradeControlBlocks) {
  run_grade_control_chain_by_hand();
  vantor& s = suite();
  s.SSTab1.set_tab(3);  // "4) Monthly Short Term Model"
  for (forms::CheckBox* box : {&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check29, &s.Check28,
                               &s.Check27, &s.Check24, &s.Check37, &s.Check39})
    box->set_value(forms::vbChecked);
  // The bench's band for the month (the form offers 3800 to 3970, whose resource cells lie 10 m
  // inside it, below 3960), and the controlled blocks so far: the grade-control chain's model.
  s.Text13.set_text("3980");
  s.Text12.set_text("3950");
  driver.answer_open_file("C:\\proj\\gc_combined_s.dm");
  driver.click(s.Command4);
  // The chain clears the batch flag: the steps end as interactive runs do.
  driver.expect_message("Complete");  // the start models
  driver.expect_message("complete");  // the geological models
  driver.expect_message("Complete");  // the grade models
  driver.expect_message("Complete");
  driver.expect_message("Completed NSR Cal");
  driver.click(s.Command3);
  for (const auto& e : error_log->entries()) ADD_FAILURE() << e.unit_name << ": " << e.description;
  EXPECT_EQ(g_current_file, "st_combined");

  // Step 1: the month's composites, coded with the zone.
  const Table composites = model("st_compbl1");
  ASSERT_EQ(composites.rows(), 8u);
  for (std::size_t r = 0; r < composites.rows(); ++r)
    EXPECT_EQ(composites.text(static_cast<std::size_t>(composites.find("REEF")), r), "SS");
  // Step 2: the month's start model takes the zone's whole bench, 6 x 6 cells.
  EXPECT_EQ(model("st_SSstm").rows(), 36u);

  // Steps 6 to 10, st_combined: the zone's 36 cells, 9000 m3, each the month's estimate below the
  // topography and the resource above it, except at X 997.5 where the topography lies above the
  // bench: 6 + 2 x 30 = 66 records. The controlled blocks (the grade-control model's 30 cells) stand
  // over the month's estimates; the six cells they leave keep the month's own.
  const Table combined = model("st_combined");
  EXPECT_EQ(combined.rows(), 66u);
  EXPECT_NEAR(volume(combined), 9000, 1e-6);
  const Table controlled = model("gc_combined_s");
  const Table month = model("st_SS_krig_bl1");
  struct Part {
    double x, y, z;
    const Table* from;
    double from_z;
  };
  for (const Part& p :
       {Part{1002.5, 2007.5, 3964.75, &controlled, 3964.75}, Part{1012.5, 2022.5, 3963.75, &month, 3965}}) {
    SCOPED_TRACE(p.x);
    const std::size_t r = cell(combined, p.x, p.y, p.z);
    ASSERT_LT(r, combined.rows());
    const std::size_t f = cell(*p.from, p.x, p.y, p.from_z);
    ASSERT_LT(f, p.from->rows());
    const double autot = number(*p.from, p.from == &month ? "AUTOTOK" : "AUTOT", f);
    EXPECT_NEAR(number(combined, "AUTOT", r), autot, 1e-12);
    EXPECT_NEAR(number(combined, "NSR", r), supergene_nsr(1, autot), 1e-9);
  }
  const std::size_t top = cell(combined, 1012.5, 2022.5, 3968.75);
  ASSERT_LT(top, combined.rows());
  EXPECT_NEAR(number(combined, "NSR", top), 31.3271, 1e-9);
}

}  // namespace
