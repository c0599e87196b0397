// The step boxes of the grade-control options (the forms each shows, places and unloads, the batch
// flag), the option groups, "?", "Apply" through the registry of steps and "Exit" with level.txt.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/drives.h"
#include "gradecontrol/frm_flag.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "support/tool_tips.h"

namespace {

// Stand-ins for the forms of other subsystems that the boxes show: each has an "Apply" button.
template <const char* Name>
class StandInStepForm : public forms::Form {
 public:
  static constexpr const char* form_name = Name;
  StandInStepForm() : Form(form_name) {}
  forms::CommandButton Command1{*this, "Command1"};
};
constexpr char kCompspec[] = "frm_compspec";
constexpr char kDiptol[] = "diptol";
constexpr char kDilution[] = "frm_dilution";

class FrmFlagSteps : public testing_support::FormsTest {
 protected:
  FrmFlagSteps() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    drives.write("C:\\proj\\OXV.mdb", "");  // the origins form wants the project database
    shell::clear_step_registry();
    shell::register_step_form<StandInStepForm<kCompspec>>();
    shell::register_step_form<StandInStepForm<kDiptol>>();
    shell::register_step_form<StandInStepForm<kDilution>>();
    shell::register_step_form<frm_reefs>();
    shell::register_step_form<frm_sel_var>();
  }
  ~FrmFlagSteps() override { shell::clear_step_registry(); }
  frm_flag& form() { return forms::instance<frm_flag>(); }

  // The visible forms among those the boxes show, with their places.
  std::map<std::string, std::pair<int, int>> shown() {
    std::map<std::string, std::pair<int, int>> places;
    for (const char* name : {"frm_reefs", "frm_sel_var", "FRM_PROP", kCompspec, kDiptol, kDilution})
      if (forms::Form* f = shell::step_form(name); f && f->visible()) places[name] = {f->left(), f->top()};
    return places;
  }
  bool loaded(const char* name) {
    forms::Form* f = shell::step_form(name);
    return f && f->loaded();
  }
  testing_support::TempDrives drives;
};

TEST_F(FrmFlagSteps, TickingABoxShowsItsFormsAtTheirPlacesAndUntickingUnloadsThem) {
  using Places = std::map<std::string, std::pair<int, int>>;
  struct Case {
    const char* box;
    Places ticked;
    std::vector<const char*> unloaded;
  };
  const std::vector<Case> cases{
      {"Check1", {{kCompspec, {13000, 10000}}}, {kCompspec}},
      {"Check2", {{"frm_reefs", {9000, 0}}, {"frm_sel_var", {12000, 0}}}, {"frm_reefs", "frm_sel_var"}},
      {"Check4", {{kDiptol, {10000, 9000}}, {"frm_reefs", {9000, 0}}}, {kDiptol, "frm_reefs"}},
      {"Check5", {{"frm_reefs", {9000, 0}}}, {"frm_reefs"}},
      {"Check6", {{"frm_reefs", {9000, 0}}, {"frm_sel_var", {12000, 0}}}, {"frm_reefs", "frm_sel_var"}},
      {"Check8",
       {{"frm_reefs", {9000, 0}}, {"FRM_PROP", {4000, 0}}, {"frm_sel_var", {12000, 0}}},
       {"frm_reefs", "frm_sel_var"}},
      {"Check10", {{"frm_reefs", {9000, 0}}, {"frm_sel_var", {12000, 0}}}, {"frm_reefs", "frm_sel_var"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    for (const char* name : {"frm_reefs", "frm_sel_var", kCompspec, kDiptol, kDilution})
      if (loaded(name)) shell::step_form(name)->unload();
    form().unload();
    auto& box = dynamic_cast<forms::CheckBox&>(*form().control(c.box));
    form().show();
    shell::step_form("FRM_PROP")->unload();  // the load shows it; each case starts without it
    g_batch_flag = 0;
    box.set_value(forms::vbChecked);
    EXPECT_EQ(shown(), c.ticked);
    box.set_value(forms::vbUnchecked);
    for (const char* name : c.unloaded) EXPECT_FALSE(loaded(name)) << name;
    EXPECT_EQ(g_batch_flag, 0) << "only the start model and the dilution set the batch flag";
  }
  // The geological model disables the dip-tolerance form's own "Apply".
  form().Check4.set_value(forms::vbChecked);
  EXPECT_FALSE(shell::step_form(kDiptol)->control("Command1")->enabled());
}

TEST_F(FrmFlagSteps, StartModelAndDiluteSetTheBatchFlagOnEveryClick) {
  form().show();
  form().Check3.set_value(forms::vbChecked);
  EXPECT_EQ(g_batch_flag, -1);
  EXPECT_EQ(shown().at("frm_reefs"), (std::pair{5000, 0}));
  EXPECT_EQ(shown().at("FRM_PROP").first, 9000);
  EXPECT_FALSE(shell::step_form("FRM_PROP")->control("Command15")->enabled());
  g_batch_flag = 0;
  form().Check3.set_value(forms::vbUnchecked);
  EXPECT_EQ(g_batch_flag, -1);
  EXPECT_FALSE(loaded("frm_reefs"));

  g_batch_flag = 0;
  form().Check14.set_value(forms::vbChecked);
  EXPECT_EQ(g_batch_flag, -1);
  EXPECT_EQ(shown().at(kDilution), (std::pair{12000, 0}));
  EXPECT_EQ(shown().at("frm_reefs"), (std::pair{9000, 0}));

  // Closed without "Exit" (the window's close box), the form puts back the flag it found: a flag left
  // at -1 would make the menus' steps end without a word.
  form().unload();
  EXPECT_EQ(g_batch_flag, 0);
  g_batch_flag = kTrue;  // a chain's, when the form is opened again
  form().show();
  form().Check3.set_value(forms::vbChecked);
  form().unload();
  EXPECT_EQ(g_batch_flag, kTrue);
}

TEST_F(FrmFlagSteps, AddReefCodesKeepsTheDilutionChoice) {
  form().show();
  form().Option5.set_value(true);
  EXPECT_TRUE(form().Option7.value()) << "\"Dil\" stays chosen";
  EXPECT_EQ(shown().at("frm_reefs"), (std::pair{10000, 0}));
  form().Option6.set_value(true);
  EXPECT_TRUE(form().Option5.value()) << "choosing \"Un Dil\" leaves \"Add Reef Codes\"";
  EXPECT_FALSE(form().Option7.value()) << "\"Un Dil\" and \"Dil\" stay a pair";
  form().Option5.fire(forms::Event::DblClick);
  EXPECT_FALSE(form().Option5.value()) << "the user can take \"Add Reef Codes\" off";
  EXPECT_TRUE(form().Option6.value());
}

TEST_F(FrmFlagSteps, QuestionMarkListsTheRequiredFiles) {
  form().show();
  driver.expect_message(
      "The following Files are required:\rCollar file.csv Assay file.csv  Stratigraphic file.csv (make sure "
      "the "
      "file names are correct!)\rSelect the Data Compilation option if more import options are required");
  driver.click(form().Command3);
  EXPECT_TRUE(driver.shown().back().style & 4096) << "system modal";
}

TEST_F(FrmFlagSteps, ToolTipsOfTheStepBoxes) {
  const testing_support::ToolTips tips = testing_support::tool_tips_of(form());
  EXPECT_EQ(tips.size(), 9u);
  EXPECT_EQ(tips.at("Check3"), "Output File is [REEF]STM.DM");
  EXPECT_EQ(tips.at("Text5"), "All blocks below this Level will be ignored");
  EXPECT_EQ(tips.at("Check1"), "Bha file is used to create compall1 for specific reefs");
}

TEST_F(FrmFlagSteps, ApplyRunsTheChainThroughTheRegistry) {
  int runs = 0;
  shell::register_step_routine("m_frm_flag_p", [&] { ++runs; });
  form().show();
  driver.click(form().Command1);
  EXPECT_EQ(runs, 1);
}

TEST_F(FrmFlagSteps, ApplyWithoutTheChainSaysSoAndShowsTheMainWindow) {
  form().show();
  driver.answer(dialogs::vbOK);
  driver.click(form().Command1);
  EXPECT_TRUE(testing_support::main_window().visible());
}

// "Exit", and the window's title bar, which leaves as "Exit" does.
TEST_F(FrmFlagSteps, ExitKeepsTheLevelBandForTheNextLoad) {
  struct Case {
    const char* how;
    std::function<void(forms::TestDriver&, frm_flag&)> leave;
  };
  const Case cases[] = {
      {"Exit", [](forms::TestDriver& d, frm_flag& f) { d.click(f.Command2); }},
      {"title bar", [](forms::TestDriver&, frm_flag& f) { f.close_by_user(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    form().show();
    form().Check3.set_value(forms::vbChecked);  // batch flag set, reefs and origins shown
    form().Text7.set_text("1000");
    form().Text5.set_text("950");
    c.leave(driver, form());
    EXPECT_EQ(drives.read("C:\\proj\\level.txt"), "1000,950\r\n");
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(loaded("frm_reefs"));
    EXPECT_FALSE(loaded("FRM_PROP"));
    EXPECT_TRUE(testing_support::main_window().visible());
    EXPECT_EQ(g_batch_flag, 0);
    EXPECT_EQ(form().Text7.text(), "1000");
    EXPECT_EQ(form().Text5.text(), "950");
    drives.write("C:\\proj\\level.txt", "966,939\r\n");
    form().unload();
  }
}

}  // namespace
