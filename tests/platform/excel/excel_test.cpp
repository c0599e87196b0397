// The spreadsheet stand-in: the object model's edits, the reader reading back what the writer wrote,
// saves that ask before replacing and never leave half a file, quitting with the save prompt, and the
// hand-over of workbooks to the desktop with the user's edits taken back.
#include "platform/excel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/drives.h"
#include "platform/desktop.h"
#include "platform/excel/roundtrip_book.h"
#include "platform/office/xlsx_package.h"
#include "support/error_of.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

using ::testing::ElementsAre;
using testing_support::error_of;
namespace xlc = office::xl;

class Excel : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    drives.make_dir("C:\\proj");
    base::ch_dir("C:\\proj");
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    desktop::set_document_opener(nullptr);
    FormsTest::TearDown();
  }
  std::string value_text(const office::Workbook& book, const std::string& sheet, int row, int col) {
    for (const auto& s : book.sheets())
      if (s->name() == sheet)
        if (const auto* cell = s->find(row, col)) {
          if (auto t = std::get_if<std::string>(&cell->value)) return *t;
          if (auto n = std::get_if<double>(&cell->value)) return std::to_string(*n);
        }
    return "(none)";
  }
  testing_support::TempDrives drives;
  std::vector<std::string> opened;
};

TEST_F(Excel, OurReaderReadsBackTheRoundTripWorkbook) {
  auto xl = office::create_excel("EXCEL.APPLICATION");
  testing_support::build_roundtrip_book(*xl);
  xl->save_as("C:\\proj\\rt.xlsx", xlc::kOpenXmlWorkbook);
  EXPECT_EQ(xl->active_workbook().name(), "rt.xlsx");
  EXPECT_FALSE(xl->active_workbook().changed());

  auto book = office::Workbook::read("c:\\PROJ\\RT.XLSX");
  ASSERT_EQ(book.sheets().size(), 2u);
  EXPECT_EQ(book.active_sheet().name(), "Sheet1");
  const office::Sheet& s1 = *book.sheets()[0];
  const office::Sheet& m1 = *book.sheets()[1];
  EXPECT_EQ(std::get<std::string>(s1.find(2, 2)->value), "Grade Tonnage Curve");
  EXPECT_THAT(s1.merges, ElementsAre(office::CellRange{2, 2, 2, 4}));
  EXPECT_EQ(s1.find(2, 2)->format.horizontal, xlc::kCenter);
  EXPECT_EQ(std::get<double>(s1.find(4, 4)->value), 1000);
  EXPECT_EQ(s1.find(4, 4)->format.number_format, "#,##0");
  EXPECT_EQ(s1.find(10, 5)->format.number_format, "0.00");
  // F4 = D4*E4 = 1000 * 2.5; D12 = D4 - mod1!D7 = 1000 - (100 + 40) = 860.
  EXPECT_EQ(s1.find(4, 6)->formula, "D4*E4");
  EXPECT_EQ(std::get<double>(s1.find(4, 6)->value), 2500);
  EXPECT_EQ(s1.find(12, 4)->formula, "D4-'mod1'!D7");
  EXPECT_EQ(std::get<double>(s1.find(12, 4)->value), 860);
  EXPECT_TRUE(s1.find(3, 4)->format.bold);
  EXPECT_TRUE(s1.find(3, 4)->format.wrap);
  EXPECT_EQ(s1.find(3, 4)->format.fill_color, 0xD9D9D9u);  // white darkened by 0.15: 0.85 * 255 -> 217
  // Widths come back as whole pixels of 7 per character plus 5: 12 -> 89 px -> 12; 9.78 -> 73 px
  // -> (73 - 5) / 7 = 9.71, as the spreadsheet program itself shows them.
  EXPECT_EQ(m1.column_widths.at(4), 12);
  EXPECT_EQ(s1.column_widths.at(5), 9.71);
  EXPECT_EQ(std::get<double>(m1.find(7, 5)->value), 351.5);  // 250.5 + 101
  EXPECT_EQ(m1.find(7, 5)->formula, "SUM(E5:E6)");
  const auto& corner = m1.find(4, 3)->format;  // C4: left and top edge, inside vertical on the right
  EXPECT_EQ(corner.left.line_style, xlc::kContinuous);
  EXPECT_EQ(corner.left.weight, xlc::kThin);
  EXPECT_EQ(corner.right.line_style, xlc::kContinuous);
  EXPECT_EQ(corner.top.line_style, xlc::kContinuous);
  EXPECT_EQ(corner.bottom.line_style, xlc::kNone);  // no inside horizontal lines
  EXPECT_EQ(m1.find(7, 5)->format.bottom.line_style, xlc::kContinuous);
  EXPECT_TRUE(s1.charts.empty()) << "charts of opened files are dropped";
}

TEST_F(Excel, TextsThatReadAsNumbersAreNumbersAndNothingElseIsAFormula) {
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  struct Case {
    const char* entered;
    office::CellValue stored;
  };
  const Case cases[] = {
      {"12.5", 12.5},
      {" -3 ", -3.0},
      {"1E3", 1000.0},
      {"2.71x", std::string("2.71x")},
      {"24 May 2008", std::string("24 May 2008")},
      {"=1+1", std::string("=1+1")},
      {"", std::string()},
  };
  for (const auto& c : cases) {
    xl->cells(1, 1).set_value(c.entered);
    EXPECT_EQ(xl->cells(1, 1).value(), c.stored) << c.entered;
    EXPECT_EQ(xl->cells(1, 1).formula(), "") << c.entered;
  }
}

TEST_F(Excel, FormulaValuesAreWorkedOutWhenSetAndAgainWhenSaved) {
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  xl->cells(1, 1).set_value(6);
  xl->cells(1, 2).set_value(4);
  xl->cells(1, 3).set_value("text");
  xl->cells(1, 4).set_value(0);
  struct Case {
    const char* formula;  // in B3
    office::CellValue value;
  };
  const Case cases[] = {
      {"=R1C1+R1C2*2", 14.0},                   // 6 + 4*2
      {"=-(R1C1-R1C2)/4", -0.5},                // -(6-4)/4
      {"=SUM(R1C1:R1C4)", 10.0},                // 6 + 4 + 0, the text left out
      {"=SUM(R1C1,R1C2,1.5)", 11.5},            // 6 + 4 + 1.5
      {"=R1C1/R1C4", std::string("#DIV/0!")},   // 6 / 0
      {"=R1C1+R1C3", std::string("#VALUE!")},   // 6 + "text"
      {"=R[-2]C[-1]+R5C5", 6.0},                // A1 + an empty cell
      {"=ROUND(R1C1,0)", office::CellValue{}},  // beyond the calculator: no stored value
  };
  for (const auto& c : cases) {
    xl->cells(3, 2).set_formula_r1c1(c.formula);
    EXPECT_EQ(xl->cells(3, 2).value(), c.value) << c.formula;
  }
  // A formula set before its inputs change is worked out again on saving: 6 + 20*2 = 46.
  xl->cells(3, 2).set_formula_r1c1("=R1C1+R1C2*2");
  xl->cells(1, 2).set_value(20);
  xl->save_as("C:\\proj\\f.xlsx");
  auto book = office::Workbook::read("C:\\proj\\f.xlsx");
  EXPECT_EQ(std::get<double>(book.active_sheet().find(3, 2)->value), 46);
}

// Formulas are worked out once, when a value is next read or the workbook saved, not at every write:
// the values read and saved are those of a workbook recalculated after every formula.
TEST_F(Excel, FormulaValuesWorkedOutOnReadingMatchThoseWorkedOutAtEveryWrite) {
  const auto fill = [](office::ExcelApplication& xl, bool at_every_formula) {
    xl.add_workbook();
    const auto formula = [&](int row, int col, const char* text) {
      xl.cells(row, col).set_formula_r1c1(text);
      if (at_every_formula) xl.active_workbook().recalculate();
    };
    for (int r = 1; r <= 3; ++r) xl.cells(r, 1).set_value(r);  // A1:A3 = 1, 2, 3
    for (int r = 1; r <= 3; ++r) formula(r, 2, "=RC[-1]*2");   // B = 2, 4, 6
    formula(1, 3, "=SUM(R1C2:R3C2)");                          // C1 = 12
    formula(1, 4, "=R1C3+1");                                  // D1 = 13, through C1
    xl.add_sheet("two");
    formula(1, 1, "='Sheet1'!R1C4*2");  // two!A1 = 26
    xl.select_sheet("Sheet1");
  };
  office::ExcelApplication deferred, every;
  fill(deferred, false);
  fill(every, true);
  for (auto* xl : {&deferred, &every}) {
    SCOPED_TRACE(xl == &deferred ? "deferred" : "at every formula");
    EXPECT_EQ(xl->cells(1, 4).value(), office::CellValue(13.0));
    EXPECT_EQ(xl->cells(3, 2).value(), office::CellValue(6.0));
  }
  // A later formula after an input changed: D1 becomes (10 + 2 + 3) x 2 + 1 = 31, E1 = 62.
  for (auto* xl : {&deferred, &every}) {
    xl->cells(1, 1).set_value(10);
    xl->cells(1, 5).set_formula_r1c1("=R1C4*2");
    if (xl == &every) xl->active_workbook().recalculate();
    EXPECT_EQ(xl->cells(1, 5).value(), office::CellValue(62.0));
  }
  deferred.save_as("C:\\proj\\deferred.xlsx");
  every.save_as("C:\\proj\\every.xlsx");
  const auto a = office::Workbook::read("C:\\proj\\deferred.xlsx");
  const auto b = office::Workbook::read("C:\\proj\\every.xlsx");
  ASSERT_EQ(a.sheets().size(), b.sheets().size());
  for (std::size_t s = 0; s < a.sheets().size(); ++s)
    for (const auto& [at, cell] : b.sheets()[s]->cells()) {
      const office::Cell* other = a.sheets()[s]->find(at.first, at.second);
      ASSERT_NE(other, nullptr);
      EXPECT_EQ(other->value, cell.value) << s << " " << at.first << "," << at.second;
      EXPECT_EQ(other->formula, cell.formula);
    }
  // two!A1 = 31 x 2 = 62 in both.
  EXPECT_EQ(a.sheets()[1]->find(1, 1)->value, office::CellValue(62.0));
}

TEST_F(Excel, ChartSeriesFollowTheSelection) {
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  // A3:C6: names in row 3 over an empty corner, categories in column A, numbers in B and C.
  xl->cells(3, 2).set_value("Tonnage");
  xl->cells(3, 3).set_value("Grade");
  for (int r = 4; r <= 6; ++r) {
    xl->cells(r, 1).set_value("class " + std::to_string(r - 3));
    xl->cells(r, 2).set_value(r * 100);
    xl->cells(r, 3).set_value(r);
  }
  xl->range("A3:C6").select();
  auto chart = xl->add_chart();
  ASSERT_EQ(chart.model().series.size(), 2u);
  EXPECT_EQ(chart.model().series[0].name_ref, "'Sheet1'!$B$3");
  EXPECT_EQ(chart.model().series[0].name, "Tonnage");
  EXPECT_EQ(chart.model().series[0].categories, "'Sheet1'!$A$4:$A$6");
  EXPECT_EQ(chart.model().series[1].values, "'Sheet1'!$C$4:$C$6");
  // Wider than tall: series along the rows, numbers only, so no names and no categories.
  xl->cells(4, 4).set_value(1);
  xl->cells(5, 4).set_value(2);
  xl->range("B4:D5").select();
  auto wide = xl->add_chart();
  ASSERT_EQ(wide.model().series.size(), 2u);
  EXPECT_EQ(wide.model().series[0].values, "'Sheet1'!$B$4:$D$4");
  EXPECT_EQ(wide.model().series[0].name_ref, "");
  EXPECT_EQ(wide.model().anchor_row, 4 + 16) << "a second chart stands below the first";
  EXPECT_EQ(error_of([&] { wide.set_series_axis_group(3, xlc::kSecondary); }), 9);
  EXPECT_EQ(error_of([&] { wide.set_chart_type(5 /* pie */); }), 1004);
}

TEST_F(Excel, WholeRowFormatsReachCellsWrittenLater) {
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  xl->cells(5, 2).set_value("Parameter");
  xl->rows(5).select();
  xl->selection().set_horizontal_alignment(xlc::kCenter);
  xl->selection().set_wrap_text(true);
  xl->cells(5, 8).set_value("Maximum");  // written after the row was formatted
  xl->cells(6, 2).set_value("Volume");   // another row
  EXPECT_EQ(xl->active_sheet().find(5, 2)->format.horizontal, xlc::kCenter);
  EXPECT_TRUE(xl->active_sheet().find(5, 8)->format.wrap);
  EXPECT_FALSE(xl->active_sheet().find(6, 2)->format.wrap);
  xl->save_as("C:\\proj\\rows.xlsx");
  auto book = office::Workbook::read("C:\\proj\\rows.xlsx");
  EXPECT_TRUE(book.active_sheet().row_formats.at(5).wrap);
  EXPECT_TRUE(book.active_sheet().find(5, 8)->format.wrap);
}

TEST_F(Excel, BadCallsRaiseTheNumbersStepsKnow) {
  EXPECT_EQ(error_of([] { office::create_excel("Word.Application"); }), 429);
  auto xl = office::create_excel("excel.application");
  EXPECT_EQ(error_of([&] { xl->cells(1, 1); }), 91);
  xl->add_workbook();
  drives.write("C:\\proj\\notes.xlsx", "plain text, not a workbook");
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  const Case cases[] = {
      {"missing file", [&] { xl->open_workbook("C:\\proj\\none.xlsx"); }, 1004},
      {"not a workbook", [&] { xl->open_workbook("C:\\proj\\notes.xlsx"); }, 1004},
      {"missing sheet", [&] { xl->select_sheet("mod9"); }, 9},
      {"bad address", [&] { xl->range("D3:"); }, 1004},
      {"row 0", [&] { xl->cells(0, 1); }, 1004},
      {"no chart yet", [&] { xl->active_chart(); }, 91},
      {"legacy format", [&] { xl->save_as("C:\\proj\\old.xls", 56); }, 1004},
      {"extension unlike format", [&] { xl->save_as("C:\\proj\\a.xlsx", 52); }, 1004},
      {"sheet name taken", [&] { xl->add_sheet("sheet1"); }, 1004},
      {"border 13", [&] { xl->selection().borders(13); }, 1004},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.call), c.error) << c.what;
  try {
    xl->open_workbook("C:\\proj\\none.xlsx");
  } catch (const base::RuntimeError& e) {
    EXPECT_THAT(e.description(), ::testing::HasSubstr("C:\\proj\\none.xlsx")) << "the message names the file";
  }
}

TEST_F(Excel, SaveAsOverAnExistingFileAsksFirst) {
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  xl->cells(1, 1).set_value("first");
  xl->save_as("C:\\proj\\recon.xlsx");
  const std::string first = drives.read("C:\\proj\\recon.xlsx");
  xl->cells(1, 1).set_value("second");

  driver.expect_message(
      "A file named 'C:\\proj\\recon.xlsx' already exists in this location. Do you want to replace it?",
      dialogs::vbNo);
  EXPECT_EQ(error_of([&] { xl->save_as("C:\\proj\\recon.xlsx", xlc::kOpenXmlWorkbook); }), 1004);
  EXPECT_EQ(drives.read("C:\\proj\\recon.xlsx"), first);
  EXPECT_TRUE(xl->active_workbook().changed()) << "declined: still unsaved";

  driver.answer(dialogs::vbYes);
  xl->save_as("C:\\proj\\recon", xlc::kOpenXmlWorkbook);  // the format's extension is added
  EXPECT_EQ(value_text(office::Workbook::read("C:\\proj\\recon.xlsx"), "Sheet1", 1, 1), "second");
}

TEST_F(Excel, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  xl->cells(1, 1).set_value("kept");
  xl->save_as("C:\\proj\\book.xlsx");
  const std::string before = drives.read("C:\\proj\\book.xlsx");
  // A cell holds at most 32767 characters: the writer refuses the workbook.
  xl->cells(2, 1).set_value(std::string(40000, 'x'));
  driver.answer(dialogs::vbYes);
  EXPECT_EQ(error_of([&] { xl->save_as("C:\\proj\\book.xlsx"); }), 1004);
  EXPECT_EQ(drives.read("C:\\proj\\book.xlsx"), before);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
    names.push_back(entry.path().filename().string());
  EXPECT_THAT(names, ElementsAre("book.xlsx"));
}

// Another user's link planted at the workbook's name in a shared project folder: the save is refused
// with the reason, and the file the link names keeps its bytes.
TEST_F(Excel, AWorkbookIsNotSavedThroughALinkPlantedAtItsName) {
  drives.write("C:\\proj\\notes.txt", "the user's own notes\r\n");
  std::filesystem::create_symlink(base::resolve("C:\\proj\\notes.txt"),
                                  base::resolve("C:\\proj").string() + "/book.xlsx");
  auto xl = office::create_excel("Excel.Application");
  xl->add_workbook();
  xl->cells(1, 1).set_value("step output");
  driver.answer(dialogs::vbYes);  // the name is taken: replace it
  std::string why;
  try {
    xl->save_as("C:\\proj\\book.xlsx");
  } catch (const base::RuntimeError& e) {
    why = std::to_string(e.number()) + " " + e.description();
  }
  EXPECT_EQ(why, "1004 Cannot write the workbook book.xlsx: file book.xlsx cannot be written: it is a link");
  EXPECT_EQ(drives.read("C:\\proj\\notes.txt"), "the user's own notes\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(base::resolve("C:\\proj").string() + "/book.xlsx"));
}

TEST_F(Excel, QuitAsksToSaveEachChangedWorkbook) {
  drives.write("C:\\proj\\placeholder", "");
  {  // No: nothing is written, the program quits, nothing is handed over.
    auto xl = office::create_excel("Excel.Application");
    xl->set_visible(true);
    xl->add_workbook();
    xl->cells(1, 1).set_value(1);
    driver.expect_message("Do you want to save the changes you made to 'Book1'?", dialogs::vbNo);
    EXPECT_TRUE(xl->quit());
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\Book1.xlsx"));
  {  // Cancel: the program stays; Yes then saves an opened workbook under its own name.
    auto xl = office::create_excel("Excel.Application");
    xl->add_workbook();
    xl->save_as("C:\\proj\\trecon_tail.xlsx");
    xl->open_workbook("C:\\proj\\trecon_tail.xlsx");
    xl->cells(4, 4).set_value("bm1");
    driver.answer(dialogs::vbCancel);
    EXPECT_FALSE(xl->quit());
    EXPECT_EQ(xl->workbooks().size(), 2u);
    driver.expect_message("Do you want to save the changes you made to 'trecon_tail.xlsx'?", dialogs::vbYes);
    EXPECT_TRUE(xl->quit());
  }
  EXPECT_EQ(value_text(office::Workbook::read("C:\\proj\\trecon_tail.xlsx"), "Sheet1", 4, 4), "bm1");
  {  // Yes for a new workbook asks for its name.
    auto xl = office::create_excel("Excel.Application");
    xl->add_workbook();
    xl->cells(1, 1).set_value(7);
    driver.answer(dialogs::vbYes);
    driver.answer_input("C:\\proj\\kept.xlsx");
    EXPECT_TRUE(xl->quit());
  }
  EXPECT_EQ(value_text(office::Workbook::read("C:\\proj\\kept.xlsx"), "Sheet1", 1, 1), std::to_string(7.0));
}

TEST_F(Excel, AVisibleProgramReleasedWithoutQuitHandsItsWorkbooksOver) {
  {
    auto xl = office::create_excel("Excel.Application");
    xl->add_workbook();
    xl->save_as("C:\\proj\\recon.xlsx");  // saved and unchanged: its own file
    xl->add_workbook();                   // Book2, never saved: a copy in the current folder
    xl->cells(1, 1).set_value("report");
    xl->open_workbook("C:\\proj\\recon.xlsx");  // changed after opening: a working copy beside it
    xl->cells(1, 1).set_value("edited");
    xl->set_visible(true);
  }
  EXPECT_THAT(opened,
              ElementsAre("C:\\proj\\recon.xlsx", "C:\\proj\\Book2.xlsx", "C:\\proj\\recon (edited).xlsx"));
  EXPECT_EQ(value_text(office::Workbook::read("C:\\proj\\Book2.xlsx"), "Sheet1", 1, 1), "report");
  EXPECT_EQ(value_text(office::Workbook::read("C:\\proj\\recon.xlsx"), "Sheet1", 1, 1), "(none)")
      << "the file it came from stays as it was";

  opened.clear();
  {  // A later report never overwrites an earlier copy the user may have worked on.
    auto xl = office::create_excel("Excel.Application");
    xl->add_workbook();
    xl->add_workbook();
    xl->set_visible(true);
  }
  EXPECT_THAT(opened, ElementsAre("C:\\proj\\Book1.xlsx", "C:\\proj\\Book2 2.xlsx"));

  opened.clear();
  {  // Hidden, or quit: nothing is shown.
    auto hidden = office::create_excel("Excel.Application");
    hidden->add_workbook();
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(Excel, TheWorkingCopyTheUserSavedIsWhatSaveAsWrites) {
  auto xl = office::create_excel("Excel.Application");
  testing_support::build_roundtrip_book(*xl);
  xl->hand_over();
  ASSERT_THAT(opened, ElementsAre("C:\\proj\\Book1.xlsx"));

  // The user edits the copy in the desktop's spreadsheet program and saves it.
  auto copy = office::Workbook::read("C:\\proj\\Book1.xlsx");
  copy.sheets()[0]->cell(4, 4).value = 1500.0;
  copy.sheets()[0]->cell(20, 1).value = std::string("user's note");
  const auto host = base::resolve("C:\\proj\\Book1.xlsx");
  copy.write(host, xlc::kOpenXmlWorkbook);
  std::filesystem::last_write_time(host, std::filesystem::last_write_time(host) + std::chrono::seconds(2));

  xl->save_as("C:\\proj\\tmp.xlsm", xlc::kOpenXmlWorkbookMacroEnabled);
  auto saved = office::Workbook::read("C:\\proj\\tmp.xlsm");
  EXPECT_EQ(value_text(saved, "Sheet1", 20, 1), "user's note");
  // The formula is worked out on the user's figure: F4 = 1500 * 2.5 = 3750.
  EXPECT_EQ(std::get<double>(saved.sheets()[0]->find(4, 6)->value), 3750);
  EXPECT_TRUE(
      office::xlsx::ZipReader(base::resolve("C:\\proj\\tmp.xlsm"), "tmp.xlsm").read("xl/charts/chart1.xml"))
      << "the chart stays ours";
}

TEST(ExcelColours, ThemeColoursWithTintsAndThePalette) {
  // Tints move the HLS luminance L: L * (1 + t) below 0, L * (1 - t) + t above.
  // Background 1 (FFFFFF, L = 1) at -0.15: L = 0.85, grey 0.85 * 255 = 216.75 -> 217 = D9.
  EXPECT_EQ(office::theme_rgb(xlc::kThemeColorDark1, -0.14996795556505), 0xD9D9D9u);
  // Accent 1 (4F81BD): L = (0x4F + 0xBD) / 2 / 255 = 0.5255, S = 0.4545, H = 0.5909. At +0.8:
  // L = 0.5255 * 0.2 + 0.8 = 0.9051; q = L + S - L*S = 0.9482, p = 2L - q = 0.8620;
  // R = p = 219.8 -> DC, G = p + (q - p) * (2/3 - H) * 6 = 0.9012 -> 229.8 -> E6, B = q = 241.8 -> F2.
  EXPECT_EQ(office::theme_rgb(xlc::kThemeColorAccent1, 0.799981688894314), 0xDCE6F2u);
  EXPECT_EQ(office::theme_rgb(xlc::kThemeColorLight1, 0), 0x000000u);  // text 1
  EXPECT_EQ(office::theme_rgb(xlc::kThemeColorAccent1, 0), 0x4F81BDu);
  EXPECT_EQ(office::palette_rgb(3), 0xFF0000u);
  EXPECT_EQ(office::palette_rgb(xlc::kAutomatic), std::nullopt);
  EXPECT_EQ(office::palette_rgb(0), std::nullopt);
}

}  // namespace
