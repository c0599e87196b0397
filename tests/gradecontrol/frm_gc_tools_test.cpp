// The tools of the general grade-control window: constant Z and regularised composites through the
// stand-in engine, the statistics the frame's ticks choose, the mining-block plots, bha from the
// borehole-database export, and "Exit".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/frm_prop.h"
#include "chain_fixture.h"
#include "gradecontrol/frm_gc.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/dm_fixture.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_reefs.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

class GradeControlTools : public testing_support::FormsTest {
 protected:
  GradeControlTools() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 5;
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\reef_4.txt", "A1\r\n");
    recorder.on_command("", [](const std::string& command) { platform::dm::run_standin_command(command); });
    // Samples at (1,1,1), (3,4,2) and (15,5,5).
    project.write_table(
        "compall1", {"BHID:A8", "X", "Y", "Z", "AU"},
        {{"K1", "1", "1", "1", "1"}, {"K2", "3", "4", "2", "3"}, {"K3", "15", "5", "5", "2"}});
  }
  frm_gc& form() { return forms::instance<frm_gc>(); }
  FRM_PROP& prototypes() { return forms::instance<FRM_PROP>(); }

  testing_support::TempDrives drives;
  dm_testing::DatamineProject project;
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

TEST_F(GradeControlTools, SetZKeepsThePreviousCompositesAndReplacesThem) {
  form().Text1.set_text(" 2.5 ");
  driver.expect_message("Complete");
  form().Command4.click();
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{"extra  &IN=compall1 &OUT=_gc_setz @ECHO=0 'Z=2.5' '' 'GO'",
                                "copy  &IN=compall1 &OUT=compall1_bak", "copy  &IN=_gc_setz &OUT=compall1"}));
  EXPECT_EQ(project.column("compall1", "Z"), (std::vector<std::string>{"2.5", "2.5", "2.5"}));
  EXPECT_EQ(project.column("compall1_bak", "Z"), (std::vector<std::string>{"1", "2", "5"}));
}

TEST_F(GradeControlTools, SetZRefusesWhatItCannotDo) {
  form().Text1.set_text("");
  driver.expect_message(
      "The box \"Set Z = Constant\" of the Grade Control System form must hold a number from -10000 to "
      "10000 (it holds \"\"). Z was not set.");
  form().Command4.click();
  EXPECT_TRUE(recorder.commands().empty());

  // Composites without a record leave nothing to set: compall1 is not replaced, and no "Complete".
  project.write_table("compall1", {"BHID:A8", "X", "Y", "Z", "AU"}, {});
  form().Text1.set_text("0.5");
  driver.expect_message(
      "Set Z = Constant did not finish:\nThe package wrote no composites with X, Y and Z from compall1. "
      "compall1 is left as it was.");
  form().Command4.click();
  EXPECT_TRUE(project.column("compall1", "Z").empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\compall1_bak.dm"));

  recorder.clear();
  std::filesystem::remove(base::resolve("C:\\proj\\compall1.dm"));
  driver.expect_message(
      "Set Z = Constant stopped: compall1.dm is missing. Composite Borehole Data makes it.");
  form().Command4.click();
  EXPECT_TRUE(recorder.commands().empty());
}

// Global Mean prototype: origin (0, 0, 0), cells 10 x 10 x 10. K1 and K2 fall in cell (0,0,0), whose
// centre is (5, 5, 5), and average AU (1 + 3) / 2 = 2; K3 (X 15) in cell (1,0,0), centre (15, 5, 5),
// AU 2.
TEST_F(GradeControlTools, RegulariseMovesSamplesToTheirCellCentres) {
  for (int box = 61; box <= 66; ++box) prototypes().Text1[box].set_text(box <= 63 ? "0" : "10");
  driver.expect_message("Complete");
  form().Command2.click();
  EXPECT_EQ(
      recorder.commands().front(),
      "declust   &IN=compall1 &OUT=_gc_reg *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=10 @YGRID=10 @ZGRID=10 @XORIG=0 "
      "@YORIG=0 @ZORIG=0 @CENTRE=1");
  EXPECT_EQ(project.column("compall1", "X"), (std::vector<std::string>{"5", "15"}));
  EXPECT_EQ(project.column("compall1", "Y"), (std::vector<std::string>{"5", "5"}));
  EXPECT_EQ(project.column("compall1", "Z"), (std::vector<std::string>{"5", "5"}));
  EXPECT_EQ(project.column("compall1", "AU"), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(project.column("compall1_bak", "X"), (std::vector<std::string>{"1", "3", "15"}));

  // A cell size the package refuses: compall1 stays as it is.
  prototypes().Text1[64].set_text("");
  driver.answer(dialogs::vbOK);
  form().Command2.click();
  EXPECT_NE(driver.message_texts().back().find("Regularise Data did not finish"), std::string::npos);
  EXPECT_EQ(project.column("compall1", "X"), (std::vector<std::string>{"5", "15"}));
}

// The frame's "Apply" runs what its ticks name, each through the statistics step's dispatcher, on
// compall1 by domain with the kriging top cuts: "Decriptive Stats" is the descriptive statistics, not a
// plot of mining blocks.
TEST_F(GradeControlTools, StatisticalAnalysisRunsTheAnalysesItsBoxesName) {
  shell::clear_step_registry();
  shell::register_step_form<chain_testing::StatisticsForm>();
  std::vector<std::string> runs;
  shell::register_step_routine("m_frm_db_p", [&runs] {
    const auto& db = forms::instance<chain_testing::StatisticsForm>();
    runs.push_back(db.analysis() + " ch8=" + std::to_string(db.ch[8].value()) +
                   " domains=" + std::to_string(db.Option2.value()) +
                   " krig top-cut=" + std::to_string(db.Option10.value()));
  });
  driver.expect_message("You have not selected an option or a reef");
  form().Command22.click();  // no option
  form().Check3.set_value(forms::vbChecked);
  driver.expect_message("You have not selected an option or a reef");
  form().Command22.click();  // no reef
  EXPECT_TRUE(runs.empty());

  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  const struct {
    std::vector<forms::CheckBox*> ticked;
    std::vector<std::string> runs;
  } cases[] = {
      {{&form().Check3}, {"Option3 ch8=1 domains=1 krig top-cut=1"}},
      {{&form().Check3, &form().Check4, &form().Check5, &form().Check6},
       {"Option3 ch8=1 domains=1 krig top-cut=1", "Option4 ch8=1 domains=1 krig top-cut=1",
        "Option6 ch8=1 domains=1 krig top-cut=1", "Option5 ch8=1 domains=1 krig top-cut=1"}},
      {{&form().Check6}, {"Option5 ch8=1 domains=1 krig top-cut=1"}},
  };
  for (const auto& c : cases) {
    runs.clear();
    for (forms::CheckBox* box : {&form().Check3, &form().Check4, &form().Check5, &form().Check6})
      box->set_value(forms::vbUnchecked);
    for (forms::CheckBox* box : c.ticked) box->set_value(forms::vbChecked);
    form().Command22.click();
    EXPECT_EQ(runs, c.runs);
    EXPECT_FALSE(forms::instance<chain_testing::StatisticsForm>().loaded());
    EXPECT_TRUE(background_window()->visible());
  }
  EXPECT_TRUE(recorder.commands().empty()) << "no plot macro is run";
  shell::clear_step_registry();
}

// A mining-block plot the package cannot draw: its error and the macro's name are shown.
TEST_F(GradeControlTools, APlotsErrorNamesItsMacro) {
  project.write_table("dom_eval_perval", {"AU"}, {{"1"}});
  driver.answer(dialogs::vbOK);
  form().Command20.click();
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"opsys 'mblkval_dom.epr'"}));
  const auto& shown = driver.shown().back();
  EXPECT_EQ(shown.title, "Error Message");
  EXPECT_NE(shown.text.find("no numeric field PVALUE"), std::string::npos);
  EXPECT_EQ(shown.text.substr(shown.text.size() - 17), "\n mblkval_dom.epr");

  // A file of block perimeters: the package draws its blocks, nothing is said.
  const std::vector<std::string> fields{"PVALUE", "XP", "YP", "ZP", "AU"};
  const std::vector<std::vector<std::string>> block{
      {"1", "0", "0", "0", "2.5"}, {"1", "10", "0", "0", "2.5"}, {"1", "10", "10", "0", "2.5"}};
  project.write_table("dom_eval_perval", fields, block);
  const auto shown_before = driver.shown().size();
  form().Command20.click();
  EXPECT_EQ(driver.shown().size(), shown_before);
  // The block, the legend's heading, and its one class: a square and its range.
  EXPECT_EQ(platform::dm::design_window().all_strings().size(), 4u);
}

// The frame "PLOTS" stays hidden; its buttons run the plots over domains as the value plot runs its own.
TEST_F(GradeControlTools, HiddenPlotsOverDomains) {
  EXPECT_FALSE(form().Frame6.visible());
  struct Case {
    forms::CommandButton& button;
    const char* file;
    const char* command;
  };
  const Case cases[] = {{form().Command19, "dom_eval_per", "opsys 'mblkid_dom.epr'"},
                        {form().Command20, "dom_eval_perval", "opsys 'mblkval_dom.epr'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    recorder.clear();
    driver.expect_message(std::string("File ") + c.file +
                          ".dm is missing. Make sure file is in working directory");
    c.button.click();
    EXPECT_TRUE(recorder.commands().empty());
    project.write_table(c.file, {"PVALUE", "XP", "YP", "ZP", "AU"},
                        {{"7", "0", "0", "0", "1"}, {"7", "4", "0", "0", "1"}, {"7", "4", "4", "0", "1"}});
    c.button.click();
    EXPECT_EQ(recorder.commands(), (std::vector<std::string>{c.command}));
  }
  // The two missing files were told; the plots that were drawn said nothing.
  EXPECT_EQ(driver.shown().size(), 2u);
}

TEST_F(GradeControlTools, CreateBhaImportsTheExportWhenTheProgramIsMissing) {
  shell::clear_step_registry();
  int imports = 0;
  shell::register_step_routine("m_import_strativo_bh_p023", [&] { ++imports; });
  // Not an error: the import runs on the export the project holds, and the person is told so.
  driver.expect_message(
      "Strativo is not on this computer, so it was not started: bha is built from the bha.csv already in "
      "the project directory.");
  form().Command14.click();
  EXPECT_EQ(imports, 1);
  EXPECT_TRUE(background_window()->visible());
  shell::clear_step_registry();
}

// "Exit", and the window's title bar, which leaves as "Exit" does: nobody is left among the step's
// other windows.
TEST_F(GradeControlTools, ExitKeepsThePrototypesAndClosesTheStep) {
  struct Case {
    const char* how;
    void (*leave)(frm_gc&);
  };
  const Case cases[] = {
      {"Exit", [](frm_gc& f) { f.Command15.click(); }},
      {"title bar", [](frm_gc& f) { f.close_by_user(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    for (int block = 0; block < 8; ++block)
      for (int k = 1; k <= 9; ++k)
        prototypes().Text1[10 * block + k].set_text(std::to_string(10 * block + k));
    forms::instance<frm_reefs>().show();
    form().show();
    c.leave(form());
    const auto lines = testing_support::file_lines(drives, "C:\\proj\\prop_orig_defaults.txt");
    ASSERT_EQ(lines.size(), 8u);
    // Nine items in print zones of 14 columns.
    EXPECT_EQ(lines[0],
              "1             2             3             4             5             6             7       "
              "      8             9");
    EXPECT_EQ(lines[7],
              "71            72            73            74            75            76            77      "
              "      78            79");
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(prototypes().loaded());
    EXPECT_FALSE(forms::instance<frm_reefs>().loaded());
    EXPECT_FALSE(background_window() && background_window()->loaded());
    EXPECT_TRUE(testing_support::main_window().visible());
    std::filesystem::remove(base::resolve("C:\\proj\\prop_orig_defaults.txt"));
  }
}

}  // namespace
