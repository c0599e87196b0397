// The tailings reconciliation: its settings form and recon_tailings_def.txt, the log, the prototypes,
// the commands of a run, the workbook trecon_tail.xlsx read back by openpyxl, and the stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>

#include "block_recon_fixture.h"
#include "platform/desktop.h"
#include "platform/forms/box_check.h"
#include "reconciliation/frm_recon_tail.h"
#include "reconciliation/m_recon_tailings_p088.h"
#include "reconciliation/tailings_definition.h"
#include "support/numeric_table.h"
#include "workbook_reader.h"

namespace {

using recon_testing::kStatsHeader;
using recon_testing::Lines;
using recon_testing::stats_line;

const std::string kInstall = "C:\\Program Files\\OXV";
// The filled workbook, saved with the project's results; the template's working copy is made in the
// project directory for the run and gone after it. The installation folder keeps its template alone.
const std::string kWorkbook = "C:\\proj\\trecon_tail.xlsx";
const std::string kCopy = "C:\\proj\\_trecon_tail.xlsx";
const std::string kReplaceQuestion =
    "trecon_tail.xlsx already exists in C:\\proj. Replace it with this run's workbook?";

// The names of the files in a folder, sorted.
std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(base::resolve(folder)))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
const std::vector<std::string> kInstallationAlone{"recon_tail.xlsx"};

// A statistics record with STANDDEV as its tenth value.
std::string model_line(const std::string& field, double min, double max, double total, double sd) {
  auto n = [](double v) {
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
  };
  return "7,7,0,0," + n(min) + "," + n(max) + ",0," + n(total) + "," + field + "," + n(sd) + "\r\n";
}

class TailingsRecon : public recon_testing::BlockReconProject {
 public:
  TailingsRecon() {
    std::filesystem::create_directories(base::resolve(kInstall));
    std::filesystem::copy_file(std::string(OXV_INSTALL_DATA) + "/recon_tail.xlsx",
                               base::resolve(kInstall + "\\recon_tail.xlsx"));
    desktop::set_document_opener([this](const std::string& path) {
      handed_over.push_back(path);
      return true;
    });
    write_definition({"tm1", "", "", "", "gcpg", "mper", "foot", "080524_tr", "080624_tr", "base_TR"});
    script_volumes();
    // Model 1 in the mined perimeter: 500 m3 x 1.42 = 710 t; WAU 1775 (2.5 g/t), WU 71 (.1), WSG 1008.2
    // (1.42); AU from .125 to 5.675 (to .12 and 5.68, halves to even), standard deviation 1.005 (to 1);
    // U from 0 to .3, standard deviation .045 (to .04).
    output("tmod1.csv", "NRECORDS,NSAMPLES,NMISVALS,NUMTRACE,MINIMUM,MAXIMUM,MEAN,TOTAL,FIELD,STANDDEV\r\n" +
                            model_line("VOL", 0, 0, 500, 0) + model_line("TON", 0, 0, 710, 0) +
                            model_line("WAU", 0, 0, 1775, 0) + model_line("WU", 0, 0, 71, 0) +
                            model_line("WSG", 0, 0, 1008.2, 0) + model_line("AU", .125, 5.675, 0, 1.005) +
                            model_line("U", 0, .3, 0, .045));
    output("tmod3.csv", kStatsHeader);
  }
  ~TailingsRecon() override { desktop::set_document_opener(nullptr); }
  // The seven volumes (VOLW totals); the volume between the surveys has its cells' centres from 50
  // to 60 m, so the level window runs from 50 - 100 = -50 to 60 + 100 = 160.
  void script_volumes() {
    const std::pair<const char*, double> volumes[] = {{"total", 1000},  {"movedtm", 200},  {"movemper", 150},
                                                      {"minedtm", 600}, {"minemper", 500}, {"belowdtm", 100},
                                                      {"belowmper", 80}};
    for (const auto& [v, total] : volumes)
      output(std::string("s_") + v + ".csv",
             kStatsHeader + stats_line("VOLW", total) + "4,4,0,0,50,60,55,220,ZC\r\n");
  }

  void write_definition(const TailingsDefinition& names) {
    std::string text;
    for (const auto& name : names) text += name + "\r\n";
    write("recon_tailings_def.txt", text);
  }
  frm_recon_tail& form() { return forms::instance<frm_recon_tail>(); }
  std::vector<std::string> handed_over;
};

Lines volume_statistics(const char* v, const char* wait) {
  const std::string name = v;
  return {
      "stats  &IN=_" + name + "2 &OUT=_s_" + name + " *F1=VOLW *F2=ZC'' ''",
      "output  &IN=_s_" + name +
          " *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM *F7=MEAN *F8=TOTAL "
          "*F9=FIELD @CSV=1 @NODD=0 @ECHO=0 's_" +
          name + ".csv'",
      wait};
}

Lines model_commands(const std::string& model, int k) {
  const std::string n = std::to_string(k);
  return {
      "wait 40",
      "addmod  &IN1=" + model + "x &IN2=_minemper1 &OUT=_tmp @TOLERNCE=0.0001",
      "extra  &IN=_tmp &OUT=_tmpm2 @ECHO=0 'SG=1.42' 'VOL=XINC*YINC*ZINC' 'TON=VOL*SG' 'WAU=TON*AU' "
      "'WU=U*TON' "
      "'WSG=SG*TON' 'GO'",
      "copy  &IN=_tmpm2 &OUT=tmod" + n + " {USE=1,TON>0.00001}",
      "stats  &IN=tmod" + n + " &OUT=statsmod" + n +
          " *F1=VOL *F2=TON *F3=WAU *F4=WU *F5=WSG *F6=AU *F7=U '' ''",
      "wait 40",
      "output  &IN=statsmod" + n +
          " *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM *F7=MEAN *F8=TOTAL "
          "*F9=FIELD *F10=STANDDEV @CSV=1 @NODD=0 @ECHO=0 'tmod" +
          n + ".csv'",
      "wait 40"};
}

void append(Lines& lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

TEST(TailingsPrototypes, ExtentsFromTheStartModelPrototype) {
  // EX = 5 x 140 = 700, EY = 5 x 100 = 500, EZ = 10 x 1 = 10; the coarse grid has 70 x 50 cells of 10.
  EXPECT_EQ(
      tailings_prototype_commands({"1000", "2000", "300", "5", "5", "10", "140", "100", "1"}),
      (std::array<std::string, 2>{
          "protom  &OUT=sprorecon @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '1' '1' ' 10' ' 700' ' 500' '1'",
          "protom  &OUT=sprorecon2 @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '10' '10' ' 10' ' 70' ' 50' '1'"}));
  // 2.5 x 3 = 7.5 cells of 10: .75 without a leading zero.
  EXPECT_EQ(tailings_prototype_commands({"0", "0", "0", "2.5", "1", "0.5", "3", "5", "2"})[1],
            "protom  &OUT=sprorecon2 @ROTMOD=0 'N' 'Y' '0' '0' '0' '10' '10' ' 1' ' .75' ' .5' '1'");
}

TEST_F(TailingsRecon, OneModelRunGoldenTranscriptLogAndWorkbook) {
  write("tmod1.dm", "");  // an earlier run's: deleted; tmod2 is not there
  m_recon_tailings_p088();
  EXPECT_TRUE(driver.shown().empty()) << driver.shown().front().text;
  Lines wanted = {
      "protom  &OUT=sprorecon @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '1' '1' ' 10' ' 700' ' 500' '1'",
      "protom  &OUT=sprorecon2 @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '10' '10' ' 10' ' 70' ' 50' '1'",
      "addtri  &WIRETR1=080524_tr &WIREPT1=080524_pt &WIRETR2=080624_tr &WIREPT2=080624_pt &WIRETROU=rec_tr "
      "&WIREPTOU=rec_pt",
      "trifil  &PROTO=sprorecon &MODEL=_tmpfill &WIRETR=rec_tr &WIREPT=rec_pt @MODLTYPE=5 @MAXDIP=0 "
      "@SPLITS=0 "
      "@PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
      "selexy  &IN=_tmpfill &PERIM=foot &OUT=_tmpfill2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
      "extra  &IN=_tmpfill2 &OUT=_total1 @ECHO=0 'USE=1' '' 'GO'",
      // The base surface's triangle file ends in _TR: the same wireframe base_tr/base_pt.
      "trifil  &PROTO=sprorecon2 &MODEL=_tmp1 &WIRETR=base_tr &WIREPT=base_pt @MODLTYPE=3 @MAXDIP=0 "
      "@SPLITS=0 "
      "@PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
      "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'USE=2' '' 'GO'",
      "slimod  &PROTO=sprorecon &IN=_tmp2 &OUT=_tmp3",
      "sortx  &IN=_total1 &OUT=_total1s *KEY1=IJK @BINS=5 @ORDER=1",
      "sortx  &IN=_tmp3 &OUT=_tmp4 *KEY1=IJK @BINS=5 @ORDER=1",
      "addmod  &IN1=_tmp4 &IN2=_total1s &OUT=_tmp5 @TOLERNCE=0.0001",
      "seltri  &IN=_tmp5 &OUT=_tmp6 &WIRETR=base_tr &WIREPT=base_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.0001",
      "copy  &IN=_tmp6 &OUT=_belowdtm1 {USE=1}",
      "selexy  &IN=_belowdtm1 &PERIM=mper &OUT=_belowmper1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
      "seltri  &IN=_total1 &OUT=_tmp &WIRETR=080524_tr &WIREPT=080524_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.0001",
      "sortx  &IN=_tmp &OUT=_tmps *KEY1=IJK @BINS=5 @ORDER=1",
      "sortx  &IN=_belowdtm1 &OUT=_tmps2 *KEY1=IJK @BINS=5 @ORDER=1",
      "addmod  &IN1=_tmps &IN2=_tmps2 &OUT=_tmp7 @TOLERNCE=0.0001",
      "sortx  &IN=_tmp7 &OUT=_tmp7s *KEY1=IJK @BINS=5 @ORDER=1",
      "seltri  &IN=_tmp7s &OUT=_tmpseams &WIRETR=base_tr &WIREPT=base_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
      "@TOLERANC=0.0001",
      "sortx  &IN=_tmpseams &OUT=_minedtm1 *KEY1=IJK @BINS=5 @ORDER=1",
      "selexy  &IN=_minedtm1 &PERIM=mper &OUT=_minemper1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
      "seltri  &IN=_total1 &OUT=_movedtm1 &WIRETR=080524_tr &WIREPT=080524_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
      "@TOLERANC=0.0001",
      "selexy  &IN=_movedtm1 &PERIM=mper &OUT=_movemper1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
  };
  const char* volumes[] = {"total", "movedtm", "movemper", "minedtm", "minemper", "belowdtm", "belowmper"};
  for (const char* v : volumes)
    wanted.push_back(std::string("extra  &IN=_") + v + "1 &OUT=_" + v +
                     "2 @ECHO=0 'VOLW=XINC*YINC*ZINC' '' 'GO'");
  // The wait after the first statistics, the short wait (40 / 100 rounds to 0) after the others.
  for (const char* v : volumes) append(wanted, volume_statistics(v, v == volumes[0] ? "wait 40" : "wait 0"));
  append(wanted, {"wait 40", "delete  &IN=tmod1 @CONFIRM=0", "wait 40",
                  "copy  &IN=tm1 &OUT=_tmp {ZC>-50,ZC<160}", "slimod  &PROTO=sprorecon &IN=_tmp &OUT=_tmpm",
                  "sortx  &IN=_tmpm &OUT=tm1x *KEY1=IJK @BINS=20 @ORDER=1"});
  append(wanted, model_commands("tm1", 1));
  wanted.push_back("wait 40");
  EXPECT_EQ(driver.transcript, wanted);
  EXPECT_EQ(project.read_text("log_recon_tail.txt"),
            "Reconciliation for  0 \r\n" + std::string(100, '_') + "\r\n");
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_EQ(handed_over, (Lines{kWorkbook}));
  EXPECT_TRUE(log->entries().empty());
  EXPECT_FALSE(base::file_exists(kCopy));
  EXPECT_EQ(files_in(kInstall), kInstallationAlone);

  const auto book = recon_testing::read_workbook(kWorkbook, "");
  recon_testing::expect_cells(
      book, {{"active", "recon"},
             {"recon!D4", "tm1"},  // the model as the person named it, not its re-blocked copy tm1x
             {"recon!C14", ""},
             {"recon!D8", "239613"},
             // Models 2 to 4 have a column of their own, headed apart from the volumes' labels.
             {"recon!C9", "Block models 2-4"},
             {"recon!A14", ""},
             {"recon!B14", "Mined (m3)"},
             {"recon!D10", "1000"},
             {"recon!D12", "200"},
             {"recon!D13", "100"},
             {"recon!D14", "600"},
             {"recon!D16", "150"},
             {"recon!D17", "80"},
             {"recon!D18", "500"},
             {"recon!D21", "500"},
             {"recon!D26", "710"},
             {"recon!D27", "710"},
             {"recon!D28", "1.42"},
             {"recon!G26", "2.5"},
             {"recon!E26", "0.12"},
             {"recon!F26", "5.68"},
             {"recon!H26", "1"},
             {"recon!G27", "0.1"},
             {"recon!E27", "0"},
             {"recon!F27", "0.3"},
             {"recon!H27", "0.04"}});
}

TEST_F(TailingsRecon, ModelsOneAndThreeOrNoFirstModel) {
  struct Case {
    const char* title;
    TailingsDefinition names;
    std::map<std::string, std::string> cells;
  };
  const Case cases[] = {
      {"models 1 and 3",
       {"tm1", "", "tm3", "", "gcpg", "mper", "foot", "080524_tr", "080624_tr", "base_TR"},
       {{"recon!D4", "tm1"}, {"recon!C14", ""}, {"recon!C15", "tm3"}, {"recon!D21", "500"}}},
      {"no model 1",
       {"", "tm2", "", "", "gcpg", "mper", "foot", "080524_tr", "080624_tr", "base_TR"},
       {{"recon!D4", ""},
        {"recon!C14", "tm2"},
        {"recon!D8", "239613"},
        {"recon!D10", ""},
        {"recon!D26", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    form().unload();
    write_definition(c.names);
    handed_over.clear();
    driver.transcript.clear();
    output("tmod2.csv", kStatsHeader);
    if (c.names[0].empty()) driver.expect_message("error no 1st block model");
    if (base::file_exists(kWorkbook)) driver.expect_message(kReplaceQuestion, dialogs::vbYes);
    m_recon_tailings_p088();
    for (int k = 1; k <= 4; ++k) {
      const bool given = !c.names[static_cast<std::size_t>(k - 1)].empty();
      const auto it = std::find(driver.transcript.begin(), driver.transcript.end(),
                                "copy  &IN=_tmpm2 &OUT=tmod" + std::to_string(k) + " {USE=1,TON>0.00001}");
      EXPECT_EQ(it != driver.transcript.end(), given) << k;
    }
    recon_testing::expect_cells(recon_testing::read_workbook(kWorkbook, ""), c.cells);
  }
}

// The totals are sums over many cells: their last binary digits are no part of the figure. 10,000 m3 at
// the fixed density 1.42 is 14,200 t, and 45,440 g of gold in them 3.2 g/t.
TEST_F(TailingsRecon, VolumesAndTonnesAreWrittenToTheirPrecision) {
  output("tmod1.csv",
         "NRECORDS,NSAMPLES,NMISVALS,NUMTRACE,MINIMUM,MAXIMUM,MEAN,TOTAL,FIELD,STANDDEV\r\n"
         "7,7,0,0,0,0,0,10000.0000000003,VOL,0\r\n"
         "7,7,0,0,0,0,0,14200.0000000005,TON,0\r\n"
         "7,7,0,0,0,0,0,45440.0000000002,WAU,0\r\n"
         "7,7,0,0,0,0,0,1420,WU,0\r\n"
         "7,7,0,0,0,0,0,20164,WSG,0\r\n"
         "7,7,0,0,2,4,0,0,AU,1\r\n"
         "7,7,0,0,0.1,0.1,0,0,U,0\r\n");
  output("s_total.csv",
         kStatsHeader + "4,4,0,0,0,0,0,20000.0000000004,VOLW\r\n" + "4,4,0,0,50,60,55,220,ZC\r\n");
  m_recon_tailings_p088();
  recon_testing::expect_cells(recon_testing::read_workbook(kWorkbook, ""), {{"recon!D10", "20000"},
                                                                            {"recon!D21", "10000"},
                                                                            {"recon!D26", "14200"},
                                                                            {"recon!D27", "14200"},
                                                                            {"recon!D28", "1.42"},
                                                                            {"recon!G26", "3.2"}});
}

// Surveys that no cell of the prototype reaches (the dam lies below or above the origins form's Start
// block, here Z 300 and 10 m of cells, so to 310): every volume is 0, and the run says why rather than
// leaving a workbook of zeros without a word.
TEST_F(TailingsRecon, AWorkbookOfZerosIsToldWithThePrototypeItWasCountedIn) {
  for (const char* v : {"total", "movedtm", "movemper", "minedtm", "minemper", "belowdtm", "belowmper"})
    output(std::string("s_") + v + ".csv",
           kStatsHeader + stats_line("VOLW", 0) + "4,4,0,0,50,60,55,220,ZC\r\n");
  driver.expect_message(
      "trecon_tail.xlsx: every figure is 0. No cell of the prototype lies between the surveyed surfaces. The "
      "prototype is the Start block of the block-model origins form (Z 300 to 310): set its origin and cells "
      "around the dam and run again.");
  m_recon_tailings_p088();
  EXPECT_EQ(driver.shown().back().style, dialogs::vbExclamation);
  // Where the surveys' points can be read the words say where the dam lies: the base surface's points
  // at Z 95 and 96, the current at 100 and the previous at 104 span Z 95 to 104.
  testing_support::write_numeric_table("base_pt", {"XP", "YP", "ZP"}, {{0, 0, 95}, {10, 0, 96}});
  testing_support::write_numeric_table("080624_pt", {"XP", "YP", "ZP"}, {{0, 0, 100}});
  testing_support::write_numeric_table("080524_pt", {"XP", "YP", "ZP"}, {{0, 0, 104}, {10, 0, 104}});
  form().unload();
  driver.expect_message(kReplaceQuestion, dialogs::vbYes);  // the workbook of the run before is replaced
  driver.expect_message(
      "trecon_tail.xlsx: every figure is 0. No cell of the prototype lies between the surveyed surfaces, "
      "which lie from Z 95 to 104 (base, 080624, 080524). The prototype is the Start block of the "
      "block-model "
      "origins form (Z 300 to 310): set its origin and cells around the dam and run again.");
  m_recon_tailings_p088();
}

// The next run asks before it replaces the workbook of the run before, No the default. No keeps the
// earlier workbook as it was, is told as the person's choice, and writes no file anywhere: neither a
// copy of the run's workbook nor anything in the installation folder.
TEST_F(TailingsRecon, AnEarlierWorkbookIsReplacedOnlyWhenTheUserAgrees) {
  m_recon_tailings_p088();
  ASSERT_TRUE(base::file_exists(kWorkbook));
  const auto project_files = files_in("C:\\proj");
  write_definition({"tm9", "", "", "", "gcpg", "mper", "foot", "080524_tr", "080624_tr", "base_TR"});
  for (const int answer : {dialogs::vbNo, dialogs::vbYes}) {
    SCOPED_TRACE(answer == dialogs::vbYes ? "Yes" : "No");
    form().unload();
    handed_over.clear();
    driver.expect_message(kReplaceQuestion, answer);
    if (answer == dialogs::vbNo)
      driver.expect_message(
          "This run's workbook was not saved: you chose to keep the earlier trecon_tail.xlsx in C:\\proj.");
    m_recon_tailings_p088();
    const auto& question = driver.shown()[driver.shown().size() - (answer == dialogs::vbNo ? 2 : 1)];
    EXPECT_EQ(question.style & 0x300, dialogs::vbDefaultButton2);
    EXPECT_EQ(recon_testing::read_workbook(kWorkbook, "").at("recon!D4"),
              answer == dialogs::vbYes ? "tm9" : "tm1");
    EXPECT_EQ(handed_over, answer == dialogs::vbYes ? Lines{kWorkbook} : Lines{});
    EXPECT_EQ(files_in("C:\\proj"), project_files);
    EXPECT_EQ(files_in(kInstall), kInstallationAlone);
  }
  EXPECT_TRUE(log->entries().empty());
}

// A stopped run leaves no workbook of its own, and its working copy goes; where an earlier run's
// workbook lies in the project, the person is told it is that run's and when it was saved (here set to
// 24 May 2026, 10:30 local time), so that it is not taken for this run's.
TEST_F(TailingsRecon, AFailedStepIsToldLoggedAndWritesNothingMoreIntoTheWorkbook) {
  struct Case {
    const char* title;
    std::function<void(TailingsRecon&)> arrange;
    bool earlier_workbook;
    std::string message;
  };
  const auto no_wau = [](TailingsRecon& t) {
    t.output("tmod1.csv",
             "NRECORDS,NSAMPLES,NMISVALS,NUMTRACE,MINIMUM,MAXIMUM,MEAN,TOTAL,FIELD,STANDDEV\r\n" +
                 model_line("VOL", 0, 0, 500, 0) + model_line("TON", 0, 0, 710, 0));
  };
  const std::string filling =
      "The tailings reconciliation stopped while filling the workbook trecon_tail.xlsx: tmod1.csv holds no "
      "statistics of WAU.";
  const Case cases[] = {
      {"a volume's statistics not written", [](TailingsRecon& t) { t.outputs.erase("s_movedtm.csv"); }, false,
       "The tailings reconciliation stopped while measuring the volume _movedtm2 (s_movedtm.csv): The "
       "statistics of _movedtm2: no s_movedtm.csv was written."},
      {"tmod1.csv without the WAU record", no_wau, false, filling},
      {"the same beside an earlier workbook", no_wau, true,
       filling + " This run saved no workbook: the trecon_tail.xlsx in C:\\proj is an earlier run's, saved "
                 "24/05/2026 "
                 "10:30."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    script_volumes();
    c.arrange(*this);
    log->clear();
    if (c.earlier_workbook) {
      write("trecon_tail.xlsx", "an earlier run's");
      std::tm saved{};
      saved.tm_year = 2026 - 1900, saved.tm_mon = 4, saved.tm_mday = 24, saved.tm_hour = 10,
      saved.tm_min = 30;
      saved.tm_isdst = -1;
      std::filesystem::last_write_time(
          base::resolve(kWorkbook),
          std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&saved))));
    }
    driver.expect_message(c.message);
    m_recon_tailings_p088();
    EXPECT_EQ(logged_numbers(), (std::vector<int>{250}));
    EXPECT_EQ(log->entries()[0].unit_name, "m_recon_tailings_p088.bas");
    EXPECT_TRUE(handed_over.empty());
    EXPECT_FALSE(base::channel_open(5));
    EXPECT_FALSE(base::file_exists(kCopy));
    EXPECT_EQ(files_in(kInstall), kInstallationAlone);
  }
}

// A Start block box its rule refuses is named by its caption before anything is written or sent: a
// count that is no number, and a part of a cell that is a number but no count of cells.
TEST_F(TailingsRecon, AStartBlockBoxItsRuleRefusesStopsTheRunBeforeAnything) {
  for (const char* typed : {"many", "2.5"}) {
    SCOPED_TRACE(typed);
    script_volumes();
    forms::instance<FRM_PROP>().Text1[7].set_text(typed);
    log->clear();
    dm_recorder().clear();
    driver.expect_message(
        "The box \"No cells in X (Start Unrotated)\" of the Select Block Model Origins form must hold a "
        "whole "
        "number from 1 to 100000 (it holds \"" +
        std::string(typed) + "\"). The tailings reconciliation did not run.");
    m_recon_tailings_p088();
    EXPECT_TRUE(dm_recorder().commands().empty());
    EXPECT_TRUE(logged_numbers().empty());
    EXPECT_FALSE(base::file_exists(kCopy));
    EXPECT_FALSE(base::file_exists("C:\\proj\\log_recon_tail.txt"));
  }
}

// The calendar fills the start or the end row of date boxes; the start month is the report's number.
TEST_F(TailingsRecon, TheCalendarFillsADateRowAndTheStartMonthNumbersTheReport) {
  form().Calendar1.select_date({2008, 5, 24});
  form().Option6.set_value(true);
  form().Calendar1.select_date({2008, 6, 4});
  EXPECT_EQ((Lines{form().Text1.text(), form().Text2.text(), form().Text3.text()}),
            (Lines{"08", "05", "24"}));
  EXPECT_EQ((Lines{form().Text4.text(), form().Text5.text(), form().Text6.text()}),
            (Lines{"08", "06", "04"}));
  m_recon_tailings_p088();
  EXPECT_EQ(project.read_text("log_recon_tail.txt").rfind("Reconciliation for  5 \r\n", 0), 0u);
}

TEST_F(TailingsRecon, SettingsFormReadsAndWritesTheTenNames) {
  EXPECT_EQ(form().SSTab1.tab_caption(form().SSTab1.tab()), "Files");
  EXPECT_EQ(form().Text25.text(), "base_TR");
  EXPECT_EQ(form().Text13.text(), "");
  EXPECT_FALSE(form().Text13.enabled());
  EXPECT_FALSE(form().Command8[2].enabled());
  // A name with a comma or a blank inside never reaches the file: it would split or go into the
  // commands as something else.
  form().Text12.set_text("foot,print");
  driver.expect_message(
      "The box \"Mining Foot Print perimeter\" of the Reconciliation Tailings form must hold a file name of "
      "letters, digits and underscores, at most 64 of them (it holds \"foot,print\"). Nothing was saved.");
  form().Command1.click();
  const std::string saved =
      "tm1\r\n\r\n\r\n\r\ngcpg\r\nmper\r\nfoot\r\n080524_tr\r\n080624_tr\r\nbase_TR\r\n";
  EXPECT_EQ(project.read_text("recon_tailings_def.txt"), saved);
  form().Text12.set_text("foot_print");
  form().Command1.click();
  form().unload();
  EXPECT_EQ(form().Text12.text(), "foot_print");
  // A file mended by hand: blanks around a name are dropped; a name the commands could not take is
  // told by file, line and form and its box stays empty, the other names are read and the
  // reconciliation can run.
  write("recon_tailings_def.txt",
        "  m1  \r\n\r\n\r\n\r\ngcpg\r\nmper\r\nfoot print\r\n080524_tr\r\n080624_tr\r\nbase_TR\r\n");
  driver.expect_message(
      "Line 7 of recon_tailings_def.txt could not be read (\"foot print\"): the boxes \"Mining Foot Print "
      "perimeter\" keep their texts.\n"
      "The form \"Reconciliation Tailings\" sets recon_tailings_def.txt: open it, check the values it shows "
      "and "
      "save them.");
  form().unload();
  EXPECT_EQ(form().Text7.text(), "m1");
  EXPECT_EQ(form().Text12.text(), "");
  EXPECT_EQ(form().Text8.text(), "080524_tr");
  EXPECT_EQ(forms::refused_box(form()), nullptr);
  // No file: every box emptied, none shows its design text.
  base::kill("C:\\proj\\recon_tailings_def.txt");
  form().unload();
  EXPECT_EQ(form().Text9.text(), "");
}

TEST_F(TailingsRecon, ApplyHandsOverWithCode26OrOnlySaves) {
  driver.answer_open_file("C:\\proj\\m9.dm");
  form().Command8[1].click();
  g_current_file = "stale";
  driver.answer_open_file(std::nullopt);
  form().Command8[15].click();
  EXPECT_EQ(form().Text7.text(), "m9");
  EXPECT_EQ(form().Text25.text(), "base_TR");
  g_op_code = 0;
  form().Check1.set_value(forms::vbUnchecked);
  form().show();
  form().Command2.click();
  EXPECT_FALSE(form().visible());
  EXPECT_EQ(g_op_code, 0);
  EXPECT_EQ(project.read_text("recon_tailings_def.txt").substr(0, 4), "m9\r\n");
  form().Check1.set_value(forms::vbChecked);
  form().Command2.click();
  EXPECT_EQ(g_op_code, 26);
  EXPECT_TRUE(forms::instance<FRM_PROP>().visible());
  EXPECT_TRUE(shell::step_registered("m_recon_tailings_p088"));
  EXPECT_TRUE(shell::step_registered("frm_recon_tail"));
}

}  // namespace
