// The block reconciliation on the demo project, carried out by the Datamine stand-in from the
// surveyed surfaces to recon.xlsx (read back by openpyxl): two flat surveys 6 m apart, a square
// footprint, two grade-control polygons, the zone perimeters of REEF_PER and two block models.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "block_recon_fixture.h"
#include "blockmodels/frm_prop.h"
#include "platform/desktop.h"
#include "recon_demo_files.h"
#include "reconciliation/m_qy_recon_blk_p040.h"
#include "reconciliation/qy_recon.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/demo_project.h"
#include "support/installed_demo.h"
#include "support/unwritten_command.h"
#include "workbook_reader.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using recon_testing::rectangle;
using recon_testing::Row;
using recon_testing::write_dm_table;

std::vector<Row> joined(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BlockReconDemo : public recon_testing::ReconDemoProject {
 protected:
  void SetUp() override {
    ReconDemoProject::SetUp();
    std::filesystem::create_directories(base::resolve("C:\\Program Files\\OXV"));
    std::filesystem::copy_file(std::string(OXV_INSTALL_DATA) + "/blk_recon1.xlsx",
                               base::resolve("C:\\Program Files\\OXV\\blk_recon1.xlsx"));
    desktop::set_document_opener([](const std::string&) { return true; });

    // The previous survey at 1110, the current one at 1104: 6 m mined everywhere.
    recon_testing::write_flat_surface("080524_tr", "080524_pt", "1110");
    recon_testing::write_flat_surface("080624_tr", "080624_pt", "1104");
    const std::vector<Field>& perimeter = recon_testing::perimeter_fields();
    write_dm_table("survey_per", perimeter, rectangle("1", 1050, 1150, 2050, 2150));
    auto zone_fields = perimeter;
    zone_fields.emplace_back("REEF", FieldType::Alpha, 8);
    write_dm_table("REEF_PER", zone_fields,
                   joined(rectangle("1", 1050, 1100, 2050, 2150, {"OX"}),
                          rectangle("2", 1100, 1150, 2050, 2150, {"MX"})));
    auto polygon_fields = perimeter;
    for (Field f : {Field("ID", FieldType::Alpha, 8), Field("BENCH"), Field("REEFC"),
                    Field("MTYPE", FieldType::Alpha, 8)})
      polygon_fields.push_back(f);
    write_dm_table("gcpg_per", polygon_fields,
                   joined(rectangle("11", 1060, 1100, 2060, 2140, {"G11", "1104", "1", "ore"}),
                          rectangle("12", 1100, 1140, 2060, 2140, {"G12", "1104", "2", "waste"})));

    // Two models of 10 x 10 x 2 m cells over X 1000-1200, Y 2000-2200, Z 1100-1120, density 2.5,
    // Cu .5, S 1; Au 2 (ZONEM 470) west of X 1100, 4 (ZONEM 460) east of it; model 2 has twice the Au.
    std::vector<Row> centres;
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 20; ++j)
        for (int k = 0; k < 10; ++k)
          centres.push_back(
              {std::to_string(1005 + 10 * i), std::to_string(2005 + 10 * j), std::to_string(1101 + 2 * k)});
    write_dm_table("_gcpts", {Field("X"), Field("Y"), Field("Z")}, centres);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(
        "protom  &OUT=_gcproto @ROTMOD=0 'N' 'N' '1000' '2000' '1100' '10' '10' '2' '20' '20' '10'");
    dm->ParseCommand("ijkgen  &PROTO=_gcproto &IN=_gcpts &OUT=_gccells *X=X *Y=Y *Z=Z");
    for (const auto& [model, west, east] : {std::tuple{"gc_a", "2", "4"}, std::tuple{"gc_b", "4", "8"}})
      dm->ParseCommand(std::string("extra  &IN=_gccells &OUT=") + model +
                       " @ECHO=0 'DENSITY=2.5' 'CUTOT=0.5' 'STOT=1' 'AUTOT=" + west +
                       "' 'ZONEM=470' 'IF (XC>1100)' 'AUTOT=" + east + "' 'ZONEM=460' 'END' '' 'GO'");

    // The origins form's start prototype: the reconciliation's cells are 5 x 5 x 2 m, 40 x 40 x 10.
    recon_testing::fill_period_and_prototype({"1000", "2000", "1100", "10", "10", "2", "20", "20", "10"});
    auto& setup = forms::instance<qy_recon>();
    setup.Text7.set_text("gc_a");
    setup.Text13.set_text("gc_b");
    setup.Text8.set_text("080524_tr");
    setup.Text9.set_text("080624_tr");
    setup.Text10.set_text("gcpg_per");
    setup.Text12.set_text("survey_per");
    setup.Text20.set_text("60000");
  }
  void TearDown() override {
    desktop::set_document_opener(nullptr);
    ReconDemoProject::TearDown();
  }
};

TEST_F(BlockReconDemo, SurveysModelsAndPolygonsToTheWorkbook) {
  driver.expect_message(
      "Close this button after you checked the combined wireframes rec_tr/pt and blocks tseam.dm");
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  driver.expect_message("Complete");
  m_qy_recon_blk_p040();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  const auto book = recon_testing::read_workbook("C:\\proj\\recon.xlsx", "");
  // Mined: the footprint's 100 x 100 m between 1104 and 1110, 60,000 m3 (cells of 5 x 5 x 2 m at
  // ZC 1105, 1107, 1109). Its tonnage at density 2.5: 150,000 t. Model 1: half of it at Au 2, half
  // at 4: (75,000 x 2 + 75,000 x 4) / 150,000 = 3; model 2 twice that, 6.
  // REEF_PER's OX (X 1050-1100) and MX (1100-1150) hold half each: 30,000 m3, 75,000 t, Au 2 and 4
  // in model 1; model 2's ZONEM 470 (OX) and 460 (MX) hold the same halves at Au 4 and 8.
  // Polygons G11 (X 1060-1100, Y 2060-2140) and G12 (X 1100-1140): 40 x 80 m x 6 m = 19,200 m3,
  // 48,000 t each; model 1 Au 2 and 4, 96,000 g and 192,000 g; together 38,400 m3, 96,000 t, Au 3.
  recon_testing::expect_cells(
      book, {
                {"dtm!D12", "60000"}, {"dtm!C13", "gc_a"},     {"dtm!D13", "60000"}, {"dtm!E13", "150000"},
                {"dtm!F13", "2.5"},   {"dtm!G13", "3"},        {"dtm!H13", "0.5"},   {"dtm!I13", "1"},
                {"dtm!D14", "60000"}, {"dtm!G14", "6"},        {"dtm!D18", "30000"}, {"dtm!E18", "75000"},
                {"dtm!G18", "2"},     {"dtm!D23", "30000"},    {"dtm!G23", "4"},     {"dtm!D28", "0"},
                {"dtm!D33", "0"},     {"dtm!G19", "4"},        {"dtm!L19", "30000"}, {"dtm!O19", "4"},
                {"dtm!L24", "30000"}, {"dtm!O24", "8"},        {"mod1!C5", "G11"},   {"mod1!D5", "19200"},
                {"mod1!E5", "48000"}, {"mod1!G5", "2"},        {"mod1!C6", "G12"},   {"mod1!D6", "19200"},
                {"mod1!G6", "4"},     {"mod1!C7", "Total/Av"}, {"mod1!D7", "38400"}, {"mod1!E7", "96000"},
                {"mod1!G7", "3"},     {"mod2!G5", "4"},        {"mod2!T5", "19200"}, {"mod2!AD5", "0"},
            });
}

// The block reconciliation on the demo as installed for site profile 6, at the set-up form's values as
// the demo leaves them (its recon_def.txt) and the site's prototypes of the origins form: "Recon",
// "Apply", the zone SS ticked, the origins form's "Apply", to recon.xlsx. The demo's generator prints the
// same figures.
class BlockReconOnTheInstalledDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::install_demo(drives, 6);
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    testing_support::register_shell_windows();
    g_site_profile = 6;
    g_domain_type = 3;
    g_time_delay = 10;
    g_project_dir = testing_support::kDemoProject;
    base::ch_dir(g_project_dir);
  }
  void TearDown() override {
    desktop::set_document_opener(nullptr);
    FormsTest::TearDown();
  }
  // The month 08/05/24 to 08/06/24 on the set-up form, its "Apply", and the zone SS ticked on the
  // origins form the apply shows: what is left is the origins form's "Apply".
  FRM_PROP& set_up_the_month() {
    auto& setup = forms::instance<qy_recon>();
    const char* dates[] = {"08", "05", "24", "08", "06", "24"};
    forms::TextBox* boxes[] = {&setup.Text1, &setup.Text2, &setup.Text3,
                               &setup.Text4, &setup.Text5, &setup.Text6};
    for (int i = 0; i < 6; ++i) boxes[i]->set_text(dates[i]);
    driver.click(setup.Command1);
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);  // SS, the site's one zone
    return forms::instance<FRM_PROP>();
  }
  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  std::vector<std::string> opened;
};

TEST_F(BlockReconOnTheInstalledDemo, TheMonthOnBench3960ToTheWorkbook) {
  auto& setup = forms::instance<qy_recon>();
  setup.show();
  // What the demo's recon_def.txt gives the form.
  EXPECT_EQ(setup.Text7.text(), "recon_gc");
  EXPECT_EQ(setup.Text13.text(), "recon_res");
  EXPECT_EQ(setup.Text10.text(), "gcpg_per");
  EXPECT_EQ(setup.Text12.text(), "survey_per");
  EXPECT_EQ(setup.Text8.text(), "080524_tr");
  EXPECT_EQ(setup.Text9.text(), "080624_tr");
  EXPECT_EQ(setup.Text20.text(), "15800");
  auto& origins = set_up_the_month();
  ASSERT_TRUE(origins.visible());
  // The origins form's Start block as the demo's prototypes give it: X 950, Y 1950, Z 3900, cells of
  // 5 x 5 x 10 m, 30 x 30 x 10; the reconciliation's cells are half as wide, 2.5 x 2.5 x 10 m.
  EXPECT_EQ(origins.Text1[1].text(), "950");
  EXPECT_EQ(origins.Text1[6].text(), "10");

  driver.expect_message(
      "Close this button after you checked the combined wireframes rec_tr/pt and blocks tseam.dm");
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  driver.expect_message("Complete");
  driver.click(origins.Command15);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(opened, (std::vector<std::string>{"C:\\oxvdemo\\recon.xlsx"}));

  // Mined: the footprint X 990-1030, Y 1990-2030 between the surveys at 3970 and 3960:
  // 40 x 40 x 10 = 16,000 m3.
  // recon_gc fills it with cells of DENSITY 2.65: 16,000 x 2.65 = 42,400 t; AUTOT 1.2 west of X 1010
  // and 0.6 east of it, on halves of equal tonnage: (1.2 + 0.6) / 2 = 0.9; CUTOT 0.3, STOT 1.5.
  // recon_res: 16,000 x 2.6 = 41,600 t at AUTOT 0.8, CUTOT 0.25, STOT 1.
  // The zone SS of reef_per, X 995-1025, Y 1995-2025: 30 x 30 x 10 = 9,000 m3; recon_gc 9,000 x 2.65 =
  // 23,850 t, half each side of X 1010, AUTOT 0.9; recon_res 9,000 x 2.6 = 23,400 t at 0.8. The other
  // zones (OX, MX, HY) have no perimeter on the bench: 0. recon_res's ZONEM 450 (SS) holds all its cells.
  // Polygons GC01 (X 995-1010) and GC02 (X 1010-1025), Y 1995-2025: 15 x 30 x 10 = 4,500 m3 each;
  // recon_gc 4,500 x 2.65 = 11,925 t at AUTOT 1.2 and 0.6, together 9,000 m3, 23,850 t at 0.9;
  // recon_res 4,500 x 2.6 = 11,700 t each at 0.8.
  // Their metal: GC01 11,925 t x 1.2 = 14,310 g of gold, / 31.1035 g an ounce = 460.07, 460 oz; GC02
  // 7,155 g, 230.04 oz; 11,925 t x 0.3 % = 35.775 t of copper x 2,204.62 lb a tonne = 78,870.4 lb; sulphur
  // 1.5 % x 11,925 t = 17,887.5, 17,888; both polygons REEFC 3, the zone SS.
  const auto book = recon_testing::read_workbook("C:\\oxvdemo\\recon.xlsx", "");
  recon_testing::expect_cells(
      book,
      {
          {"dtm!D12", "16000"},     {"dtm!C13", "recon_gc"}, {"dtm!D13", "16000"},    {"dtm!E13", "42400"},
          {"dtm!F13", "2.65"},      {"dtm!G13", "0.9"},      {"dtm!H13", "0.3"},      {"dtm!I13", "1.5"},
          {"dtm!C14", "recon_res"}, {"dtm!D14", "16000"},    {"dtm!E14", "41600"},    {"dtm!F14", "2.6"},
          {"dtm!G14", "0.8"},       {"dtm!H14", "0.25"},     {"dtm!I14", "1"},        {"dtm!D18", "0"},
          {"dtm!D28", "9000"},      {"dtm!E28", "23850"},    {"dtm!G28", "0.9"},      {"dtm!D29", "9000"},
          {"dtm!E29", "23400"},     {"dtm!G29", "0.8"},      {"dtm!L29", "16000"},    {"dtm!M29", "41600"},
          {"dtm!O29", "0.8"},       {"dtm!D48", "15800"},    {"mod1!C5", "GC01"},     {"mod1!D5", "4500"},
          {"mod1!E5", "11925"},     {"mod1!G5", "1.2"},      {"mod1!C6", "GC02"},     {"mod1!D6", "4500"},
          {"mod1!E6", "11925"},     {"mod1!G6", "0.6"},      {"mod1!C7", "Total/Av"}, {"mod1!D7", "9000"},
          {"mod1!E7", "23850"},     {"mod1!G7", "0.9"},      {"mod2!C5", "GC01"},     {"mod2!D5", "4500"},
          {"mod2!E5", "11700"},     {"mod2!G5", "0.8"},      {"mod1!H5", "14310"},    {"mod1!I5", "460"},
          {"mod1!K5", "78870"},     {"mod1!M5", "17888"},    {"mod1!O5", "SS"},       {"mod1!H6", "7155"},
          {"mod1!I6", "230"},       {"mod1!O6", "SS"},
      });
}

// The demo's gc_combined_s (SG, no DENSITY: data/demo/README.md) named as block model 2 or 3. Every
// block model of the reconciliation must carry DENSITY: the tonnage is VOL x DENSITY. The package
// writes no _tmpm2 for a model without it. Before, as model 3 the run read the _tmpm2 recon_res had
// left and tabled recon_res's 16,000 m3, 41,600 t (16,000 x 2.6) at Au 0.8 as gc_combined_s's under
// "Complete"; as model 2 it stopped later, on ZONEM, never naming DENSITY. Now either stops where the
// tonnage is worked out, naming the model and the field, and writes no workbook.
TEST_F(BlockReconOnTheInstalledDemo, AModelWithoutDensityStopsTheRunNamingTheModelAndTheField) {
  for (const int slot : {2, 3}) {
    SCOPED_TRACE(slot);
    auto& setup = forms::instance<qy_recon>();
    setup.show();
    setup.Text13.set_text(slot == 2 ? "gc_combined_s" : "recon_res");
    setup.Text14.set_text(slot == 3 ? "gc_combined_s" : "");
    auto& origins = set_up_the_month();
    driver.expect_message(
        "Close this button after you checked the combined wireframes rec_tr/pt and blocks tseam.dm");
    driver.expect_message("There are  2 grade control polygons within mine perimeter");
    driver.expect_message(
        "The block reconciliation stopped while working out the tonnage and metal of block "
        "model " +
        std::to_string(slot) +
        " gc_combined_s in the mined volume (_tmpm2): Datamine command extra wrote no _tmpm2 "
        "from _tmp: field DENSITY is not in the file.");
    driver.click(origins.Command15);
    EXPECT_FALSE(base::file_exists("C:\\oxvdemo\\recon.xlsx"));
    EXPECT_TRUE(opened.empty());
    setup.unload();
    origins.unload();
  }
}

// A step never reads what its command did not write: each command of the run whose work file the run
// reads next, left unwritten by the package, stops the run with the command's reason, where it stands.
// None of them ends in "Complete" or writes a figure into a workbook.
TEST_F(BlockReconOnTheInstalledDemo, EachWorkFileLeftUnwrittenStopsTheRunWithoutAFigure) {
  const struct {
    const char* fragment;  // of the command left unwritten
    const char* file;      // the work file it was to write
  } cases[] = {
      {"&OUT=_tmpseam3 ", "_tmpseam3"},              // the mined volume's cells
      {"&OUT=_tgcpg1 @ECHO=0 'FLAG=1'", "_tgcpg1"},  // the polygons' first points
      {"&OUT=_tmpm2 @ECHO=0 'VOL=", "_tmpm2"},       // a model's tonnage and metal
      {"&OUT=_TMPM1 @ECHO=0 'VOL=", "_TMPM1"},       // a polygon's tonnage and metal
      {"&OUT=_TMPM2 @ECHO=0 'BENCH=", "_TMPM2"},     // a polygon's cells marked with its bench
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testing_support::UnwrittenCommand unwritten(c.fragment, "field DENSITY is not in the file");
    auto& setup = forms::instance<qy_recon>();
    setup.show();
    auto& origins = set_up_the_month();
    for (int box = 0; box < 3; ++box) driver.answer(dialogs::vbOK);
    const auto shown_before = driver.message_texts().size();
    driver.click(origins.Command15);
    driver.take_unused_answers();
    EXPECT_GE(unwritten.left_unwritten(), 1);
    const auto texts = driver.message_texts();
    ASSERT_GT(texts.size(), shown_before);
    EXPECT_NE(texts.back().find(std::string("Datamine command extra wrote no ") + c.file), std::string::npos)
        << texts.back();
    EXPECT_EQ(std::count(texts.begin() + static_cast<std::ptrdiff_t>(shown_before), texts.end(), "Complete"),
              0);
    EXPECT_FALSE(base::file_exists("C:\\oxvdemo\\recon.xlsx"));
    EXPECT_TRUE(opened.empty());
    setup.unload();
    origins.unload();
  }
}

}  // namespace
