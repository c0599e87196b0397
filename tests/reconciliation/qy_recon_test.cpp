// The reconciliation set-up form: recon_def.txt written and read back, the calendar filling the date
// boxes, the "..." buttons, and what "Apply", "Exit" and the title bar leave on the screen.
#include "reconciliation/qy_recon.h"

#include <gtest/gtest.h>

#include <fstream>

#include "blockmodels/frm_prop.h"
#include "platform/forms/box_check.h"
#include "reconciliation/recon_definition.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

class ReconSetUp : public helpers_testing::HelpersTest {
 protected:
  ReconSetUp() {
    testing_support::register_shell_windows();
    write("OXV.mdb", "");  // the origins form's data control opens it
  }
  qy_recon& form() { return forms::instance<qy_recon>(); }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) { return project.read_text(name); }
  // The seven boxes recon_def.txt fills, in file order.
  Lines definition_boxes() {
    auto& f = form();
    return {f.Text7.text(), f.Text13.text(), f.Text10.text(), f.Text12.text(),
            f.Text8.text(), f.Text9.text(),  f.Text20.text()};
  }
  bool main_window_shown() { return forms::find_form("frmMain")->visible(); }
  // The period 08/05/24 to 08/06/24 in the date boxes.
  void month_of_june() {
    auto& f = form();
    forms::TextBox* boxes[] = {&f.Text1, &f.Text2, &f.Text3, &f.Text4, &f.Text5, &f.Text6};
    const char* dates[] = {"08", "05", "24", "08", "06", "24"};
    for (int i = 0; i < 6; ++i) boxes[i]->set_text(dates[i]);
  }
};

const Lines kDesignNames = {"gc_combined_s", "lucmod10",  "gcpg_per", "survey_per",
                            "080524_tr",     "080624_tr", "239613"};

TEST_F(ReconSetUp, LoadFillsTheBoxesFromReconDef) {
  struct Case {
    const char* title;
    const char* file;  // nullptr: no recon_def.txt
    int site_profile;
    Lines boxes;
    const char* told = nullptr;  // the message about the file, when one is shown
  };
  const Case cases[] = {
      {"no file: design values", nullptr, 1, kDesignNames},
      {"seven items",
       "m1,m2,gc,foot,s1_tr,s2_tr,1500\r\n",
       1,
       {"m1", "m2", "gc", "foot", "s1_tr", "s2_tr", "1500"}},
      {"three items: the rest emptied", "m1,m2,gc\r\n", 1, {"m1", "m2", "gc", "", "", "", ""}},
      // An item holding a comma is split, and the later items shift by one; the name that lands in
      // the volume's place is told, and the volume keeps its design value.
      {"a comma in an item",
       "m1,m,2,gc,foot,s1_tr,s2_tr,1500\r\n",
       1,
       {"m1", "m", "2", "gc", "foot", "s1_tr", "239613"},
       "Line 1 of recon_def.txt could not be read (\"m1,m,2,gc,foot,s1_tr,s2_tr,1500\"): the boxes \"Survey "
       "Volume (m3)\" keep their texts.\nThe form \"Recon\" sets recon_def.txt: open it, check the values it "
       "shows and save them."},
      {"site profile 6",
       "m1,m2,gc,foot,s1_tr,s2_tr,1500\r\n",
       6,
       {"m1", "m2", "gc", "foot", "s1_tr", "s2_tr", "1500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    if (base::file_exists(kReconDefinitionFile)) base::kill(kReconDefinitionFile);
    if (c.file) write(kReconDefinitionFile, c.file);
    g_site_profile = static_cast<std::int16_t>(c.site_profile);
    if (c.told) driver.expect_message(c.told);
    form().load();
    EXPECT_EQ(definition_boxes(), c.boxes);
    EXPECT_EQ(form().SSTab1.tab(), 1);  // "Recon Options" in front
    EXPECT_EQ(form().Text11.enabled(), c.site_profile != 6);
    EXPECT_EQ(form().lblBox[11].enabled(), c.site_profile != 6);
    form().unload();
  }
}

// A damaged recon_def.txt: the person is told the file, the line and the form; the boxes it could not
// fill keep their design texts, and Apply writes the mended file and hands over to the origins form.
TEST_F(ReconSetUp, DamagedReconDefIsToldAndApplyStillRuns) {
  write(kReconDefinitionFile, "m1 &OUT=bha,m2,gc,foot,s1_tr,s2_tr,abc\r\n");
  driver.expect_message(
      "Line 1 of recon_def.txt could not be read (\"m1 &OUT=bha,m2,gc,foot,s1_tr,s2_tr,abc\"): the boxes "
      "\"Block "
      "Model 1\", \"Survey Volume (m3)\" keep their texts.\n"
      "The form \"Recon\" sets recon_def.txt: open it, check the values it shows and save them.");
  g_op_code = 0;
  form().show();
  EXPECT_EQ(definition_boxes(), (Lines{"gc_combined_s", "m2", "gc", "foot", "s1_tr", "s2_tr", "239613"}));
  month_of_june();
  form().Command1.click();
  EXPECT_EQ(read("recon_def.txt"), "gc_combined_s,m2,gc,foot,s1_tr,s2_tr,239613\r\n");
  EXPECT_TRUE(forms::instance<FRM_PROP>().visible());
}

// Dates picked or typed: a real calendar date in each row, or nothing yet. A box's refusal does not
// offer "nothing": the block reconciliation refuses a row without its whole date.
TEST_F(ReconSetUp, ApplyRefusesADateTheCalendarDoesNotHave) {
  struct Case {
    const char *year, *month, *day, *message;
  };
  const Case cases[] = {
      {"08", "02", "30",
       "The box \"Day (Start date)\" of the Recon form must hold a day of the month above (1 to "
       "28, 29, 30 or 31) (it holds \"30\")."},
      {"07", "2", "29",
       "The box \"Day (Start date)\" of the Recon form must hold a day of the month above (1 to "
       "28, 29, 30 or 31) (it holds \"29\")."},
      {"08", "13", "01",
       "The box \"Month (Start date)\" of the Recon form must hold a whole number from 1 to 12 (it "
       "holds \"13\")."},
      {"2008", "04", "31",
       "The box \"Year (Start date)\" of the Recon form must hold a whole number from 0 to 99 (it holds "
       "\"2008\")."},
      {"08", "02", "29", nullptr},  // 2008 was a leap year
      {"", "", "", nullptr},        // no date picked yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "-" + c.month + "-" + c.day);
    if (base::file_exists(kReconDefinitionFile)) base::kill(kReconDefinitionFile);
    form().show();
    form().Check1.set_value(forms::vbUnchecked);
    form().Text1.set_text(c.year);
    form().Text2.set_text(c.month);
    form().Text3.set_text(c.day);
    if (c.message) driver.expect_message(std::string(c.message) + " Nothing was saved or run.");
    form().Command1.click();
    EXPECT_EQ(base::file_exists("C:\\proj\\recon_def.txt"), c.message == nullptr);
    form().unload();
  }
}

// A period that ends before it starts is refused before anything is saved or run; a period of one day,
// or one whose end is not picked yet, is not.
TEST_F(ReconSetUp, APeriodMayNotEndBeforeItStarts) {
  struct Case {
    std::vector<const char*> start, end;  // year, month, day
    const char* message;                  // nullptr: accepted
  };
  const Case cases[] = {
      {{"08", "06", "24"},
       {"08", "05", "20"},
       "The \"End Date\" of the Recon form (20 May 2008) comes before the \"Start date\" (24 June 2008): a "
       "period cannot end before it starts."},
      {{"08", "06", "24"},
       {"07", "12", "31"},
       "The \"End Date\" of the Recon form (31 December 2007) comes before the \"Start date\" (24 June "
       "2008): a "
       "period cannot end before it starts."},
      {{"08", "06", "24"},
       {"08", "06", "23"},
       "The \"End Date\" of the Recon form (23 June 2008) comes before the \"Start date\" (24 June 2008): a "
       "period cannot end before it starts."},
      {{"08", "06", "24"}, {"08", "06", "24"}, nullptr},
      {{"08", "06", "24"}, {"08", "07", "01"}, nullptr},
      {{"08", "06", "24"}, {"", "", ""}, nullptr},
  };
  write("recon_def.txt", "m1,m2,gc,foot,s1_tr,s2_tr,1000\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end[0]) + "-" + c.end[1] + "-" + c.end[2]);
    form().show();
    form().Check1.set_value(forms::vbUnchecked);
    form().Text13.set_text("m3");
    forms::TextBox* boxes[] = {&form().Text1, &form().Text2, &form().Text3,
                               &form().Text4, &form().Text5, &form().Text6};
    for (int i = 0; i < 3; ++i) {
      boxes[i]->set_text(c.start[static_cast<std::size_t>(i)]);
      boxes[i + 3]->set_text(c.end[static_cast<std::size_t>(i)]);
    }
    if (c.message) driver.expect_message(std::string(c.message) + " Nothing was saved or run.");
    form().Command1.click();
    EXPECT_EQ(read("recon_def.txt"),
              c.message ? "m1,m2,gc,foot,s1_tr,s2_tr,1000\r\n" : "m1,m3,gc,foot,s1_tr,s2_tr,1000\r\n");
    EXPECT_EQ(forms::box_marked(form().Text4), c.message != nullptr);
    form().unload();
    write("recon_def.txt", "m1,m2,gc,foot,s1_tr,s2_tr,1000\r\n");
  }
}

TEST_F(ReconSetUp, ApplyWritesTheSevenNamesAndHandsOverToTheOriginsForm) {
  form().Text7.set_text("gc_combined_s");
  form().Text14.set_text("model3");  // not stored
  form().Text20.set_text("1234.5");
  g_op_code = 0;
  form().show();
  month_of_june();
  form().Command1.click();
  EXPECT_EQ(read("recon_def.txt"),
            "gc_combined_s,lucmod10,gcpg_per,survey_per,080524_tr,080624_tr,1234.5\r\n");
  EXPECT_TRUE(form().loaded());
  EXPECT_FALSE(form().visible());
  EXPECT_EQ(g_op_code, 25);
  EXPECT_TRUE(forms::instance<FRM_PROP>().visible());
  EXPECT_TRUE(forms::instance<frm_reefs>().visible());
  // Loaded afresh, the form reads back what Apply wrote.
  form().unload();
  EXPECT_EQ(definition_boxes(), (Lines{"gc_combined_s", "lucmod10", "gcpg_per", "survey_per", "080524_tr",
                                       "080624_tr", "1234.5"}));
}

// A run is headed by its period: with a date row not whole, Apply saves the settings and runs nothing
// (before, the workbook was headed "24 May 2008 to 0  2000").
TEST_F(ReconSetUp, ARunNeedsBothDatesOfItsPeriod) {
  struct Case {
    std::vector<const char*> dates;  // start year, month, day, end year, month, day
    const char* rows;                // what the message names, up to "hold"
  };
  const Case cases[] = {
      {{"08", "05", "24", "", "", ""}, "the \"End Date\" of the Recon form must hold"},
      {{"", "", "", "08", "06", "24"}, "the \"Start date\" of the Recon form must hold"},
      {{"", "", "", "", "", ""}, "the \"Start date\" and the \"End Date\" of the Recon form must each hold"},
      {{"08", "05", "24", "08", "", "24"}, "the \"End Date\" of the Recon form must hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    g_op_code = 0;
    form().show();
    forms::TextBox* boxes[] = {&form().Text1, &form().Text2, &form().Text3,
                               &form().Text4, &form().Text5, &form().Text6};
    for (int i = 0; i < 6; ++i) boxes[i]->set_text(c.dates[static_cast<std::size_t>(i)]);
    driver.expect_message(std::string("A reconciliation is of a period: ") + c.rows +
                          " a year, a month and a day, which head its workbook and log. The settings were "
                          "saved; nothing was run.");
    form().Command1.click();
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(g_op_code, 0);
    EXPECT_FALSE(forms::instance<FRM_PROP>().loaded());
    EXPECT_TRUE(base::file_exists("C:\\proj\\recon_def.txt"));
    form().unload();
  }
}

TEST_F(ReconSetUp, EveryWayOutOtherThanTheHandOverShowsTheMainWindow) {
  struct Case {
    const char* title;
    std::function<void(qy_recon&)> leave;
    bool writes_file;
    bool stays_loaded;
  };
  const Case cases[] = {
      {"Apply without Block Model vs Block Model",
       [](qy_recon& f) {
         f.Check1.set_value(forms::vbUnchecked);
         f.Command1.click();
       },
       true, true},
      {"Exit", [](qy_recon& f) { f.Command2.click(); }, true, false},
      {"title bar", [](qy_recon& f) { f.close_by_user(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    if (base::file_exists(kReconDefinitionFile)) base::kill(kReconDefinitionFile);
    forms::find_form("frmMain")->hide();
    g_op_code = 0;
    form().show();
    c.leave(form());
    EXPECT_EQ(base::file_exists("C:\\proj\\recon_def.txt"), c.writes_file);
    EXPECT_EQ(form().loaded(), c.stays_loaded);
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(main_window_shown());
    EXPECT_EQ(g_op_code, 0);
    EXPECT_FALSE(forms::instance<FRM_PROP>().loaded());
    form().unload();
  }
}

TEST_F(ReconSetUp, UnwritableReconDefIsLoggedToldAndLeavesTheMainWindow) {
  base::mk_dir("C:\\proj\\recon_def.txt");  // a folder of that name: the file cannot be written
  forms::find_form("frmMain")->hide();
  form().show();
  driver.expect_message("The reconciliation settings could not be written to recon_def.txt.");
  form().Command1.click();
  EXPECT_EQ(logged_numbers(), (std::vector<int>{347}));
  EXPECT_EQ(log->entries()[0].context, "File recon_def.txt does not exist or is corrupted");
  EXPECT_FALSE(form().visible());
  EXPECT_TRUE(main_window_shown());
  EXPECT_FALSE(forms::instance<FRM_PROP>().loaded());
  EXPECT_FALSE(base::channel_open(1));
}

TEST_F(ReconSetUp, CalendarFillsTheChosenRowWithTwoDigitYearMonthAndDay) {
  struct Case {
    bool end_row;
    forms::CalendarDate date;
    Lines row;  // year, month, day
  };
  const Case cases[] = {
      {false, {2008, 5, 24}, {"08", "05", "24"}},
      {true, {2008, 6, 4}, {"08", "06", "04"}},
      {false, {2026, 12, 31}, {"26", "12", "31"}},  // December
      {true, {1999, 1, 9}, {"99", "01", "09"}},     // before 2010
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
    form().unload();
    (c.end_row ? form().Option6 : form().Option5).set_value(true);
    form().Calendar1.select_date(c.date);
    const Lines start = {form().Text1.text(), form().Text2.text(), form().Text3.text()};
    const Lines end = {form().Text4.text(), form().Text5.text(), form().Text6.text()};
    EXPECT_EQ(c.end_row ? end : start, c.row);
    EXPECT_EQ(c.end_row ? start : end, (Lines{"", "", ""})) << "the other row stays empty";
  }
}

TEST_F(ReconSetUp, BrowseButtonsFillTheirBoxAndACancelLeavesItAlone) {
  // Index -> box, as the buttons sit beside the boxes.
  const std::pair<int, forms::TextBox qy_recon::*> buttons[] = {
      {0, &qy_recon::Text8},   {1, &qy_recon::Text7},   {2, &qy_recon::Text13},  {3, &qy_recon::Text14},
      {4, &qy_recon::Text15},  {5, &qy_recon::Text16},  {6, &qy_recon::Text17},  {7, &qy_recon::Text18},
      {8, &qy_recon::Text19},  {9, &qy_recon::Text9},   {10, &qy_recon::Text12}, {11, &qy_recon::Text11},
      {12, &qy_recon::Text10}, {13, &qy_recon::Text21}, {14, &qy_recon::Text22}};
  for (const auto& [index, box] : buttons) {
    SCOPED_TRACE(index);
    const std::string name = "file" + std::to_string(index);
    driver.answer_open_file("C:\\proj\\" + name + ".dm");
    form().Command8[index].click();
    EXPECT_EQ((form().*box).text(), name);
    g_current_file = "stale";
    driver.answer_open_file(std::nullopt);
    form().Command8[index].click();
    EXPECT_EQ((form().*box).text(), name);
  }
  EXPECT_EQ(driver.shown()[0].text, "Block Model");
}

TEST_F(ReconSetUp, ReconciliationButtonOpensTheFormModally) {
  bool opened = false;
  driver.on_modal<qy_recon>([&](qy_recon& f) {
    opened = true;
    EXPECT_EQ(f.caption(), "Recon");
    EXPECT_EQ(f.SSTab1.tab_caption(f.SSTab1.tab()), "Recon Options");
    f.Command2.click();
  });
  // The main window's "Reconciliation" button shows the form of that name modally.
  EXPECT_TRUE(shell::step_registered("qy_recon"));
  EXPECT_TRUE(shell::show_step_form("qy_recon", forms::Modality::Modal));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(main_window_shown());
}

}  // namespace
