// The ore-block form: the block's figures from the package's totals, its material type, the checks
// and command of "Save String", the steps of "Model" and the workbook of "Report"; and a block
// measured, saved, exported and reported end to end through the stand-in engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "fixture.h"
#include "patterndesign/ore_block_report.h"
#include "patterndesign/ore_block_saving.h"
#include "patterndesign/ore_block_statistics.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pd.h"
#include "platform/desktop.h"
#include "platform/excel.h"
#include "sitesuite/menu_import/ore_block_table.h"

namespace {

using Commands = std::vector<std::string>;

// _tstats.csv as the package writes it: a header, then TOTAL,FIELD lines.
std::string totals_extract(const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string text = "TOTAL,FIELD\r\n";
  for (const auto& [total, field] : lines) text += total + "," + field + "\r\n";
  return text;
}

// The block of the examples: VOL 500 and its W-totals.
const std::vector<std::pair<std::string, std::string>> kBlock{
    {"500", "VOL"},  {"1325", "TON"},  {"450", "WAU"},     {"100", "WCU"},    {"500", "WS"},
    {"1325", "WSG"}, {"4000", "WNSR"}, {"2000", "WFETOT"}, {"2250", "WMCODE"}};

TEST(OreBlockFigures, MeansAreWeightedByVolumeAndRoundedDown) {
  const auto read = read_ore_block_totals(totals_extract(kBlock));
  ASSERT_TRUE(read.totals) << read.refusal;
  const auto v = ore_block_values(*read.totals);
  // AUTOT 450/500 = 0.9, CUTOT 100/500 = 0.2, STOT 500/500 = 1, SG 1325/500 = 2.65, NSR 4000/500 = 8,
  // FETOT 2000/500 = 4, MCODE 2250/500 = 4.5: M = 4 and 4 < NSR 8 < 8.32 give "WP".
  EXPECT_EQ(v.volume_text, "500");
  EXPECT_EQ(v.density_text, "2.65");
  EXPECT_EQ(v.tonnes_text, "1325");
  EXPECT_EQ(v.autot_text, "0.9");
  EXPECT_EQ(v.cutot_text, "0.2");
  EXPECT_EQ(v.stot_text, "1");
  EXPECT_EQ(v.nsr_text, "8");
  EXPECT_EQ(v.fetot_text, "4");
  EXPECT_EQ(v.mcode_text, " 4.5");
  EXPECT_EQ(v.material_type, "WP");
  EXPECT_TRUE(v.has_cells);
}

TEST(OreBlockFigures, RoundingDownKeepsTheDigitsShownAndUsesTheUnroundedMeanForTheType) {
  struct Case {
    const char* what;
    OreBlockTotals totals;
    std::string autot, density, type;
  };
  const std::vector<Case> cases{
      // 900.4 / 1000 = 0.9004: shown 0.9, and at or above 0.9 with M 3 (3000/1000): "OHL".
      {"AUTOT 0.9004", {.vol = 1000, .wau = 900.4, .wsg = 2650, .wmcode = 3000}, "0.9", "2.65", "OHL"},
      // 2678 / 1000 = 2.678 is shown 2.67, not 2.68.
      {"SG 2.678", {.vol = 1000, .wau = 100, .wsg = 2678, .wmcode = 3000}, "0.1", "2.67", "WOX"},
      // 145 / 500 = 0.29, held just below 0.29 in binary: still 0.29.
      {"WAU 145", {.vol = 500, .wau = 145, .wsg = 1325, .wmcode = 1500}, "0.29", "2.65", "WOX"},
      // Negative grades round towards minus infinity: -1 / 3 = -0.333... -> -0.34.
      {"AUTOT -1/3", {.vol = 3, .wau = -1, .wsg = 3, .wmcode = 0}, "-0.34", "1", "WOX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto v = ore_block_values(c.totals);
    EXPECT_EQ(v.autot_text, c.autot);
    EXPECT_EQ(v.density_text, c.density);
    EXPECT_EQ(v.material_type, c.type);
  }
}

TEST(OreBlockFigures, MaterialTypeTable) {
  struct Case {
    double mcode, nsr, autot;
    const char* type;
  };
  const std::vector<Case> cases{
      // M 4 (4.6 rounds down to 4): by NSR, whatever AUTOT.
      {4.6, 9, 0.1, "OM"},
      {4.6, 6, 2, "WP"},
      {4.6, 4, 2, "W"},
      {4.6, 3, 2, "W"},
      // A limit joins the band above it: NSR 8.32 is "OM".
      {4.0, 8.32, 0, "OM"},
      // M 3 (3.99 rounds down): by AUTOT.
      {3.99, 20, 0.95, "OHL"},
      {3.99, 20, 0.7, "OLL"},
      {3.99, 20, 0.2, "WOX"},
      {3.99, 0, 0.9, "OHL"},
      {3.99, 0, 0.5, "OLL"},
      // A mean MCODE of exactly 5 is M 5: by AUTOT.
      {5.0, 9, 0.95, "OHL"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ore_material_type(c.mcode, c.nsr, c.autot), c.type)
        << c.mcode << " " << c.nsr << " " << c.autot;
}

TEST(OreBlockFigures, ABlockWithoutCellsFormsNoMean) {
  auto zero = kBlock;
  zero[0].first = "0";
  const auto read = read_ore_block_totals(totals_extract(zero));
  ASSERT_TRUE(read.totals);
  const auto v = ore_block_values(*read.totals);
  EXPECT_FALSE(v.has_cells);
  for (const auto& text : {v.volume_text, v.density_text, v.autot_text, v.nsr_text, v.fetot_text})
    EXPECT_EQ(text, "0");
  EXPECT_EQ(v.tonnes_text, "1325") << "the total tonnes as the package gave them";
  EXPECT_EQ(v.mcode_text, " 0");
  EXPECT_EQ(v.material_type, "WOX");

  // No cell at all (a bench the model does not reach): the package's totals are absent, and the
  // boxes show 0, not -1E+30.
  auto none = kBlock;
  for (auto& line : none) line.first = "-1E+30";
  const auto empty = ore_block_values(*read_ore_block_totals(totals_extract(none)).totals);
  EXPECT_FALSE(empty.has_cells);
  for (const auto& text : {empty.volume_text, empty.tonnes_text, empty.density_text, empty.autot_text})
    EXPECT_EQ(text, "0");
}

TEST(OreBlockFigures, ExtractsThatCannotBeReportedAreRefused) {
  auto without_wau = kBlock;
  without_wau.erase(without_wau.begin() + 2);
  EXPECT_EQ(read_ore_block_totals(totals_extract(without_wau)).refusal, "The block's statistics lack WAU.");
  auto eleven = kBlock;
  eleven.push_back({"1", "X"});
  eleven.push_back({"2", "Y"});
  EXPECT_EQ(read_ore_block_totals(totals_extract(eleven)).refusal,
            "The block's statistics have more than 10 lines.");
  auto lower_case = kBlock;
  lower_case[0].second = "vol";
  EXPECT_EQ(read_ore_block_totals(totals_extract(lower_case)).refusal, "The block's statistics lack VOL.");
  auto twice = kBlock;
  twice.push_back({"1000", "VOL"});  // the later line stands
  EXPECT_EQ(read_ore_block_totals(totals_extract(twice)).totals->vol, 1000);
  // The Area box shows m2 to the hundredth, rounded down, as the other boxes show their figures (the
  // density and grades to the hundredth): 148.238661... m2 is 148.23; .29 held as .28999... keeps .29.
  const std::pair<double, const char*> areas[] = {
      {150.5, "150.5"}, {148.238661382651, "148.23"}, {100, "100"}, {0.29, "0.29"}};
  for (const auto& [area, shown] : areas) EXPECT_EQ(area_text(area), shown) << area;
}

OreBlockBoxes typed_block() {
  return {"3890", "A1", "P7", "WP", " 150.5", "500", "2.65", "1325", "0.9", "0.2", "1"};
}

TEST(OreBlockSaving, TheCommandCarriesTheBoxesAsTheyStand) {
  EXPECT_EQ(ore_block_save_command(typed_block(), 3),
            "extra  &IN=_tmpstr &OUT=_tmp1 @ECHO=0 'BENCH=3890' 'ID;A4=\"A1\"' 'PROJECT;A4=\"P7\"' "
            "'MTYPE;A4=\"WP\"' 'AREA= 150.5' 'VOL=500' 'SG=2.65' 'TON=1325' 'AUTOT=0.9' 'CUTOT=0.2' 'STOT=1' "
            "'PVALUE=3' '' 'GO'");
}

class OreBlockForm : public pattern_testing::DesignFormTest {
 protected:
  OreBlockForm() {
    g_project_area = "3890";
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  ~OreBlockForm() override { desktop::set_document_opener(nullptr); }
  qy_oreblk1& form() { return forms::instance<qy_oreblk1>(); }
  // The package's answers to "Model": the picked string, its area and the totals.
  void model_answers(const std::string& totals) {
    recorder.write_file_on("write-single-string &_tmpstr", "_tmpstr.dm", "");
    recorder.write_file_on("'_tmpstr.csv'", "_tmpstr.csv", "150.5\r\n");
    recorder.write_file_on("'_tstats.csv'", "_tstats.csv", totals);
  }
  std::vector<std::string> opened;
};

const Commands kModelCommands{
    "write-single-string &_tmpstr",
    "write-all-strings &_tmpper ''",
    "erase-all 'yes'",
    "proper  &PERIMIN=_tmpstr &PERIMOUT=_tmpstr1 @MODE=0 @AREA=1 @CLOSE=1 @CLOCKWSE=1 @VPLANE=1 @TOL=0 "
    "@REDUCE=0 @EXTEND=0 @CROSS=0 @ECHO=0",
    "output  &IN=_tmpstr1 *F1=AREA @CSV=1 @NODD=1 @ECHO=0 '_tmpstr.csv'",
    "selexy  &IN=gc_combined_s &PERIM=_tmpstr &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>3890,ZC<3899}",
    "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'VOL=XINC*YINC*ZINC' 'TON=VOL*SG' 'WNSR=NSR*VOL' 'WAU=AUTOT*VOL' "
    "'WCU=CUTOT*VOL' 'WS=STOT*VOL' 'WSG=SG*VOL' 'WFETOT=FETOT*VOL' 'WMCODE=MCODE*VOL' '' 'GO'",
    "stats  &IN=_tmp2 &OUT=_tstats *F1=VOL *F2=TON *F3=WAU *F4=WCU *F5=WS *F6=WSG *F7=WNSR *F8=WFETOT "
    "*F9=WMCODE",
    "stats  &IN=_tmp2 &OUT=_tstats2 *F1=VOL *F2=TON *F3=AUTOT *F4=CUTOT *F5=STOT *F6=SG *F7=NSR *F8=FETOT "
    "*F9=MCODE",
    "output  &IN=_tstats *F1=TOTAL *F2=FIELD @CSV=1 @NODD=0 @ECHO=0 '_tstats.csv'",
    "get-all-strings &_tmpper''"};

TEST_F(OreBlockForm, ModelMeasuresThePickedBlockAndOffersToSaveIt) {
  form().show();
  EXPECT_EQ(form().Text1.text(), "3890");
  // Nothing in the other boxes that could be read as a block's id or figures.
  for (const forms::TextBox* box :
       {&form().Text2, &form().Text3, &form().Text4, &form().Text5, &form().Text11})
    EXPECT_EQ(box->text(), "") << box->name();
  EXPECT_FALSE(form().Command4.enabled());
  model_answers(totals_extract(kBlock));
  driver.click(form().Command2);
  EXPECT_EQ(recorder.commands(), kModelCommands);
  EXPECT_EQ(form().Text4.text(), "150.5");
  EXPECT_EQ(form().Text5.text(), "500");
  EXPECT_EQ(form().Text6.text(), "2.65");
  EXPECT_EQ(form().Text11.text(), "WP");
  EXPECT_EQ(form().Label16.caption(), " 4.5");
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(form().Command4.enabled());
  EXPECT_TRUE(logged().empty());
}

TEST_F(OreBlockForm, AMissingStatisticShowsNothingAndOffersNoSave) {
  form().show();
  auto without_wau = kBlock;
  without_wau.erase(without_wau.begin() + 2);
  model_answers(totals_extract(without_wau));
  driver.expect_message("The block's statistics lack WAU. Nothing is shown.");
  driver.click(form().Command2);
  EXPECT_EQ(form().Text8.text(), "") << "no made-up AUTOT";
  EXPECT_EQ(recorder.commands().back(), "get-all-strings &_tmpper''") << "the window's strings come back";
  EXPECT_TRUE(form().visible());
  EXPECT_FALSE(form().Command4.enabled());
}

TEST_F(OreBlockForm, ABlockWithoutCellsSaysSo) {
  form().show();
  auto empty = kBlock;
  for (auto& line : empty) line.first = "0";
  model_answers(totals_extract(empty));
  driver.expect_message("No cell of gc_combined_s lies inside the block between 3890 and 3899.");
  driver.click(form().Command2);
  EXPECT_EQ(form().Text5.text(), "0");
  EXPECT_EQ(form().Text11.text(), "WOX");
  EXPECT_FALSE(form().Command4.enabled());
}

TEST_F(OreBlockForm, AFailedModelBringsBackTheStringsAndTheFormAndSaysWhy) {
  form().show();
  model_answers(totals_extract(kBlock));
  recorder.raise_on("selexy", "file gc_combined_s does not exist");
  driver.expect_message(
      "The block could not be measured: gc_combined_s is missing. Grade Control Process, step 15) Combine "
      "Reef Models makes it.");
  driver.click(form().Command2);
  EXPECT_EQ(logged(), (std::vector<std::string>{"352|"}));
  EXPECT_EQ(recorder.commands().back(), "get-all-strings &_tmpper''");
  EXPECT_TRUE(form().visible());
}

TEST_F(OreBlockForm, NoPickedStringLeavesTheWindowAlone) {
  form().show();
  driver.expect_message("No ore-block string was picked in the design window.");
  driver.click(form().Command2);
  EXPECT_EQ(recorder.commands(), (Commands{"write-single-string &_tmpstr"}));
  EXPECT_TRUE(form().visible());
}

TEST_F(OreBlockForm, ABenchThatIsNotANumberIsRefused) {
  form().show();
  form().Text1.set_text("3890}");
  driver.expect_message(
      "The box \"Bench\" of the Ore Block ID form must hold a number from -10000 to 10000 (it holds "
      "\"3890}\"). The block was not measured.");
  driver.click(form().Command2);
  EXPECT_TRUE(recorder.commands().empty());
}

// The boxes go into the save command: a text that is not what its box accepts is named, and nothing
// is sent.
TEST_F(OreBlockForm, SaveStringRefusesWhatItsCommandCannotCarryAndSendsNothing) {
  form().show();
  model_answers(totals_extract(kBlock));
  driver.click(form().Command2);
  form().Text2.set_text("A1");
  form().Text3.set_text("P7");
  struct Case {
    forms::TextBox* box;
    const char* text;
    const char* refused;  // the box's caption and what it must hold
  };
  const Case cases[] = {
      {&form().Text2, "A\"1", "\"Id\" of the Ore Block ID form must hold 1 to 4 letters or digits"},
      {&form().Text2, "ABCDE", "\"Id\" of the Ore Block ID form must hold 1 to 4 letters or digits"},
      {&form().Text3, "", "\"Project No\" of the Ore Block ID form must hold 1 to 4 letters or digits"},
      {&form().Text11, "XX",
       "\"MType\" of the Ore Block ID form must hold one of W, OM, WP, OHL, OLL and WOX"},
      {&form().Text5, "Text5",
       "\"Volume\" of the Ore Block ID form must hold a number from 0 to 1000000000000"},
      {&form().Text4, "150' 'X=1",
       "\"Area\" of the Ore Block ID form must hold a number from 0 to 1000000000000"},
      {&form().Text1, "", "\"Bench\" of the Ore Block ID form must hold a number from -10000 to 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string before = c.box->text();
    c.box->set_text(c.text);
    recorder.clear();
    driver.expect_message(std::string("The box ") + c.refused + " (it holds \"" + c.text +
                          "\"). The block was not saved.");
    driver.click(form().Command4);
    EXPECT_TRUE(recorder.commands().empty());
    c.box->set_text(before);
  }
}

TEST_F(OreBlockForm, SaveStringAppendsTheBlockOrStartsTheFile) {
  form().show();
  model_answers(totals_extract(kBlock));
  driver.click(form().Command2);
  form().Text2.set_text("A1");
  form().Text3.set_text("P7");
  // The string's number follows the highest the file holds: none yet, 1; beside strings 1 and 4, 5.
  const auto extra = [](const char* pvalue) {
    return std::string(
               "extra  &IN=_tmpstr &OUT=_tmp1 @ECHO=0 'BENCH=3890' 'ID;A4=\"A1\"' 'PROJECT;A4=\"P7\"' "
               "'MTYPE;A4=\"WP\"' 'AREA=150.5' 'VOL=500' 'SG=2.65' 'TON=1325' 'AUTOT=0.9' 'CUTOT=0.2' "
               "'STOT=1' 'PVALUE=") +
           pvalue + "' '' 'GO'";
  };
  recorder.clear();
  recorder.write_outputs("oreblk_per");
  driver.expect_message("Complete");
  driver.click(form().Command4);
  EXPECT_EQ(recorder.commands(), (Commands{"delete  &IN=_tmpstr @CONFIRM=0", "write-single-string &_tmpstr",
                                           extra("1"), "copy  &IN=_tmp1 &OUT=oreblk_per"}));
  pattern_testing::write_dm("oreblk_per", {"PVALUE", "BENCH", "ID: 4"},
                            {{"1", "3890", "B2"}, {"4", "3895", "A1"}, {"4", "3895", "A1"}});
  recorder.clear();
  driver.expect_message("Complete");
  driver.click(form().Command4);
  // The first save's _tmpstr went as the second began: there is none to delete.
  EXPECT_EQ(recorder.commands(),
            (Commands{"write-single-string &_tmpstr", extra("5"),
                      "append  &IN1=_tmp1 &IN2=oreblk_per &OUT=_t3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                      "copy  &IN=_t3 &OUT=oreblk_per"}));
}

// The report's workbook, as handed to the desktop.
class OreBlockReport : public OreBlockForm {
 protected:
  OreBlockReport() {
    form().show();
    form().Text4.set_text(" 150.5");
    form().Text3.set_text("0042");
    form().Text11.set_text("WP");
    const std::vector<std::pair<forms::TextBox*, const char*>> values{
        {&form().Text5, "500"}, {&form().Text6, "2.65"}, {&form().Text7, "1325"}, {&form().Text8, "0.9"},
        {&form().Text9, "0.2"}, {&form().Text10, "1"},   {&form().Text13, "4"},   {&form().Text12, "8"}};
    for (const auto& [box, text] : values) box->set_text(text);
  }
  void report(const std::string& statistics) {
    recorder.write_file_on("'_tstats2.csv'", "_tstats2.csv",
                           "FIELD,NRECORDS,NSAMPLES,NMISVALS,MINIMUM,MAXIMUM\r\n" + statistics);
    driver.click(form().Command6);
    ASSERT_EQ(opened, (std::vector<std::string>{"C:\\proj\\Book1.xlsx"}));
    book = office::Workbook::read("C:\\proj\\Book1.xlsx");
  }
  std::string text(int row, int col) {
    const auto* cell = book->sheets()[0]->find(row, col);
    if (!cell) return "";
    if (const auto* s = std::get_if<std::string>(&cell->value)) return *s;
    if (const auto* d = std::get_if<double>(&cell->value)) return base::number_text(*d);  // ".9"
    return "";
  }
  std::vector<std::string> row(int r) {
    std::vector<std::string> out;
    for (int c = 2; c <= 8; ++c) out.push_back(text(r, c));
    return out;
  }
  std::optional<office::Workbook> book;
};

const char* kNineLines =
    "VOL,4,4,0,250,250\r\n"
    "TON,4,4,0,650,675\r\n"
    "AUTOT,4,4,0,.4,1\r\n"
    "CUTOT,4,4,0,.1,.4\r\n"
    "STOT,4,4,0,1,2\r\n"
    "SG,4,4,0,2.6,2.7\r\n"
    "NSR,4,4,0,4,10\r\n"
    "FETOT,4,4,0,3,5\r\n"
    "MCODE,4,4,0,4,5\r\n";

TEST_F(OreBlockReport, NineStatisticsFillEveryRowButMcode) {
  report(kNineLines);
  EXPECT_EQ(recorder.commands(),
            (Commands{"output  &IN=_tmpstr *F1=XP *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmpstrp.csv'",
                      "output  &IN=_tstats2 *F1=FIELD *F2=NRECORDS *F3=NSAMPLES *F4=NMISVALS *F5=MINIMUM "
                      "*F6=MAXIMUM @CSV=1 @NODD=0 @ECHO=0 '_tstats2.csv'",
                      "output  &IN=_tmp2 *F1=AUTOT *F2=CUTOT *F3=NSR @CSV=1 @NODD=0 @ECHO=0 '_tmod.csv'"}));
  EXPECT_EQ(text(2, 2), "Bench");
  EXPECT_EQ(text(2, 3), "3890");
  EXPECT_EQ(text(2, 4), "Project");
  EXPECT_EQ(text(2, 5), "0042") << "the project number is a text field: its zeros stay";
  EXPECT_EQ(text(3, 3), "150.5") << "a text that reads as a number is stored as the number";
  EXPECT_EQ(text(4, 3), "WP");
  EXPECT_EQ(row(5), (std::vector<std::string>{"Parameter", "ToT/Av", "Num of Records", "Num of Samples",
                                              "Missing Samples", "Minimum", "Maximum"}));
  EXPECT_EQ(row(6), (std::vector<std::string>{"VOLUME", "500", "4", "4", "0", "250", "250"}));
  EXPECT_EQ(row(7), (std::vector<std::string>{"DENSITY", "2.65", "4", "4", "0", "2.6", "2.7"}));
  EXPECT_EQ(row(8), (std::vector<std::string>{"TONNES", "1325", "4", "4", "0", "650", "675"}));
  EXPECT_EQ(row(9), (std::vector<std::string>{"AUTOT", ".9", "4", "4", "0", ".4", "1"}));
  EXPECT_EQ(row(13), (std::vector<std::string>{"NSR", "8", "4", "4", "0", "4", "10"}));
  EXPECT_EQ(text(14, 2), "") << "MCODE is not reported";
  EXPECT_TRUE(logged().empty());
}

TEST_F(OreBlockReport, FieldsNotFoundKeepTheirStartingLabelsAndEmptyCells) {
  // No VOL line, "vol" in lower case, and TON twice: the later line stands.
  report("vol,4,4,0,1,1\r\nTON,1,1,1,1,1\r\nTON,4,4,0,650,675\r\n");
  EXPECT_EQ(row(6), (std::vector<std::string>{"Volume", "", "", "", "", "", ""}));
  EXPECT_EQ(row(7), (std::vector<std::string>{"Density", "", "", "", "", "", ""}));
  EXPECT_EQ(row(8), (std::vector<std::string>{"TONNES", "1325", "4", "4", "0", "650", "675"}));
}

TEST_F(OreBlockReport, AHeaderOnlyGivesTheFixedCellsAndTheFormats) {
  report("");
  EXPECT_EQ(text(6, 2), "Volume");
  EXPECT_EQ(text(13, 2), "NSR");
  EXPECT_EQ(text(6, 3), "");
  const auto& sheet = *book->sheets()[0];
  const auto& header = sheet.find(5, 2)->format;
  EXPECT_TRUE(header.bold);
  EXPECT_TRUE(header.wrap);
  EXPECT_EQ(header.horizontal, office::xl::kCenter);
  EXPECT_EQ(header.vertical, office::xl::kCenter);
  EXPECT_EQ(header.pattern, office::xl::kSolid);
  // White darkened by about 15 %: 255 x 0.85 = 216.75, a light grey.
  ASSERT_TRUE(header.fill_color);
  EXPECT_NEAR(static_cast<double>(*header.fill_color & 0xFF), 216.75, 1.0);
  EXPECT_EQ(header.bottom.line_style, office::xl::kContinuous) << "a line under the header row";
  const auto& inside = sheet.find(9, 5)->format;
  EXPECT_EQ(inside.number_format, "0");
  EXPECT_EQ(inside.left.line_style, office::xl::kContinuous) << "lines between the columns";
  EXPECT_EQ(inside.top.line_style, office::xl::kNone) << "no line between data rows";
  EXPECT_EQ(sheet.find(9, 7)->format.number_format, "0.00");
  EXPECT_EQ(sheet.find(13, 8)->format.bottom.line_style, office::xl::kContinuous) << "the table boxed";
  // The file keeps widths in its own units, read back within a few hundredths of a character.
  EXPECT_NEAR(sheet.column_widths.at(4), 8.33, 0.05);
  EXPECT_NEAR(sheet.column_widths.at(8), 9.67, 0.05);
}

TEST_F(OreBlockReport, AStaleExtractIsNeverReported) {
  drives.write("C:\\proj\\_tstats2.csv", "FIELD,NRECORDS\r\nVOL,99,99,0,1,1\r\n");  // from an earlier block
  // The working file is not named to the person: what it means is.
  driver.expect_message(
      "The ore-block report could not be made: the block's statistics: the package wrote nothing back");
  driver.click(form().Command6);
  EXPECT_TRUE(opened.empty()) << "no workbook";
  EXPECT_EQ(logged(), (std::vector<std::string>{"999|"}));
}

TEST_F(OreBlockReport, ElevenStatisticsLinesMakeNoWorkbook) {
  std::string eleven = kNineLines;
  eleven += "X,1,1,0,1,1\r\nY,1,1,0,1,1\r\n";
  recorder.write_file_on("'_tstats2.csv'", "_tstats2.csv", "FIELD,NRECORDS\r\n" + eleven);
  driver.expect_message(
      "The ore-block report could not be made: The block's statistics have more than ten lines.");
  driver.click(form().Command6);
  EXPECT_TRUE(opened.empty());
}

TEST_F(OreBlockForm, FileIsUnderConstructionAndExitGoesBackToTheSuite) {
  form().show();
  driver.expect_message("Under Construction");
  driver.click(form().Command1);
  driver.click(form().Command3);
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(testing_support::main_window().visible()) << "no suite form in this build: the main window";
}

// A block of bench 3890 measured, saved, exported and reported through the stand-in engine.
class OreBlockEndToEnd : public OreBlockForm {
 protected:
  OreBlockEndToEnd() {
    platform::use_standin();
    pattern_testing::write_bench_surroundings("-50", "50", "3895");
    // Cells of 5 x 5 x 10 m: four inside the block at ZC 3895, one beside it, one above the bench
    // band and one centred exactly on the bench level.
    pattern_testing::write_dm(
        "gc_combined_s",
        {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "SG", "NSR", "AUTOT", "CUTOT", "STOT", "FETOT", "MCODE"},
        {{"2.5", "2.5", "3895", "5", "5", "10", "2.6", "10", "1.0", "0.1", "1", "3", "4"},
         {"7.5", "2.5", "3895", "5", "5", "10", "2.6", "8", "0.8", "0.2", "1", "3", "4"},
         {"2.5", "7.5", "3895", "5", "5", "10", "2.7", "6", "0.6", "0.3", "2", "5", "4"},
         {"7.5", "7.5", "3895", "5", "5", "10", "2.7", "4", "0.4", "0.4", "2", "5", "5"},
         {"12.5", "2.5", "3895", "5", "5", "10", "9", "99", "9", "9", "9", "9", "9"},
         {"2.5", "2.5", "3905", "5", "5", "10", "9", "99", "9", "9", "9", "9", "9"},
         {"7.5", "7.5", "3890", "5", "5", "10", "9", "99", "9", "9", "9", "9", "9"}});
    // The block's outline as drawn in the design window: the square 0..10 by 0..10.
    pattern_testing::write_dm("drawn", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                              {{"1", "1", "0", "0", "3890", "3"},
                               {"1", "2", "10", "0", "3890", "3"},
                               {"1", "3", "10", "10", "3890", "3"},
                               {"1", "4", "0", "10", "3890", "3"}});
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("unload-all-data");
  }
  void pick() { drives.write("C:\\proj\\dminteractive.txt", "pick COLOUR=3\r\n"); }
};

// gc_combined_s as the grade-control chain's 15) Combine Reef Models writes it, before its 17) adds the
// NSR: "Model" names the step that adds it, and touches neither the design window nor the form's boxes.
TEST_F(OreBlockEndToEnd, AModelWithoutNsrIsToldWithTheStepThatAddsIt) {
  pattern_testing::write_dm(
      "gc_combined_s",
      {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "SG", "AUTOT", "CUTOT", "STOT", "FETOT", "MCODE"},
      {{"2.5", "2.5", "3895", "5", "5", "10", "2.6", "1.0", "0.1", "1", "3", "4"}});
  form().show();
  pick();
  driver.expect_message(
      "gc_combined_s carries no NSR, which the block's NSR is measured from: \"17) Calculate NSR for "
      "combined "
      "model\" of the Grade Control Process adds it where gc_combined_s carries AUTOT, CUTOT and LITH (CUTOT "
      "and AUTOT chosen among the estimation variables of the chain), as does \"Calculate NSR Grade Model\" "
      "on gc_combined_s. The block was not measured.");
  driver.click(form().Command2);
  EXPECT_TRUE(logged().empty());
  EXPECT_EQ(form().Text5.text(), "");
  EXPECT_FALSE(form().Command4.enabled());
  EXPECT_TRUE(form().visible());
}

// "Export Table" before any ore block was saved: no table is written, and the person is told which
// form makes the ore blocks.
TEST_F(OreBlockEndToEnd, TheExportBeforeAnyOreBlockNamesTheFormThatMakesThem) {
  driver.expect_message(
      "Export Table did not finish:\noreblk_per is missing. \"Save String\" of the Ore Block ID form (\"Ore "
      "Perimeters Options\" on \"2) Ore Perimeters\") makes it.\noreblk_per.csv was not written");
  export_ore_block_table();
  EXPECT_FALSE(base::file_exists("C:\\proj\\oreblk_per.csv"));
}

// One block saved, saved again with a typed tonnage, and a second block beside it: oreblk_per keeps
// each block once, as one string of its own number, and "Export Table" lists each once.
TEST_F(OreBlockEndToEnd, ABlockSavedAgainIsAskedAboutAndReplacedWholeAndEachStringKeepsItsNumber) {
  // A second outline, the square 0..5 by 0..5: the one cell at (2.5, 2.5), 250 m3 of SG 2.6 = 650 t.
  pattern_testing::write_dm("drawn2", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                            {{"2", "1", "0", "0", "3890", "4"},
                             {"2", "2", "5", "0", "3890", "4"},
                             {"2", "3", "5", "5", "3890", "4"},
                             {"2", "4", "0", "5", "3890", "4"}});
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("get-all-strings &drawn ''");
  dm->ParseCommand("get-all-strings &drawn2 ''");
  auto& f = form();
  f.show();
  const auto measure = [&](const char* colour) {
    drives.write("C:\\proj\\dminteractive.txt", std::string("pick COLOUR=") + colour + "\r\n");
    driver.click(f.Command2);
  };
  const auto save = [&](const char* colour) {
    drives.write("C:\\proj\\dminteractive.txt", std::string("pick COLOUR=") + colour + "\r\n");
    driver.click(f.Command4);
  };
  struct Record {
    double pvalue;
    std::string id;
    double ton;
  };
  const auto saved = [] {
    const auto table = platform::dm::read_table_file(base::resolve("C:\\proj\\oreblk_per.dm"));
    std::vector<Record> records;
    for (std::size_t r = 0; r < table.rows(); ++r)
      records.push_back({table.number(static_cast<std::size_t>(table.find("PVALUE")), r),
                         std::string(table.text(static_cast<std::size_t>(table.find("ID")), r)),
                         table.number(static_cast<std::size_t>(table.find("TON")), r)});
    return records;
  };
  const auto block = [](double pvalue, const char* id, double ton) {
    return std::vector<Record>(4, Record{pvalue, id, ton});
  };
  const auto same = [](const std::vector<Record>& a, const std::vector<Record>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].pvalue != b[i].pvalue || a[i].id != b[i].id || a[i].ton != b[i].ton) return false;
    return true;
  };

  // The block of four cells, 2650 t (see the test below), saved: one string of 4 points, PVALUE 1.
  measure("3");
  ASSERT_EQ(f.Text7.text(), "2650");
  f.Text2.set_text("A1");
  f.Text3.set_text("P7");
  driver.expect_message("Complete");
  save("3");
  EXPECT_TRUE(same(saved(), block(1, "A1", 2650)));

  // 9999 t typed for cells of 2650 t: asked, No the default; No writes nothing and picks nothing.
  f.Text7.set_text("9999");
  const char* too_much =
      "The Tonnes box holds 9999 t, more than the 2650 t that the 4 cells of gc_combined_s inside the block "
      "hold. Save the block with 9999 t?";
  driver.expect_message(too_much, dialogs::vbNo);
  save("3");
  EXPECT_TRUE(same(saved(), block(1, "A1", 2650)));
  EXPECT_EQ(driver.shown().back().style & 0x300, dialogs::vbDefaultButton2);

  // Yes to the tonnage, then the block already saved: No keeps the first save as it was.
  const char* replace = "Bench 3890 already holds ore block A1 in oreblk_per. Replace it with this block?";
  driver.expect_message(too_much, dialogs::vbYes);
  driver.expect_message(replace, dialogs::vbNo);
  save("3");
  EXPECT_TRUE(same(saved(), block(1, "A1", 2650)));
  EXPECT_EQ(driver.shown().back().style & 0x300, dialogs::vbDefaultButton2);

  // Yes to both: the block's string is replaced whole, still 4 points, now of 9999 t.
  driver.expect_message(too_much, dialogs::vbYes);
  driver.expect_message(replace, dialogs::vbYes);
  driver.expect_message("Complete");
  save("3");
  EXPECT_TRUE(same(saved(), block(1, "A1", 9999)));

  // A second block, B2, of its one cell: 650 t, string 2, put first.
  measure("4");
  ASSERT_EQ(f.Text7.text(), "650");
  f.Text2.set_text("B2");
  driver.expect_message("Complete");
  save("4");
  auto both = block(2, "B2", 650);
  for (const auto& r : block(1, "A1", 9999)) both.push_back(r);
  EXPECT_TRUE(same(saved(), both));

  // A1 saved once more (Yes), beside B2: B2 stays, A1 takes string 3 and comes first.
  measure("3");
  f.Text2.set_text("A1");
  driver.expect_message(replace, dialogs::vbYes);
  driver.expect_message("Complete");
  save("3");
  auto again = block(3, "A1", 2650);
  for (const auto& r : block(2, "B2", 650)) again.push_back(r);
  EXPECT_TRUE(same(saved(), again));

  driver.expect_message("Complete");
  export_ore_block_table();
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\oreblk_per.csv");
  ASSERT_EQ(lines.size(), 3u) << "the field names and each block once";
  EXPECT_EQ(base::read_items(lines[1])[2], "A1");
  EXPECT_EQ(base::parse_number(base::read_items(lines[1])[6]), 2650);
  EXPECT_EQ(base::read_items(lines[2])[2], "B2");
  EXPECT_EQ(base::parse_number(base::read_items(lines[2])[6]), 650);
}

TEST_F(OreBlockEndToEnd, ABlockOfTheBenchMeasuredSavedExportedAndReported) {
  g_op_code = 2;
  auto& view = forms::instance<qy_pd>();
  view.show();
  view.Check1.set_value(forms::vbUnchecked);  // no ore-block file for the bench yet
  driver.on_modal<qy_oreblk1>([&](qy_oreblk1& f) {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &drawn ''");
    pick();
    driver.click(f.Command2);
    ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
    // The four cells inside, 3890 < ZC < 3899, each 5 x 5 x 10 = 250 m3: VOL 1000.
    // TON = 250 x (2.6 + 2.6 + 2.7 + 2.7) = 2650; density 2650 / 1000 = 2.65.
    // AUTOT (1.0 + 0.8 + 0.6 + 0.4) x 250 / 1000 = 0.7; CUTOT (0.1 + 0.2 + 0.3 + 0.4) / 4 = 0.25;
    // STOT 6 / 4 = 1.5; FETOT 16 / 4 = 4; NSR 28 / 4 = 7; MCODE 17 / 4 = 4.25: M 4, 4 < NSR 7 < 8.32: "WP".
    EXPECT_EQ(f.Text1.text(), "3890");
    EXPECT_EQ(f.Text4.text(), "100") << "the square's area, 10 x 10";
    EXPECT_EQ(f.Text5.text(), "1000");
    EXPECT_EQ(f.Text6.text(), "2.65");
    EXPECT_EQ(f.Text7.text(), "2650");
    EXPECT_EQ(f.Text8.text(), "0.7");
    EXPECT_EQ(f.Text9.text(), "0.25");
    EXPECT_EQ(f.Text10.text(), "1.5");
    EXPECT_EQ(f.Text13.text(), "4");
    EXPECT_EQ(f.Text12.text(), "7");
    EXPECT_EQ(f.Text11.text(), "WP");
    EXPECT_EQ(f.Label16.caption(), " 4.25");

    f.Text2.set_text("A1");
    f.Text3.set_text("P7");
    pick();
    driver.expect_message("Complete");
    driver.click(f.Command4);
    driver.click(f.Command6);
    driver.click(f.Command3);
  });
  driver.click(view.Command4);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  driver.expect_message("Complete");
  export_ore_block_table();
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\oreblk_per.csv");
  ASSERT_EQ(lines.size(), 2u) << "the field names and the one block";
  const auto items = base::read_items(lines[1]);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(base::parse_number(items[0]), 3890);  // BENCH
  EXPECT_EQ(items[1], "P7");
  EXPECT_EQ(items[2], "A1");
  EXPECT_EQ(items[3], "WP");
  EXPECT_EQ(base::parse_number(items[4]), 100);    // AREA
  EXPECT_EQ(base::parse_number(items[5]), 1000);   // VOL
  EXPECT_EQ(base::parse_number(items[6]), 2650);   // TON
  EXPECT_EQ(base::parse_number(items[7]), 0.7);    // AUTOT
  EXPECT_EQ(base::parse_number(items[10]), 2.65);  // SG

  ASSERT_EQ(opened, (std::vector<std::string>{"C:\\proj\\Book1.xlsx"}));
  const auto book = office::Workbook::read("C:\\proj\\Book1.xlsx");
  const auto& sheet = *book.sheets()[0];
  EXPECT_EQ(std::get<std::string>(sheet.find(6, 2)->value), "VOLUME");
  EXPECT_EQ(std::get<double>(sheet.find(6, 3)->value), 1000);
  EXPECT_EQ(std::get<double>(sheet.find(6, 4)->value), 4) << "four records";
  EXPECT_EQ(std::get<double>(sheet.find(9, 7)->value), 0.4) << "the lowest AUTOT";
  EXPECT_EQ(std::get<double>(sheet.find(9, 8)->value), 1) << "the highest AUTOT";
}

}  // namespace
