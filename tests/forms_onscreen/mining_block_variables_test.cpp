// "Calculate Resources for mining blocks" as a person takes it on the screen: the "Estimation
// Variables" panel offers the model's grade fields that the table reads, "Apply" with none chosen, or
// with all of them (">>"), is refused naming exactly the fields the panel lists, and with one taken by
// ">" "Apply" tables a small model by it (figures worked out by hand below). The panels of other steps still
// offer the assay fields of the project's table Grade.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QtTest/QTest>
#include <deque>

#include "base/clock.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "platform/datamine.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_sel_var.h"
#include "shell/MDIForm1.h"
#include "shell/frm_main.h"
#include "shell/frm_ok.h"
#include "shell/menu_commands.h"
#include "support/numeric_table.h"
#include "support/step_project.h"

namespace {

using forms_onscreen::OnScreen;

// Answers the file questions in turn and keeps the text of every message shown.
class Person : public forms_onscreen::AnswerEverything {
 public:
  int message(const dialogs::Message& m) override {
    messages.push_back(m.text);
    return AnswerEverything::message(m);
  }
  std::optional<std::string> open_file(const dialogs::OpenFileRequest&) override {
    if (files.empty()) return std::nullopt;
    std::string file = files.front();
    files.pop_front();
    return file;
  }
  std::deque<std::string> files;
  std::vector<std::string> messages;
};

class MiningBlockVariables : public OnScreen {
 protected:
  MiningBlockVariables() {
    register_reporting_steps();
    platform::use_standin();
    g_time_delay = 10;
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    for (const char* assay : {"AU", "CMGT"})
      testing_support::insert_table_row("C:\\proj\\OXV.mdb", "Grade", {assay});
    drives.write("C:\\proj\\cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    // One mining block, X 0-100, Y 0-100.
    testing_support::write_numeric_table(
        "mb_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
        {{1, 1, 0, 0, 0, 1}, {1, 2, 100, 0, 0, 1}, {1, 3, 100, 100, 0, 1}, {1, 4, 0, 100, 0, 1}});
    testing_support::write_numeric_table(
        "mb_prop", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "CW", "AUOK", "AUSK", "AUI", "PROPG", "SG"},
        {{25, 25, 100, 10, 10, 2, 1, 1.5, .75, .5, 1, 2.5},
         {75, 75, 100, 10, 10, 4, 2, .5, .25, 0, .5, 2},
         {50, 50, 100, 10, 10, 2, 1, 9, 9, 9, 0, 2.5},     // no PROPG: not tabled
         {150, 50, 100, 10, 10, 2, 1, 9, 9, 9, 1, 2.5}});  // outside the block
    dialogs::set_backend(&person);
    forms::instance<frmMain>().show();
  }
  ~MiningBlockVariables() override { base::reset_clock(); }

  // What a list shows on the screen.
  std::vector<std::string> shown_items(const forms::Control& list) {
    auto* w = widget<QListWidget>(list);
    if (!w || !w->isVisible()) return {"(not shown)"};
    std::vector<std::string> items;
    for (int i = 0; i < w->count(); ++i) items.push_back(w->item(i)->text().toStdString());
    return items;
  }
  void click(const forms::CommandButton& button) {
    QWidget* w = widget(button);
    ASSERT_NE(w, nullptr) << button.display_name();
    QTest::mouseClick(w, Qt::LeftButton);
  }
  void take_menu_command(const char* item) {
    ASSERT_TRUE(shell::run_menu_command(forms::instance<frmMain>(), item)) << item;
  }

  frm_sel_var& panel = forms::instance<frm_sel_var>();
  Person person;
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

TEST_F(MiningBlockVariables, ThePanelOffersTheGradeFieldsTheTableReadsAndTheTableIsWrittenFromThem) {
  take_menu_command("mnucrmb");
  const std::vector<std::string> grade_fields{"AUOK", "AUSK", "AUI"};
  EXPECT_EQ(shown_items(panel.List1), grade_fields);
  EXPECT_EQ(shown_items(panel.DBList1), std::vector<std::string>{"(not shown)"});

  // "Apply" with nothing chosen: refused before any file is asked for, naming the fields listed.
  click(forms::instance<frm_ok>().Command1);
  ASSERT_EQ(person.messages.size(), 1u);
  EXPECT_EQ(
      person.messages[0],
      "The mining-block table grades its blocks by one grade field of the model, and none is chosen. Choose "
      "one of the model's grade fields AUOK, AUSK or AUI under \"Estimation Variables\".");
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(drives.read("C:\\proj\\log_res_mblk.csv"), "");

  // The panel closed by its window button drops the choice; "Apply" says how to bring it back, and the
  // menu command does. The X on the title bar takes the keyboard focus, which passes on to the panel's
  // list as the window goes: the list's new current row must not load the closed panel again, unseen.
  QWidget* frame = view.top_widget(panel);
  ASSERT_NE(frame, nullptr);
  QApplication::setActiveWindow(frame->window());
  frame->setFocus();
  frame->close();  // the X of its window
  EXPECT_FALSE(panel.loaded());
  click(forms::instance<frm_ok>().Command1);
  ASSERT_EQ(person.messages.size(), 2u);
  EXPECT_EQ(person.messages[1], person.messages[0] +
                                    " Its window was closed: \"Calculate Resources for mining blocks\" under "
                                    "\"Resource Reporting\" shows it again.");
  take_menu_command("mnucrmb");
  EXPECT_EQ(shown_items(panel.List1), grade_fields);

  click(panel.Command2);  // ">>"
  EXPECT_EQ(shown_items(panel.List2), grade_fields);
  click(forms::instance<frm_ok>().Command1);
  ASSERT_EQ(person.messages.size(), 3u);
  EXPECT_EQ(
      person.messages[2],
      "The mining-block table grades its blocks by one grade field of the model, and 3 are chosen (AUOK, "
      "AUSK, AUI). Choose one of the model's grade fields AUOK, AUSK or AUI under \"Estimation "
      "Variables\".");
  click(panel.Command4);  // "<<"
  auto* offered = widget<QListWidget>(panel.List1);
  ASSERT_NE(offered, nullptr);
  QTest::mouseClick(offered->viewport(), Qt::LeftButton, {},
                    offered->visualItemRect(offered->item(0)).center());
  click(panel.Command1);  // ">"
  EXPECT_EQ(shown_items(panel.List2), std::vector<std::string>{"AUOK"});
  person.files = {"C:\\proj\\mb_per.dm", "C:\\proj\\mb_prop.dm"};
  click(forms::instance<frm_ok>().Command1);
  EXPECT_EQ(person.messages.back(),
            "Complete: the table of 1 mining block of mb_per (mb_prop graded by AUOK) are appended to "
            "log_res_mblk.csv, their rows at cut-off 0 to log_res_zero.csv.");
  EXPECT_TRUE(person.files.empty());

  // Each cell's reef tonnage XINC x YINC x ZINC x PROPG x SG counts above the cut-offs (0, 0.5, 2.0)
  // its AUOK reaches, at that grade:
  //   cell 1: 10 x 10 x 2 x 1 x 2.5 = 500 t at 1.5, CW 1; cell 2: 10 x 10 x 4 x .5 x 2 = 400 t at .5, CW 2
  //   rows 0 and 0.5: 900 t, 750 + 200 = 950, 950 / 900 = 1.055556; row 2.0: nothing
  //   cw: (1 x 500 + 2 x 400) / 900 = 1.444444; Moz = 950 / 31.10348 / 1000000 = 3.05432060978386E-05.
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\log_res_mblk.csv"),
            (std::vector<std::string>{
                "", "mb_per block 1", "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw",
                "mb_per,03-14-2026,0, 900 , 1.055556 , 950 , 3.05432060978386E-05 , 1.444444 ",
                "mb_per,03-14-2026,0.5, 900 , 1.055556 , 950 , 3.05432060978386E-05 , 1.444444 ",
                "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 ,"}));
  EXPECT_FALSE(panel.loaded()) << "the step's windows go at its end";
}

// Whatever the mining-block panel offered while it was open, the panels of other steps list the
// assay fields of the table Grade.
TEST_F(MiningBlockVariables, OtherStepsStillOfferTheGradeTable) {
  for (const char* item : {"mnucrgm", "mnufmcw", "mnuatctc"}) {
    SCOPED_TRACE(item);
    take_menu_command("mnucrmb");
    ASSERT_EQ(shown_items(panel.List1), (std::vector<std::string>{"AUOK", "AUSK", "AUI"}));
    forms::instance<MDIForm1>().close_by_user();  // the background window's X closes the step's panels
    forms::instance<frmMain>().show();
    take_menu_command(item);
    EXPECT_EQ(shown_items(panel.DBList1), (std::vector<std::string>{"AU", "CMGT"}));
    EXPECT_EQ(shown_items(panel.List1), std::vector<std::string>{"(not shown)"});
    click(panel.Command2);  // ">>"
    EXPECT_EQ(shown_items(panel.List2), (std::vector<std::string>{"AU", "CMGT"}));
    forms::instance<MDIForm1>().close_by_user();
    forms::instance<frmMain>().show();
  }
}

}  // namespace
