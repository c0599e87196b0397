// The block reconciliation's model stage, workbook and polygon sheets: the commands per model, the
// density question, recon.xlsx read back by an independent reader (openpyxl), and the stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "block_recon_fixture.h"
#include "platform/desktop.h"
#include "reconciliation/m_qy_recon_blk_p040.h"
#include "reconciliation/model_tonnages.h"
#include "reconciliation/polygon_sheets.h"
#include "workbook_reader.h"

namespace {

using recon_testing::first;
using recon_testing::kCheckSurfaces;
using recon_testing::kStatsHeader;
using recon_testing::Lines;
using recon_testing::stats_line;
using recon_testing::totals_csv;

const std::string kInstall = "C:\\Program Files\\OXV";

class BlockReconWorkbook : public recon_testing::BlockReconProject {
 protected:
  BlockReconWorkbook() {
    std::filesystem::create_directories(base::resolve(kInstall));
    std::filesystem::copy_file(std::string(OXV_INSTALL_DATA) + "/blk_recon1.xlsx",
                               base::resolve(kInstall + "\\blk_recon1.xlsx"));
    desktop::set_document_opener([this](const std::string& path) {
      handed_over.push_back(path);
      return true;
    });
    auto& setup = forms::instance<qy_recon>();
    setup.Text7.set_text("gcm");
    setup.Text13.set_text("");
    setup.Text20.set_text("1500.5");
    // The mined-volume cells of model 1 all have a density.
    output("statsden.csv", kStatsHeader + stats_line("VOL", 1000) + stats_line("DENSITY", 2000));
  }
  ~BlockReconWorkbook() override { desktop::set_document_opener(nullptr); }

  // The totals of model 1 and its zones. Model 1 in the mined volume: 1000 m3, 2500 t, density
  // 6250 / 2500 = 2.5, Au 312.5 / 2500 = .125 (to .12, the even neighbour), Cu 250 / 2500 = .1,
  // S 125 / 2500 = .05. Zone OX: Au 1335 / 1000 = 1.335, to 1.34 (the decimal half, to even);
  // zone MX holds no cell (the package writes its statistics without records); zone SS has volume
  // but no tonnage; zone HY 600 m3, 1500 t, Au 1500 / 1500 = 1.
  void script_model1() {
    output("_tmod1.csv", totals_csv(1000, 2500, 312.5, 250, 125, 6250));
    output("_tmodox1.csv", totals_csv(400, 1000, 1335, 10, 5, 2600));
    output("_tmodmx1.csv", kStatsHeader);
    output("_tmodss1.csv", totals_csv(5, 0, 0, 0, 0, 0));
    output("_tmodhy1.csv", totals_csv(600, 1500, 1500, 240, 120, 3750));
  }
  // Polygons listed in _tcountid.csv, whose totals _tmodpg1.csv holds in turn.
  void script_polygons(const std::string& list, std::vector<std::string> totals,
                       const std::string& suffix = "1") {
    script_stage1(list);
    auto next = std::make_shared<std::size_t>(0);
    outputs["_tmodpg" + suffix + ".csv"] = [totals, next] {
      return *next < totals.size() ? totals[(*next)++] : std::string(kStatsHeader);
    };
  }
  std::string read(const std::string& name) { return project.read_text(name); }
  std::vector<std::string> handed_over;
};

// Polygon G11 (bench 300, PVALUE 11, OX, ore): 100 m3, 250 t, WAUTOT 311 g, WCUTOT 1, WSTOT 2.5,
// WDENSITY 625. Polygon G12 holds no cell of the model.
const char* kTwoPolygons = "300,11,G11,1,ore\r\n305,12,G12,2,waste\r\n";
const std::string kG11 = totals_csv(100, 250, 311, 1, 2.5, 625);
const std::string kEmpty = totals_csv(0, 0, 0, 0, 0, 0);

// The commands of the six totals of a cell file: statistics, wait, output, wait.
Lines totals_commands(const std::string& cells, const std::string& stats, const std::string& csv,
                      const char* last_wait = "wait 40") {
  return {
      "stats  &IN=" + cells + " &OUT=" + stats +
          " *F1=VOL *F2=TON *F3=WAUTOT *F4=WCUTOT *F5=WSTOT *F6=WDENSITY'' ''",
      "wait 40",
      "output  &IN=" + stats +
          " *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM *F7=MEAN *F8=TOTAL "
          "*F9=FIELD @CSV=1 @NODD=0 @ECHO=0 '" +
          csv + "'",
      last_wait};
}

void append(Lines& lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The polygon stage of model 1 with the polygons G11 and G12 (no cell), from the delete of _tmpma on.
Lines two_polygon_stage() {
  const std::string extra =
      "extra  &IN=_tmpm &OUT=_TMPM1 @ECHO=0 'VOL=XINC*YINC*ZINC' 'TON=VOL*DENSITY' 'WAUTOT=TON*AUTOT' "
      "'WCUTOT=CUTOT*TON' 'WSTOT=STOT*TON' 'WDENSITY=DENSITY*TON' 'GO'";
  // A polygon's statistics and their output, with one wait after both.
  Lines polygon_totals = totals_commands("_tmpm2", "sgcpg1", "_tmodpg1.csv");
  polygon_totals.erase(polygon_totals.begin() + 1);
  Lines wanted = {
      "delete  &IN=_tmpma @CONFIRM=0",
      "wait 40",
      "selper  &IN=_tmod1 &PERIMIN=cgcpg &OUT=_tmpm *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @PVALUE=11 @CLIP=0 "
      "@DPLUS=10 @DMINUS=0 @PRINT=0",
      extra,
      "extra  &IN=_tmpm1 &OUT=_TMPM2 @ECHO=0 'BENCH=300' 'GCPGID;A16=\"G11\"' 'MODEL;A20=\"gcmx\"' '' 'GO'",
      "wait 40",
      "copy  &IN=_tmpm2 &OUT=_tmpma",
      "wait 40"};
  append(wanted, polygon_totals);
  append(
      wanted,
      {"selper  &IN=_tmod1 &PERIMIN=cgcpg &OUT=_tmpm *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @PVALUE=12 @CLIP=0 "
       "@DPLUS=10 @DMINUS=0 @PRINT=0",
       extra,
       "extra  &IN=_tmpm1 &OUT=_TMPM2 @ECHO=0 'BENCH=305' 'GCPGID;A16=\"G12\"' 'MODEL;A20=\"gcmx\"' '' 'GO'",
       "wait 40", "append  &IN1=_tmpma &IN2=_tmpm2 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
       "copy  &IN=_tmp &OUT=_tmpma", "wait 40"});
  append(wanted, polygon_totals);
  append(wanted, {"copy  &IN=_tmpma &OUT=blkmod1", "wait 40"});
  return wanted;
}

TEST_F(BlockReconWorkbook, ModelOneOnlyFillsTheSummaryAndItsPolygonSheet) {
  script_model1();
  script_polygons(kTwoPolygons, {kG11, kEmpty});
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  driver.expect_message("Complete");
  m_qy_recon_blk_p040();
  ASSERT_TRUE(base::file_exists("C:\\proj\\recon.xlsx"));
  EXPECT_EQ(handed_over, (Lines{"C:\\proj\\recon.xlsx"}));
  const auto stage =
      std::find(driver.transcript.begin(), driver.transcript.end(), "delete  &IN=_tmpma @CONFIRM=0");
  EXPECT_EQ(Lines(stage, driver.transcript.end()), two_polygon_stage());
  EXPECT_TRUE(log->entries().empty());
  const auto book = recon_testing::read_workbook("C:\\proj\\recon.xlsx", "mod1!C4:P6");
  recon_testing::expect_cells(
      book, {
                {"active", "dtm"},
                {"dtm!D5", "24 May 2008 to 24 June 2008"},
                {"dtm!D12", "250"},  // the VOLW total of _tseam
                {"dtm!C13", "gcm"},
                {"dtm!C14", ""},
                {"dtm!D13", "1000"},
                {"dtm!E13", "2500"},
                {"dtm!F13", "2.5"},
                {"dtm!G13", "0.12"},
                {"dtm!H13", "0.1"},
                {"dtm!I13", "0.05"},
                // OX: 2600 / 1000 = 2.6, 1335 / 1000 = 1.34, 10 / 1000 = .01, 5 / 1000 = .005 to .0 (even)
                {"dtm!D18", "400"},
                {"dtm!E18", "1000"},
                {"dtm!F18", "2.6"},
                {"dtm!G18", "1.34"},
                {"dtm!H18", "0.01"},
                {"dtm!I18", "0"},
                // MX: no cell
                {"dtm!D23", "0"},
                {"dtm!E23", "0"},
                {"dtm!F23", ""},
                // SS: volume without tonnage, no grades
                {"dtm!D28", "5"},
                {"dtm!E28", "0"},
                {"dtm!G28", ""},
                // HY: 3750 / 1500 = 2.5, 1, 240 / 1500 = .16, 120 / 1500 = .08
                {"dtm!D33", "600"},
                {"dtm!F33", "2.5"},
                {"dtm!G33", "1"},
                {"dtm!H33", "0.16"},
                {"dtm!I33", "0.08"},
                {"dtm!L19", ""},
                {"dtm!D14", ""},
                {"dtm!D48", "1500.5"},
                // Row 13 less the total row 6 of mod1: G12 wrote no row.
                {"dtm!D43", "=D13-'mod1'!D6"},
                {"dtm!E43", "=E13-'mod1'!E6"},
                {"dtm!D44", ""},
                {"mod1!G2", "Model: gcm"},
                // G11: 625 / 250 = 2.5; 311 / 250 = 1.244 to 1.24; 311 g; 311 / 31.103477 = 9.9989 to 10 oz;
                // 1 / 250 = .004 to 0; 1 x 10 x 2.2046226 = 22.05 to 22 lb; 2.5 / 250 = .01;
                // S 2.5 to 2 (the even neighbour).
                {"mod1!C5", "G11"},
                {"mod1!D5", "100"},
                {"mod1!E5", "250"},
                {"mod1!F5", "2.5"},
                {"mod1!G5", "1.24"},
                {"mod1!H5", "311"},
                {"mod1!I5", "10"},
                {"mod1!J5", "0"},
                {"mod1!K5", "22"},
                {"mod1!L5", "0.01"},
                {"mod1!M5", "2"},
                {"mod1!N5", "300"},
                {"mod1!O5", "OX"},
                {"mod1!P5", "ore"},
                {"mod1!R5", ""},
                {"mod1!T5", ""},
                // The total row: the sums over the tonnage, not rounded (311 / 250 = 1.244).
                {"mod1!C6", "Total/Av"},
                {"mod1!D6", "100"},
                {"mod1!E6", "250"},
                {"mod1!F6", "2.5"},
                {"mod1!G6", "1.244"},
                {"mod1!J6", "0.004"},
                {"mod1!L6", "0.01"},
                // Its metal from the sums as a row's is: 311 g, 10 oz, 22 lb, S 2.5 to 2.
                {"mod1!H6", "311"},
                {"mod1!I6", "10"},
                {"mod1!K6", "22"},
                {"mod1!M6", "2"},
                {"mod1!C7", ""},
                // The headers fit their columns, and the sulphur metal says what it is.
                {"mod1!M4", "S (% x t)"},
                {"width mod1!F", "16"},
                // Each sheet prints what it fills, across one landscape page.
                {"print dtm", "B2:Q48 landscape fit=1x0"},
                {"print mod1", "C2:P6 landscape fit=1x0"},
            });
  // Header row filled and bold; data rows outlined, plain; the total row filled, bold, outlined.
  const std::string fill = book.at("fmt mod1!C4").substr(book.at("fmt mod1!C4").find("fill="));
  EXPECT_NE(fill.substr(5, 4), "none");
  for (const char* cell : {"C4", "H4", "P4"})
    EXPECT_EQ(book.at(std::string("fmt mod1!") + cell).substr(0, 6), "bold=1") << cell;
  // Data rows: outer edges and lines between the columns, none between the rows; the line under the
  // last data row is the total row's top edge.
  EXPECT_EQ(book.at("fmt mod1!C5"), "bold=0 fill=none borders=1101");
  EXPECT_EQ(book.at("fmt mod1!H5"), "bold=0 fill=none borders=1101");
  EXPECT_EQ(book.at("fmt mod1!P6").substr(0, 6), "bold=1");
  EXPECT_EQ(book.at("fmt mod1!P6").substr(book.at("fmt mod1!P6").size() - 4), "1111");
}

// IDs and material types are text fields: a value that looks like a number stays the text it is.
TEST_F(BlockReconWorkbook, PolygonIdsAndMaterialTypesStayTexts) {
  script_model1();
  script_polygons("300,11,00123,1,007\r\n305,12,1E5,2,1E2\r\n", {kG11, kG11});
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  driver.expect_message("Complete");
  m_qy_recon_blk_p040();
  const auto book = recon_testing::read_workbook("C:\\proj\\recon.xlsx", "");
  recon_testing::expect_cells(book, {
                                        {"mod1!C5", "00123"},
                                        {"type mod1!C5", "s"},
                                        {"mod1!P5", "007"},
                                        {"type mod1!P5", "s"},
                                        {"mod1!C6", "1E5"},
                                        {"type mod1!C6", "s"},
                                        {"mod1!P6", "1E2"},
                                        {"type mod1!P6", "s"},
                                        {"mod1!N5", "300"},  // the bench is a number
                                        {"type mod1!N5", "n"},
                                    });
}

TEST_F(BlockReconWorkbook, TenWrittenPolygonsPutTheTotalRowAtFifteen) {
  script_model1();
  std::string list;
  for (int p = 1; p <= 10; ++p) list += "300," + std::to_string(p) + ",P" + std::to_string(p) + ",3,ore\r\n";
  // Each polygon 10 m3 and 20 t: the total row sums 100 m3 and 200 t.
  script_polygons(list, std::vector<std::string>(10, totals_csv(10, 20, 40, 0, 0, 50)));
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  10 grade control polygons within mine perimeter");
  driver.expect_message("Complete");
  m_qy_recon_blk_p040();
  const auto book = recon_testing::read_workbook("C:\\proj\\recon.xlsx", "");
  recon_testing::expect_cells(book, {{"mod1!C14", "P10"},
                                     {"mod1!O14", "SS"},
                                     {"mod1!C15", "Total/Av"},
                                     {"mod1!D15", "100"},
                                     {"mod1!E15", "200"},
                                     {"mod1!G15", "2"},
                                     {"dtm!D43", "=D13-'mod1'!D15"},
                                     {"dtm!E43", "=E13-'mod1'!E15"}});
}

// The model stage for block model i (1 or 2) named `model`, from its addmod on.
Lines model_commands(int i, const std::string& model) {
  const std::string n = std::to_string(i);
  Lines lines = {
      "addmod  &IN1=" + model + "x &IN2=_tseam &OUT=_tmp @TOLERNCE=0.0001",
      "extra  &IN=_tmp &OUT=_tmpm2 @ECHO=0 'VOL=XINC*YINC*ZINC' 'TON=VOL*DENSITY' 'WAUTOT=TON*AUTOT' "
      "'WCUTOT=CUTOT*TON' 'WSTOT=STOT*TON' 'WDENSITY=DENSITY*TON' 'GO'",
      "copy  &IN=_tmpm2 &OUT=_tmod" + n + " {USE=1,TON>0.00001}",
      // The density of every cell in the mined volume, before the tonnage filter.
      "stats  &IN=_tmpm2 &OUT=_statsden *F1=VOL *F2=DENSITY {USE=1}'' ''",
      "output  &IN=_statsden *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM "
      "*F7=MEAN "
      "*F8=TOTAL *F9=FIELD @CSV=1 @NODD=0 @ECHO=0 'statsden.csv'",
      "wait 40"};
  append(lines, totals_commands("_tmod" + n, "statsmod" + n, "_tmod" + n + ".csv"));
  for (const char* zone : {"ox", "mx", "ss", "hy"}) {
    const std::string z = zone;
    const std::string flag = z == "ox" ? "XCOL" : "XCOLOUR";
    std::string code = z;
    for (auto& ch : code) ch = static_cast<char>(std::toupper(ch));
    lines.push_back("extra  &IN=REEF_PER &OUT=_tmpper @ECHO=0 '" + flag + "=1' 'IF (REEF==\"" + code +
                    "\")' '" + flag + "=2' 'END' '' 'GO'");
    lines.push_back("selper  &IN=_tmod" + n + " &PERIMIN=_tmpper &OUT=_tmod" + z + n +
                    " *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {" + flag + "=2}");
    append(lines, totals_commands("_tmod" + z + n, "statsmod" + z + n, "_tmod" + z + n + ".csv"));
  }
  if (i == 2) {
    const std::pair<const char*, const char*> zonem[] = {{"ox", "{ZONEM=470}"},
                                                         {"mx", "{ZONEM=460}"},
                                                         {"ss", "{ZONEM=450}"},
                                                         {"hy", "{ZONEM=400}{ZONEM=425}"}};
    for (const auto& [z, selection] : zonem) {
      const std::string cells = std::string("_tmod") + z + "r";
      lines.push_back("copy  &IN=_tmod2 &OUT=" + cells + " " + selection);
      append(lines, totals_commands(cells, std::string("statsmod") + z + "r", cells + ".csv", "wait 0"));
    }
  }
  return lines;
}

Lines reblock_commands(const std::string& model) {
  return {"copy  &IN=" + model + " &OUT=_tmp {ZC>275,ZC<325}", "slimod  &PROTO=sprorecon &IN=_tmp &OUT=_TMPM",
          "wait 40", "sortx  &IN=_tmpm &OUT=" + model + "x *KEY1=IJK @BINS=5 @ORDER=1", "wait 40"};
}

TEST_F(BlockReconWorkbook, ModelsOneAndTwoWithTheZonemZones) {
  forms::instance<qy_recon>().Text13.set_text("luc");
  script_model1();
  // Model 2: 800 m3, 2000 t, Au 2000 / 2000 = 1; its ZONEM zones: OX 300 m3, 750 t, Au 1500 / 750 = 2,
  // HY (400 or 425) 100 m3, 250 t, Cu 25 / 250 = .1, MX and SS without cells.
  output("_tmod2.csv", totals_csv(800, 2000, 2000, 200, 100, 5000));
  for (const char* zone : {"ox", "mx", "ss", "hy"})
    output(std::string("_tmod") + zone + "2.csv", kStatsHeader);
  output("_tmodoxr.csv", totals_csv(300, 750, 1500, 75, 0, 1875));
  output("_tmodmxr.csv", kStatsHeader);
  output("_tmodssr.csv", kStatsHeader);
  output("_tmodhyr.csv", totals_csv(100, 250, 100, 25, 50, 625));
  // One polygon, in both models: G11. In model 2 its ZONEM OX part is 60 m3, 150 t, Au 150 g (1 g/t,
  // 150 / 31.103477 = 4.82 to 5 oz), MX 40 m3, 100 t, Au 161 g; SS and HY hold none of it.
  script_polygons("300,11,G11,1,ore\r\n", {kG11});
  outputs["_tmodpg2.csv"] = [] { return kG11; };
  output("_tmodpgox.csv", totals_csv(60, 150, 150, 3, 1.5, 375));
  output("_tmodpgmx.csv", totals_csv(40, 100, 161, 1, 1, 250));
  output("_tmodpgss.csv", kStatsHeader);
  output("_tmodpghy.csv", kStatsHeader);
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  1 grade control polygons within mine perimeter");
  driver.expect_message("Complete");
  m_qy_recon_blk_p040();

  Lines stage2 = {"delete  &IN=_tmod1 @CONFIRM=0", "delete  &IN=_tmod2 @CONFIRM=0", "wait 40"};
  append(stage2, reblock_commands("gcm"));
  append(stage2, reblock_commands("luc"));
  append(stage2, model_commands(1, "gcm"));
  append(stage2, model_commands(2, "luc"));
  const Lines& stage1 = recon_testing::stage1_transcript();
  ASSERT_GE(driver.transcript.size(), stage1.size() + stage2.size());
  EXPECT_EQ(Lines(driver.transcript.begin() + static_cast<long>(stage1.size()),
                  driver.transcript.begin() + static_cast<long>(stage1.size() + stage2.size())),
            stage2);

  const auto book = recon_testing::read_workbook("C:\\proj\\recon.xlsx", "");
  recon_testing::expect_cells(book, {
                                        {"dtm!C14", "luc"},
                                        {"dtm!D14", "800"},
                                        {"dtm!G14", "1"},
                                        {"dtm!D19", "0"},  // model 2 in REEF_PER's OX: no cell
                                        {"dtm!L19", "300"},
                                        {"dtm!M19", "750"},
                                        {"dtm!N19", "2.5"},  // 1875 / 750
                                        {"dtm!O19", "2"},
                                        {"dtm!P19", "0.1"},  // 75 / 750
                                        {"dtm!Q19", "0"},
                                        {"dtm!L24", "0"},
                                        {"dtm!N24", ""},
                                        {"dtm!L34", "100"},
                                        {"dtm!P34", "0.1"},
                                        {"dtm!Q34", "0.2"},  // 50 / 250
                                        {"dtm!L18", ""},     // model 1 has no ZONEM zones
                                        {"dtm!D44", "=D14-'mod2'!D6"},
                                        {"mod2!G2", "Model: luc"},
                                        // The zone tables print beside the polygon table.
                                        {"print mod2", "C2:BG6 landscape fit=4x0"},
                                        {"mod2!C5", "G11"},
                                        {"mod2!R5", "=T5+AD5+AN5+AX5"},
                                        {"mod2!S5", "=D5-R5"},
                                        // ZONEM OX: 60, 150, 375 / 150 = 2.5, 1, 150 g, 5 oz, 3 / 150 = .02,
                                        // 3 x 22.046226 = 66.1 to 66 lb, 1.5 / 150 = .01, 1.5 to 2 (even)
                                        {"mod2!T5", "60"},
                                        {"mod2!U5", "150"},
                                        {"mod2!V5", "2.5"},
                                        {"mod2!W5", "1"},
                                        {"mod2!X5", "150"},
                                        {"mod2!Y5", "5"},
                                        {"mod2!Z5", "0.02"},
                                        {"mod2!AA5", "66"},
                                        {"mod2!AB5", "0.01"},
                                        {"mod2!AC5", "2"},
                                        // ZONEM MX: 161 / 100 = 1.61, 161 / 31.103477 = 5.18 to 5 oz
                                        {"mod2!AD5", "40"},
                                        {"mod2!AG5", "1.61"},
                                        {"mod2!AI5", "5"},
                                        // SS: no cell, no grades
                                        {"mod2!AN5", "0"},
                                        {"mod2!AP5", ""},
                                        {"mod2!AX5", "0"},
                                        {"mod1!R5", ""},  // model 1 has no zone columns
                                    });
}

TEST_F(BlockReconWorkbook, DensityQuestionCountsMissingAndZeroCellsBeforeTheTonnageFilter) {
  script_model1();
  script_polygons(kTwoPolygons, {kG11, kEmpty});
  // Two cells without a density and three of density 0, among all the cells in the mined volume.
  output("statsden.csv", kStatsHeader + stats_line("VOL", 1000) + stats_line("DENSITY", 2000, 2, 3));
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  for (const int answer : {dialogs::vbYes, dialogs::vbNo}) {
    SCOPED_TRACE(answer == dialogs::vbYes ? "Yes" : "No");
    if (answer == dialogs::vbNo) {
      driver.expect_message(kCheckSurfaces);
      driver.expect_message("There are  2 grade control polygons within mine perimeter");
    }
    driver.expect_message(
        "In file gcmx The number of missing density values =  2, of values 0 or below =  3 check "
        "for values =0  Continue?",
        answer);
    if (answer == dialogs::vbYes) driver.expect_message("Complete");
    driver.transcript.clear();
    if (base::file_exists("C:\\proj\\recon.xlsx")) base::kill("C:\\proj\\recon.xlsx");
    m_qy_recon_blk_p040();
    // No: nothing after the density statistics, no workbook; the log closed with what it holds.
    EXPECT_EQ(base::file_exists("C:\\proj\\recon.xlsx"), answer == dialogs::vbYes);
    EXPECT_EQ(driver.transcript.back() == "wait 40" &&
                  driver.transcript[driver.transcript.size() - 2].find("'statsden.csv'") != std::string::npos,
              answer == dialogs::vbNo);
    EXPECT_FALSE(base::channel_open(5));
    EXPECT_NE(read("log_recon.txt").find("number of gcpg perimeters is  2 "), std::string::npos);
  }
  EXPECT_EQ(driver.shown()[2].title, "Missing values");
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(BlockReconWorkbook, AStaleOrMissingCsvStopsTheRunWithTheWorkbookUnsaved) {
  struct Case {
    const char* title;
    std::function<void(BlockReconWorkbook&)> arrange;
    const char* message;
  };
  const Case cases[] = {
      // An earlier run's _tmod1.csv is deleted before the output command: the missing file stops the run.
      {"_tmod1.csv not written",
       [](BlockReconWorkbook& t) {
         t.outputs.erase("_tmod1.csv");
         t.write("_tmod1.csv", totals_csv(1, 1, 1, 1, 1, 1));
       },
       "The block reconciliation stopped while totalling _tmod1 (_tmod1.csv): The totals of _tmod1: no "
       "_tmod1.csv was written."},
      // The polygon stage: the first polygon's totals are not repeated for the second.
      {"second polygon's totals not written",
       [](BlockReconWorkbook& t) {
         auto calls = std::make_shared<int>(0);
         t.outputs["_tmodpg1.csv"] = [calls] { return ++*calls == 1 ? kG11 : std::string(); };
         t.dm_recorder().on_command("'_tmodpg1.csv'", [&t, calls](const std::string&) {
           if (*calls == 2) base::kill("C:\\proj\\_tmodpg1.csv");
         });
       },
       "The block reconciliation stopped while totalling gcmx in grade-control polygon G12: The totals of a "
       "grade-control polygon: no _tmodpg1.csv was written."},
      {"template missing", [](BlockReconWorkbook&) { base::kill("C:\\Program Files\\OXV\\blk_recon1.xlsx"); },
       "The block reconciliation stopped while opening the workbook template C:\\program "
       "files\\oxv\\blk_recon1.xlsx: "
       "File not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    script_model1();
    script_polygons(kTwoPolygons, {kG11, kEmpty});
    c.arrange(*this);
    log->clear();
    driver.expect_message(kCheckSurfaces);
    driver.expect_message("There are  2 grade control polygons within mine perimeter");
    driver.expect_message(c.message);
    m_qy_recon_blk_p040();
    EXPECT_FALSE(base::file_exists("C:\\proj\\recon.xlsx"));
    EXPECT_TRUE(handed_over.empty());
    EXPECT_EQ(logged_numbers(), (std::vector<int>{336}));
    EXPECT_FALSE(base::channel_open(5));
  }
}

// No to replacing recon.xlsx keeps the earlier one, is told as the person's choice, and writes no file:
// no working copy of the run's workbook is handed over, in the project or anywhere else.
TEST_F(BlockReconWorkbook, DeclinedReplaceOfReconXlsxIsToldAndNotComplete) {
  script_model1();
  script_polygons(kTwoPolygons, {kG11, kEmpty});
  write("recon.xlsx", "an earlier workbook");
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  driver.expect_message("recon.xlsx already exists in C:\\proj. Replace it with this run's workbook?",
                        dialogs::vbNo);
  driver.expect_message(
      "This run's workbook was not saved: you chose to keep the earlier recon.xlsx in C:\\proj.");
  m_qy_recon_blk_p040();
  EXPECT_EQ(read("recon.xlsx"), "an earlier workbook");
  EXPECT_TRUE(handed_over.empty());
  std::vector<std::string> workbooks;
  for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
    if (entry.path().extension() == ".xlsx") workbooks.push_back(entry.path().filename().string());
  EXPECT_EQ(workbooks, (std::vector<std::string>{"recon.xlsx"}));
  EXPECT_TRUE(log->entries().empty());
  EXPECT_FALSE(base::channel_open(5));
}

// A workbook that could not be saved as recon.xlsx (a folder stands at its name) is handed over under
// the workbook's name, "recon (edited).xlsx", which the pickers show and no step removes: never under
// its working copy's, a work file's name ("_tblk_recon1 (edited).xlsx").
TEST_F(BlockReconWorkbook, AWorkbookNotSavedIsHandedOverUnderTheWorkbooksName) {
  script_model1();
  script_polygons(kTwoPolygons, {kG11, kEmpty});
  std::filesystem::create_directories(base::resolve("C:\\proj\\recon.xlsx"));
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  2 grade control polygons within mine perimeter");
  driver.expect_message(
      "The reconciliation workbook was not saved as C:\\proj\\recon.xlsx: Cannot write the workbook "
      "recon.xlsx: file "
      "recon.xlsx cannot be written: it is not a file. It stays open, unsaved.");
  m_qy_recon_blk_p040();
  EXPECT_EQ(handed_over, (Lines{"C:\\proj\\recon (edited).xlsx"}));
  EXPECT_TRUE(base::file_exists("C:\\proj\\recon (edited).xlsx"));
  EXPECT_FALSE(base::file_exists("C:\\proj\\_tblk_recon1 (edited).xlsx"));
}

TEST(PolygonDifference, RefersToTheTotalRowAboveOrBelowItsOwnRow) {
  struct Case {
    int model, total_row;
    const char* formula;
  };
  const Case cases[] = {
      {1, 6, "=R[-30]C-'mod1'!R[-37]C"},  // 6 - 43
      {1, 15, "=R[-30]C-'mod1'!R[-28]C"}, {1, 43, "=R[-30]C-'mod1'!RC"},
      {1, 50, "=R[-30]C-'mod1'!R[+7]C"},  {2, 15, "=R[-30]C-'mod2'!R[-29]C"},  // 15 - 44
  };
  for (const Case& c : cases) EXPECT_EQ(difference_formula(c.model, c.total_row), c.formula);
}

}  // namespace
