// The workflow buttons of the main window: for each button and site profile variant, the operation
// code stored, the forms shown in order and where they stand, and whether the main window is shown;
// the check that makes an unbuilt step say so; the borehole-database program's start.
#include "shell/workflow_buttons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "shell/frm_main.h"
#include "shell/step_registry.h"
#include "shell_fixture.h"
#include "step_stubs.h"

namespace {

using shell_test::RecordingView;
using shell_test::stub;

constexpr std::int16_t kNoCode = -7;
constexpr int kAnywhere = -1;

// Every form a workflow button opens.
const std::vector<std::string> kStepForms = {
    "Frm_import",    "frm_reefs",  "sel_proj_area", "frm_import2", "bh_database",  "frm_select",
    "frm_comp",      "frm_db",     "frm_sel_var",   "FRM_PROP",    "frm_stm_opt",  "frm_flag",
    "frm_gc",        "Frm_rotate", "frm_compspec",  "Frm_lm_ft",   "vantor",       "Frm_dom_op3",
    "qy_recon",      "frm_cgg",    "frm_geo_num",   "frm_whittle", "frm_dilution", "diptol",
    "frm_propgeo",   "frm_por",    "frm_sg",        "Frm_LM",      "FRM_GM_LM",    "frm_vgramr",
    "frm_variogram", "frm_krig",   "frm_post",      "frm_cutoff",  "frm_combine"};

class WorkflowButtons : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::clear_step_registry();
    shell_test::register_stubs(kStepForms, {"frm_select", "qy_recon", "frm_cgg", "bh_database"},
                               {{"FRM_PROP", {0, 0, 4000, 3000}},
                                {"frm_gc", {0, 0, 3500, 6000}},
                                {"frm_reefs", {0, 0, 3000, 5000}},
                                {"Frm_rotate", {0, 0, 2500, 2000}},
                                {"frm_compspec", {0, 0, 2000, 1500}},
                                {"vantor", {0, 0, 5000, 7000}}});
    driver.on_modal("frm_select", [](forms::Form& f) { f.hide(); });
    driver.on_modal("qy_recon", [](forms::Form& f) { f.hide(); });
  }
  void TearDown() override {
    shell::clear_step_registry();
    ShellTest::TearDown();
  }

  // Shows the main window as the user sees it before a click, with the shared state marked so that a
  // code or place not stored shows.
  void start(std::int16_t site_profile, std::int16_t domain_type) {
    forms::reset_runtime();
    g_site_profile = site_profile;
    drives.write("C:\\proj\\domtype.txt", " " + std::to_string(domain_type) + "\r\n");
    main().show();
    view.clear();
    g_op_code = kNoCode;
    g_next_left = 111;
    g_next_top = 222;
  }
  frmMain& main() { return forms::instance<frmMain>(); }

  RecordingView view{driver};
};

struct Shown {
  const char* form;
  int left = kAnywhere, top = kAnywhere;  // where it stands after the click
};

struct Case {
  const char* button;
  std::int16_t site_profile;
  std::vector<Shown> shown;
  std::int16_t code = kNoCode;
  bool main_shown = false;
  std::int16_t domain_type = 1;
  const char* question_option = "Option1";  // the answer to the model-kind question
  std::function<void()> also = {};
};

TEST_F(WorkflowButtons, EachButtonStoresItsCodeAndOpensItsFormsInTheirPlaces) {
  const auto disabled = [](const char* form, std::vector<const char*> controls) {
    for (const char* c : controls) EXPECT_FALSE(stub(form).control(c)->enabled()) << form << "." << c;
  };
  const Case cases[] = {
      {"Command8",
       1,
       {{"MDIForm1"}, {"Frm_import", 111, 222}, {"frm_reefs", 12000, 0}, {"sel_proj_area", 6350, 7600}}},
      {"Command8", 2, {{"MDIForm1"}, {"frm_import2", 10, 0}}},
      {"Command8", 6, {{"bh_database", 111, 222}}},
      {"Command9", 5, {{"frm_select"}, {"frmMain"}}, kNoCode, true},
      {"Command11", 5, {{"MDIForm1"}, {"frm_comp", 111, 222}}},
      {"Command12",
       1,
       {{"MDIForm1"},
        {"frm_db", 111, 222},
        {"frm_reefs", 6700, 0},
        {"sel_proj_area", 6700, 7150},
        {"frm_sel_var", 10500, 0}}},
      {"Command12",
       5,
       {{"MDIForm1"}, {"frm_db", 111, 222}, {"frm_reefs", 6700, 0}, {"frm_sel_var", 10500, 0}}},
      {"Command13",
       1,
       {{"MDIForm1"},
        {"FRM_PROP", 10, 0},
        {"frm_reefs", 4000, 0},
        {"sel_proj_area", 4000, 8010},
        {"frm_stm_opt", 7970, 0}},
       1},
      {"Command13",
       5,
       {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_reefs", 4000, 0}, {"frm_stm_opt", 7970, 0}},
       1},
      {"Command31",
       2,
       {{"MDIForm1"},
        {"frm_flag", 10, 0},
        {"Frm_lm_ft", 13000, 0},
        {"FRM_PROP", 13000, 0},
        {"frm_reefs", 8950, 0},
        {"frm_sel_var", 13000, 4650}},
       kNoCode,
       false,
       1,
       "Option1",
       [&] {
         disabled("FRM_PROP", {"Command4", "Command15"});
         EXPECT_TRUE(stub("FRM_PROP").Option4.value());
         EXPECT_TRUE(stub("FRM_PROP").Option2.value());
       }},
      {"Command31",
       5,
       {{"MDIForm1"},
        {"frm_gc", 10 + 4000 + 10, 10},
        {"Frm_rotate", 7530 + 3000 + 10, 10},
        {"frm_compspec", 10540, 10 + 2000 + 10},
        {"Frm_lm_ft", 10540 + 2000 + 10, 2020},
        {"FRM_PROP", 10, 10},
        {"frm_reefs", 4020 + 3500 + 10, 10},
        {"frm_sel_var", 7530, 10 + 5000 + 10}}},
      {"Command31",
       6,
       {{"MDIForm1"},
        {"Frm_lm_ft", 10, 3000 + 50},
        {"FRM_PROP", 10, 10},
        {"frm_reefs", 6010 + 5000 + 2000, 10},
        {"frm_sel_var", 13010, 5000 + 50},
        {"Frm_dom_op3", 6010, 7000 + 50},
        {"vantor", 10 + 4000 + 2000, 10}},
       kNoCode,
       false,
       1,
       "Option1",
       [&] {
         EXPECT_EQ(g_domain_type, 3);
         EXPECT_TRUE(stub("Frm_lm_ft").Option[12].value()) << "composite type CompBL1";
         for (int box : {11, 19, 31, 39, 51, 59, 71, 79})
           EXPECT_FALSE(stub("FRM_PROP").Text1[box].enabled()) << box;
         for (int box : {1, 9, 21, 29, 41, 49, 61, 69})
           EXPECT_TRUE(stub("FRM_PROP").Text1[box].enabled()) << box;
       }},
      {"Command27", 5, {{"qy_recon"}, {"frmMain"}}, kNoCode, true},
      {"Command18",
       5,
       {{"frm_cgg"},
        {"MDIForm1"},
        {"frm_reefs", 3960, 0},
        {"FRM_PROP", 10, 0},
        {"Frm_lm_ft", 4100, 7300},
        {"frm_sel_var", 7800, 0},
        {"frm_geo_num", 15000, 0}},
       7,
       false,
       1,
       "Option1",
       [] { EXPECT_FALSE(forms::find_form("frm_cgg")->loaded()); }},
      {"Command18",
       5,
       {{"frm_cgg"},
        {"MDIForm1"},
        {"frm_reefs"},
        {"FRM_PROP"},
        {"Frm_lm_ft"},
        {"frm_sel_var"},
        {"frm_geo_num"}},
       30,
       false,
       1,
       "Option2"},
      {"Command18",
       5,
       {{"frm_cgg"},
        {"MDIForm1"},
        {"frm_reefs"},
        {"FRM_PROP"},
        {"Frm_lm_ft"},
        {"frm_sel_var"},
        {"frm_geo_num"}},
       31,
       false,
       1,
       "Option3"},
      {"Command25", 5, {{"MDIForm1"}, {"frm_whittle", 10, 0}, {"frm_sel_var", 9360, 0}}},
      {"Command23", 5, {{"MDIForm1"}, {"frm_dilution", 10, 0}, {"frm_reefs", 10650, 0}}},
      {"Command3", 5, {{"MDIForm1"}, {"frm_reefs", 3960, 0}, {"FRM_PROP", 10, 0}, {"diptol", 7450, 0}}, 3},
      {"Command14", 5, {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_reefs", 3950, 0}}, 4},
      {"Command4", 5, {{"MDIForm1"}, {"frm_reefs", 3950, 0}, {"FRM_PROP", 10, 0}}, 8},
      {"Command15",
       1,
       {{"MDIForm1"},
        {"FRM_PROP", 10, 0},
        {"frm_reefs", 4100, 0},
        {"frm_geo_num", 13500, 0},
        {"sel_proj_area", 4100, 8010},
        {"frm_propgeo", 8000, 0}},
       5},
      {"Command15",
       5,
       {{"MDIForm1"},
        {"FRM_PROP", 10, 0},
        {"frm_reefs", 4100, 0},
        {"frm_geo_num", 13500, 0},
        {"frm_propgeo", 8000, 0}},
       5},
      {"Command17",
       1,
       {{"MDIForm1"},
        {"FRM_PROP", 10, 0},
        {"frm_reefs", 3960, 0},
        {"frm_por", 7900, 0},
        {"frm_geo_num", 15500, 0}},
       6},
      {"Command17", 2, {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_reefs", 3960, 0}, {"frm_sg", 8000, 0}}, 20},
      {"Command17", 5, {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_reefs", 3960, 0}, {"frm_sg", 8000, 0}}, 20},
      {"Command17", 6, {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_reefs", 3960, 0}, {"frm_sg", 7470, 0}}, 21},
      {"Command5",
       5,
       {{"MDIForm1"}, {"Frm_rotate", 4200, 0}, {"frm_reefs", 300, 0}, {"Frm_lm_ft", 300, 7000}},
       23,
       true,
       1,
       "Option1",
       [] {
         EXPECT_TRUE(stub("Frm_rotate").Command1.enabled());
         EXPECT_TRUE(stub("Frm_rotate").Command2.enabled());
       }},
      {"Command16",
       1,
       {{"MDIForm1"}, {"frm_reefs", 3950, 0}, {"sel_proj_area", 3950, 8000}, {"FRM_PROP", 10, 0}},
       2},
      {"Command16", 5, {{"MDIForm1"}, {"frm_reefs", 3950, 0}, {"FRM_PROP", 10, 0}}, 2},
      {"Command10",
       1,
       {{"MDIForm1"},
        {"FRM_PROP", 10, 0},
        {"Frm_LM", 7800, 6460},
        {"frm_reefs", 3960, 0},
        {"sel_proj_area", 3960, 8010},
        {"frm_sel_var", 7800, 0},
        {"Frm_lm_ft", 12370, 0},
        {"FRM_GM_LM", 12370, 3650}},
       22},
      {"Command10",
       5,
       {{"MDIForm1"},
        {"FRM_PROP", 10, 0},
        {"Frm_LM", 7800, 6460},
        {"frm_reefs", 3960, 0},
        {"frm_sel_var", 7800, 0},
        {"Frm_lm_ft", 12370, 0},
        {"FRM_GM_LM", 12370, 3650}},
       22},
      {"Command19",
       5,
       {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_reefs", 3960, 0}, {"frm_sel_var", 7800, 0}},
       9},
      {"Command20",
       5,
       {{"MDIForm1"},
        {"frm_vgramr", 12700, 0},
        {"frm_reefs", 8920, 0},
        {"frm_sel_var", 10, 4420},
        {"Frm_lm_ft", 4920, 4420},
        {"frm_variogram", 10, 0}},
       kNoCode,
       false,
       1,
       "Option1",
       [] { EXPECT_FALSE(stub("Frm_lm_ft").Command1.visible()) << "the panel's Apply is hidden"; }},
      {"Command20",
       5,
       {{"MDIForm1"},
        {"frm_vgramr", 12700, 0},
        {"frm_reefs", 8920, 0},
        {"frm_sel_var", 10, 4420},
        {"Frm_lm_ft", 4920, 4420},
        {"frm_variogram", 10, 0},
        {"Frm_dom_op3", 13600, 0}},
       kNoCode,
       false,
       3},
      {"Command21",
       5,
       {{"MDIForm1"},
        {"frm_krig", 10, 0},
        {"frm_reefs", 9620, 0},
        {"sel_proj_area", 10, 7810},
        {"frm_sel_var", 9620, 7000},
        {"FRM_PROP", 14520, 0}},
       kNoCode,
       false,
       1,
       "Option1",
       [&] {
         disabled("FRM_PROP", {"Command4", "Command15"});
       }},
      {"Command22",
       5,
       {{"MDIForm1"},
        {"frm_post", 10, 0},
        {"frm_reefs", 12300, 0},
        {"frm_cutoff", 16200, 5470},
        {"frm_sel_var", 16200, 0},
        {"Frm_lm_ft", 12300, 6990}},
       kNoCode,
       false,
       1,
       "Option1",
       [] {
         EXPECT_EQ(stub("frm_sel_var").Label3.caption(), "Select only one parameter!");
         EXPECT_FALSE(stub("Frm_lm_ft").Command1.visible());
       }},
      {"Command7", 5, {{"MDIForm1"}, {"frm_combine", 10, 0}}, 1},
      {"Command29",
       5,
       {{"MDIForm1"}, {"FRM_PROP", 10, 0}, {"frm_combine", 3960, 0}},
       300,
       false,
       1,
       "Option1",
       [&] {
         disabled("FRM_PROP", {"Command15"});
         EXPECT_TRUE(stub("FRM_PROP").Command4.enabled());
       }},
      {"Command6",
       5,
       {},
       kNoCode,
       true,
       1,
       "Option1",
       [&] {
         ASSERT_FALSE(driver.shown().empty());
         EXPECT_EQ(driver.shown().back().kind, forms::TestDriver::Shown::Kind::Popup);
         EXPECT_EQ(driver.shown().back().text, "mnumo");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + ", site profile " + std::to_string(c.site_profile) +
                 ", domain type " + std::to_string(c.domain_type) + ", " + c.question_option);
    start(c.site_profile, c.domain_type);
    driver.on_modal("frm_cgg", [option = c.question_option](forms::Form& question) {
      dynamic_cast<forms::OptionButton*>(question.control(option))->set_value(true);
      question.hide();
    });
    driver.click(main().workflow_button(c.button));

    std::vector<std::string> expected_order;
    for (const auto& s : c.shown) expected_order.push_back(s.form);
    EXPECT_EQ(view.shown(), expected_order);
    for (const auto& s : c.shown) {
      if (s.left == kAnywhere) continue;
      const forms::Form& form = *forms::find_form(s.form);
      EXPECT_TRUE(form.visible()) << s.form;
      EXPECT_EQ(form.left(), s.left) << s.form;
      EXPECT_EQ(form.top(), s.top) << s.form;
    }
    EXPECT_EQ(g_op_code, c.code);
    EXPECT_EQ(main().visible(), c.main_shown);
    EXPECT_FALSE(forms::program_ended());
    if (c.also) c.also();
  }
}

// A button with nothing to do for the site profile says so and which profiles it serves: it opens no
// panel (the grade-control panels without a chain have nothing to run and no way back) and the main
// window stays.
TEST_F(WorkflowButtons, AButtonWithNothingToDoForTheProfileSaysWhichProfilesItServes) {
  const struct {
    const char* button;
    std::int16_t site_profile;
    const char* message;
  } cases[] = {
      {"Command8", 3,
       "\"Data Compilation\" has nothing to do for site profile 3: it serves site profiles 1, 2, 5 and 6."},
      {"Command8", 4,
       "\"Data Compilation\" has nothing to do for site profile 4: it serves site profiles 1, 2, 5 and 6."},
      {"Command8", 7,
       "\"Data Compilation\" has nothing to do for site profile 7: it serves site profiles 1, 2, 5 and 6."},
      {"Command17", 3,
       "\"Add Pcode/SG/Dissol\" has nothing to do for site profile 3: it serves site profiles 1, 2, 5 and "
       "6."},
      {"Command17", 4,
       "\"Add Pcode/SG/Dissol\" has nothing to do for site profile 4: it serves site profiles 1, 2, 5 and "
       "6."},
      {"Command17", 7,
       "\"Add Pcode/SG/Dissol\" has nothing to do for site profile 7: it serves site profiles 1, 2, 5 and "
       "6."},
      {"Command31", 1,
       "\"Grade Control\" has nothing to do for site profile 1: it serves site profiles 2, 5 and 6."},
      {"Command31", 3,
       "\"Grade Control\" has nothing to do for site profile 3: it serves site profiles 2, 5 and 6."},
      {"Command31", 4,
       "\"Grade Control\" has nothing to do for site profile 4: it serves site profiles 2, 5 and 6."},
      {"Command31", 7,
       "\"Grade Control\" has nothing to do for site profile 7: it serves site profiles 2, 5 and 6."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + ", site profile " + std::to_string(c.site_profile));
    start(c.site_profile, 1);
    driver.expect_message(c.message);
    driver.click(main().workflow_button(c.button));
    EXPECT_TRUE(view.shown().empty());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(g_op_code, kNoCode);
  }
}

// "Add Geo and Grade Models" asks which kind of grade model to combine; closing that question by its
// window button is a cancel, not a "Continue" with the first kind.
TEST_F(WorkflowButtons, ClosingTheModelKindQuestionByItsWindowButtonCancelsTheStep) {
  start(5, 1);
  driver.on_modal("frm_cgg", [](forms::Form& question) { question.close_by_user(); });
  driver.click(main().workflow_button("Command18"));
  EXPECT_THAT(view.shown(), ::testing::ElementsAre("frm_cgg", "frmMain")) << "no form of the step";
  EXPECT_TRUE(main().visible());
  EXPECT_EQ(g_op_code, kNoCode);
  for (const char* form : {"frm_reefs", "FRM_PROP", "frm_geo_num"}) EXPECT_FALSE(stub(form).loaded()) << form;
  EXPECT_FALSE(forms::program_ended());
}

TEST_F(WorkflowButtons, AButtonWhoseFormsAreNotAllInThisBuildSaysSoAndChangesNothing) {
  shell::clear_step_registry();
  // "Global/Local Means" lacks Frm_LM, a form of grade estimation, which these tests never link.
  shell_test::register_stubs({"FRM_PROP", "frm_reefs", "frm_sel_var", "Frm_lm_ft", "FRM_GM_LM"});
  start(5, 1);
  EXPECT_EQ(
      shell::workflow_button_forms("Command10"),
      (std::vector<std::string>{"FRM_PROP", "Frm_LM", "frm_reefs", "frm_sel_var", "Frm_lm_ft", "FRM_GM_LM"}));
  driver.expect_message(kStepNotAvailable);
  driver.click(main().workflow_button("Command10"));
  EXPECT_TRUE(main().visible());
  EXPECT_EQ(g_op_code, kNoCode);
  EXPECT_THAT(view.shown(), ::testing::ElementsAre("frmMain")) << "no form of the step";
  EXPECT_FALSE(forms::find_form("MDIForm1")->loaded());
}

TEST_F(WorkflowButtons, AModalStepFormThatClosesWithoutAWindowBringsTheMainWindowBack) {
  // The reconciliation form's own end does not show the main window; the button's end does.
  start(5, 1);
  driver.click(main().workflow_button("Command27"));
  EXPECT_TRUE(main().visible());
  EXPECT_FALSE(forms::program_ended());
}

class BoreholeDatabaseProgram : public WorkflowButtons {
 protected:
  static constexpr const char* kProgram = "C:\\Program Files\\Velmoora Software\\Velmoora Strativo.exe";
  static constexpr const char* kSetting = "C:\\Program Files\\OXV\\strativo_start.txt";
};

TEST_F(BoreholeDatabaseProgram, StartsWithThePasswordOfTheInstallationSettingAsOneArgument) {
  drives.write(kProgram, "");
  drives.write(kSetting, "Qv7k2Zp4. with, comma\r\n");
  start(5, 1);
  driver.click(main().workflow_button("Command8"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{kProgram, "Qv7k2Zp4. with, comma"}));
  EXPECT_TRUE(main().visible()) << "the program runs beside the main window";
  EXPECT_TRUE(driver.message_texts().empty());
}

TEST_F(BoreholeDatabaseProgram, SaysWhyItDidNotStartAndKeepsTheMainWindow) {
  struct Failure {
    const char* name;
    bool installed;
    const char* setting;  // nullptr: no setting file
    bool starts;
    std::string message;
  };
  const Failure failures[] = {
      {"not installed", false, "secret\r\n", true, "Cannot find Strativo on your computer"},
      {"no setting", true, nullptr, true,
       "Strativo was not started: its start password is not set in C:\\Program "
       "Files\\OXV\\strativo_start.txt"},
      {"empty setting", true, "\r\n", true,
       "Strativo was not started: its start password is not set in C:\\Program "
       "Files\\OXV\\strativo_start.txt"},
      {"start refused", true, "secret\r\n", false, "Strativo could not be started"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove(base::resolve(kProgram));
    std::filesystem::remove(base::resolve(kSetting));
    if (f.installed) drives.write(kProgram, "");
    if (f.setting) drives.write(kSetting, f.setting);
    desktop::set_program_starter(
        [&](const std::vector<std::string>&, desktop::WindowStyle) { return f.starts; });
    start(5, 1);
    driver.expect_message(f.message);
    driver.click(main().workflow_button("Command8"));
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(driver.shown().back().style, dialogs::vbCritical);
    for (const auto& shown : driver.shown()) EXPECT_EQ(shown.text.find("secret"), std::string::npos);
  }
}

}  // namespace
