// The information-effect perimeters: the commands sent for each domain saved (golden transcript), the
// records each sequence of answers leaves in <reef>info_per through the stand-in, the checks of the
// dialog's tags and of the saved perimeter, and a project without composites.
#include "postprocessing/info_perimeters.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_scene.h"
#include "platform/dialogs.h"
#include "post_fixture.h"
#include "postprocessing/frm_infoper.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/postprocessing_steps.h"
#include "reporting/frm_cutoff.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "shell/workflow_buttons.h"
#include "support/shell_windows.h"

namespace {

using post_testing::write;
using Lines = std::vector<std::string>;
using Row = std::vector<std::string>;

const Lines kPerimeterFields = {"XP", "YP", "ZP", "COLOUR", "PVALUE", "PTN", "LINK"};
const Lines kStoredFields = {"XP", "YP", "ZP", "COLOUR", "PVALUE", "PTN", "DOM", "REFNUM", "USEREEF:A8"};

// What the user does in the dialog for one domain: digitise (the perimeter's XP values, saved as
// _tmpper; none: nothing saved), change the tags, then press a button.
struct Answer {
  enum Button { Save, Next } button;
  std::vector<int> digitised = {};
  const char* ref_number = nullptr;  // nullptr: as preset
  const char* use_reef = nullptr;
};

class InfoPerimeters : public helpers_testing::StandinProject {
 protected:
  InfoPerimeters() {
    testing_support::register_shell_windows();
    register_postprocessing_steps();
    g_site_profile = 3;
    g_domain_type = 1;
    g_time_delay = 10;
    write("reef_4.txt", "A1\r\nB\r\n");
    project.write_table("compall1", {"BHID:A8", "AU"}, {{"BH1", "2"}});
    driver.on_modal<frm_infoper>([this](frm_infoper& dialog) { answer(dialog); });
  }
  void digitise(const std::vector<int>& xs) {
    std::vector<Row> rows;
    int ptn = 1;
    for (int x : xs) rows.push_back({std::to_string(x), "50", "100", "3", "9", std::to_string(ptn++), "7"});
    project.write_table("_tmpper", kPerimeterFields, rows);
  }
  void answer(frm_infoper& dialog) {
    ASSERT_FALSE(answers.empty()) << "dialog shown for " << dialog.Label4.caption();
    const Answer a = answers.front();
    answers.pop_front();
    shown.push_back(dialog.Label4.caption() + " | " + dialog.Text1.text() + " " + dialog.Text2.text() + " " +
                    dialog.Text3.text());
    if (!a.digitised.empty()) digitise(a.digitised);
    if (a.ref_number) dialog.Text2.set_text(a.ref_number);
    if (a.use_reef) dialog.Text3.set_text(a.use_reef);
    driver.click(a.button == Answer::Save ? dialog.Command1 : dialog.Command2);
  }
  void run(std::vector<Answer> script) {
    answers.assign(script.begin(), script.end());
    shell::call_step(post_steps::kInfoPerimeters);
    EXPECT_TRUE(answers.empty());
  }
  Lines field(const char* name) { return project.column("A1info_per", name); }

  std::deque<Answer> answers;
  Lines shown;
};

TEST_F(InfoPerimeters, StoredRecordsFollowTheAnswers) {
  struct Case {
    const char* title;
    std::vector<Row> old_file;  // empty: no A1info_per yet
    std::vector<Answer> answers;
    Lines xp, dom, pvalue, refnum, usereef;
  };
  const std::vector<Row> old_file = {{"90", "0", "0", "1", "1", "1", "1", "11", "A1"},
                                     {"91", "0", "0", "2", "2", "1", "2", "21", "A1"}};
  const Case cases[] = {
      {"save 1, save 2",
       {},
       {{Answer::Save, {10, 11}}, {Answer::Save, {20, 21}}},
       {"10", "11", "20", "21"},
       {"1", "1", "2", "2"},
       {"1", "1", "2", "2"},
       {"11", "11", "21", "21"},
       {"A1", "A1", "A1", "A1"}},
      {"save 1, next 2",
       {},
       {{Answer::Save, {10, 11}}, {Answer::Next}},
       {"10", "11"},
       {"1", "1"},
       {"1", "1"},
       {"11", "11"},
       {"A1", "A1"}},
      {"next 1, save 2 over an old file: domain 2 replaced, domain 1 kept",
       old_file,
       {{Answer::Next}, {Answer::Save, {20, 21}}},
       {"90", "20", "21"},
       {"1", "2", "2"},
       {"1", "2", "2"},
       {"11", "21", "21"},
       {"A1", "A1", "A1"}},
      {"next 1, save 2, no file yet: the second domain starts it",
       {},
       {{Answer::Next}, {Answer::Save, {20, 21}}},
       {"20", "21"},
       {"2", "2"},
       {"2", "2"},
       {"21", "21"},
       {"A1", "A1"}},
      {"next on every domain leaves the old file",
       old_file,
       {{Answer::Next}, {Answer::Next}},
       {"90", "91"},
       {"1", "2"},
       {"1", "2"},
       {"11", "21"},
       {"A1", "A1"}},
      {"changed tags stored as typed",
       {},
       {{Answer::Save, {10}, "15", "B"}, {Answer::Next}},
       {"10"},
       {"1"},
       {"1"},
       {"15"},
       {"B"}},
  };
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(base::resolve("C:\\proj\\A1info_per.dm"));
    std::filesystem::remove(base::resolve("C:\\proj\\_tmpper.dm"));
    if (!c.old_file.empty()) project.write_table("A1info_per", kStoredFields, c.old_file);
    shown.clear();
    run(c.answers);
    EXPECT_EQ(shown, (Lines{"Reef A1 Domain 1 | 1 11 A1", "Reef A1 Domain 2 | 2 21 A1"}));
    if (c.xp.empty()) continue;
    EXPECT_EQ(field("XP"), c.xp);
    EXPECT_EQ(field("DOM"), c.dom);
    EXPECT_EQ(field("PVALUE"), c.pvalue);
    EXPECT_EQ(field("REFNUM"), c.refnum);
    EXPECT_EQ(field("USEREEF"), c.usereef);
    EXPECT_EQ(field("LINK"), (Lines{"<no field LINK>"}));
  }
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

TEST_F(InfoPerimeters, SaveWithoutASavedPerimeterAsksAgain) {
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  driver.expect_message(
      "No perimeter _tmpper was found in the project directory. Digitise the perimeter in the design window "
      "and press Done there, which saves it as _tmpper; then press \"Save Info Perimeter\" again (or "
      "\"Next\" "
      "to leave this domain).");
  run({{Answer::Save}, {Answer::Save, {10}}, {Answer::Next}});
  EXPECT_EQ(shown, (Lines{"Reef A1 Domain 1 | 1 11 A1", "Reef A1 Domain 1 | 1 11 A1",
                          "Reef A1 Domain 2 | 2 21 A1"}));
  EXPECT_EQ(field("XP"), (Lines{"10"}));
  // The user's own perimeter file is left as saved.
  EXPECT_EQ(project.column("_tmpper", "LINK"), (Lines{"7"}));
}

// Cancel in the design window leaves the domain as "Next" does: no dialog, nothing stored for it.
TEST_F(InfoPerimeters, CancelInTheDesignWindowLeavesTheDomain) {
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  write("dminteractive.txt",
        "window point 5 5\r\nwindow point 6 6\r\nwindow finish\r\nwindow cancel\r\n"
        "window point 20 50\r\nwindow point 30 50\r\nwindow finish\r\nwindow done\r\n");
  run({{Answer::Save}});
  EXPECT_EQ(shown, (Lines{"Reef A1 Domain 2 | 2 21 A1"}));
  EXPECT_EQ(field("XP"), (Lines{"20", "30"}));
  EXPECT_EQ(field("DOM"), (Lines{"2", "2"}));
}

// The composites the step loads are in the window, drawn, and the view framed on them when the user
// is handed the window for each domain: here two composites of hole DD1, 2 m long at Z 1151 and
// 1149, round (1200, 2100).
TEST_F(InfoPerimeters, TheUserDigitisesOverTheComposites) {
  project.write_table(
      "compall1", {"BHID:A8", "FROM", "TO", "X", "Y", "Z", "AU"},
      {{"DD1", "0", "2", "1200", "2100", "1151", "2"}, {"DD1", "2", "4", "1200", "2100", "1149", "5"}});
  struct SeeingHost : platform::DesignWindowHost {
    void show() override {}
    void changed() override {}
    platform::UserTaskEnd run(const platform::UserTask&) override {
      const auto& window = platform::dm::design_window();
      platform::dm::SceneFiles files;
      const auto plan = platform::dm::ViewCamera::plan(window.view_plane.value_or(0));
      seen.push_back(std::to_string(window.drillholes.size()) + " hole file(s), " +
                     std::to_string(platform::dm::build_scene(window, plan, {}, files).hole_samples.size()) +
                     " samples drawn, plan at " + std::to_string(static_cast<int>(plan.origin()[2])));
      return platform::UserTaskEnd::cancelled;
    }
    Lines seen;
  } host;
  platform::set_design_window_host(&host);
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  run({});
  platform::set_design_window_host(nullptr);
  // The zoom-all puts the plan at the middle of the composites, 1150.
  EXPECT_EQ(host.seen, (Lines{"1 hole file(s), 2 samples drawn, plan at 1150",
                              "1 hole file(s), 2 samples drawn, plan at 1150"}));
}

TEST_F(InfoPerimeters, TagsThatCannotBeStoredAreRefused) {
  struct Case {
    const char* ref_number;
    const char* use_reef;
    const char* refused;  // the caption of the refused box, nullptr when the tags are taken
  };
  const Case cases[] = {
      {"21", "B", nullptr},          {" 7 ", "A1", nullptr},      {"2.5", "A1", "Ref Number"},
      {"", "A1", "Ref Number"},      {"1,1", "A1", "Ref Number"}, {"0", "A1", "Ref Number"},
      {"1e308", "A1", "Ref Number"}, {"11", "C", "Use Reef"},     {"11", "A1\"", "Use Reef"},
      {"11", "a1", "Use Reef"},      {"11", "A1 ", "Use Reef"},
  };
  auto& dialog = forms::instance<frm_infoper>();  // the project's reefs are A1 and B
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ref_number) + "|" + c.use_reef);
    dialog.show();
    dialog.Text2.set_text(c.ref_number);
    dialog.Text3.set_text(c.use_reef);
    g_prompts_off = kFalse;
    if (c.refused) {
      const std::string holds = c.refused == std::string("Ref Number") ? c.ref_number : c.use_reef;
      const std::string wanted = c.refused == std::string("Ref Number") ? "a whole number from 1 to 999999999"
                                                                        : "one of the project's reef codes";
      driver.expect_message("The box \"" + std::string(c.refused) + "\" of the Info_per form must hold " +
                            wanted + " (it holds \"" + holds + "\"). The perimeter was not stored.");
    }
    driver.click(dialog.Command1);
    EXPECT_EQ(g_prompts_off == kTrue, c.refused == nullptr);
    EXPECT_EQ(dialog.visible(), c.refused != nullptr);
  }
  dialog.unload();

  // In the step the refusal keeps the dialog open: the user corrects the box and saves.
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  driver.on_modal<frm_infoper>([this](frm_infoper& dialog) {
    if (shown.empty()) {
      digitise({10});
      dialog.Text3.set_text("A1'");
      driver.expect_message(
          "The box \"Use Reef\" of the Info_per form must hold one of the project's reef codes (it holds "
          "\"A1'\"). The perimeter was not stored.");
      driver.click(dialog.Command1);
      EXPECT_TRUE(dialog.visible());
      dialog.Text3.set_text("B");
      driver.click(dialog.Command1);
    } else {
      driver.click(dialog.Command2);
    }
    shown.push_back(dialog.Label4.caption());
  });
  shell::call_step(post_steps::kInfoPerimeters);
  EXPECT_EQ(field("USEREEF"), (Lines{"B"}));
}

class InfoPerimetersRecorded : public helpers_testing::RecordedProject {
 protected:
  InfoPerimetersRecorded() {
    testing_support::register_shell_windows();
    register_postprocessing_steps();
    g_site_profile = 3;
    g_domain_type = 1;
    write("reef_4.txt", "A1\r\nB\r\n");
    write("_tmpper.dm", "");
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n2\r\n");
    // The first stored domain makes the reef's file.
    recorder.write_file_on("&OUT=A1info_per", "A1info_per.dm", "");
    driver.on_modal<frm_infoper>([this](frm_infoper& dialog) { driver.click(dialog.Command1); });
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  }
  std::vector<std::string> display_calls() const {
    std::vector<std::string> calls;
    for (const auto& call : recorder.calls())
      if (call.method == "LoadFileWithOptions") calls.push_back(call.text);
    return calls;
  }
};

const Lines kDomainList = {"del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
                           "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "wait 10"};

TEST_F(InfoPerimetersRecorded, GoldenTranscriptOfTwoSavedDomains) {
  write("compall1.dm", "");
  g_time_delay = 10;
  shell::call_step(post_steps::kInfoPerimeters);
  Lines expected = {"unload-all-data", "zoom-all-graphics"};
  expected.insert(expected.end(), kDomainList.begin(), kDomainList.end());
  const Lines rest = {
      "selcop  &IN=_tmpper &OUT=_tmpper2 *F1=XP *F2=YP *F3=ZP *F4=COLOUR *F5=PVALUE *F6=PTN @KEEPALL=0",
      "extra  &IN=_tmpper2 &OUT=_tmpper3 @ECHO=0 'DOM=1' 'REFNUM=11' 'USEREEF;A8=\"A1\"' 'PVALUE=1' 'GO'",
      "copy  &IN=_tmpper3 &OUT=A1info_per",
      "selcop  &IN=_tmpper &OUT=_tmpper2 *F1=XP *F2=YP *F3=ZP *F4=COLOUR *F5=PVALUE *F6=PTN @KEEPALL=0",
      "extra  &IN=_tmpper2 &OUT=_tmpper3 @ECHO=0 'DOM=2' 'REFNUM=21' 'USEREEF;A8=\"A1\"' 'PVALUE=2' 'GO'",
      "copy  &IN=A1info_per &OUT=_tmpper4 {DOM<>2}",
      "append  &IN1=_tmpper4 &IN2=_tmpper3 &OUT=_tmpper5 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
      "copy  &IN=_tmpper5 &OUT=A1info_per",
      "unload-all-data"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_EQ(display_calls(), (Lines{"compall1.dm||"}));
  EXPECT_EQ(g_current_reef, "A1");
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

TEST_F(InfoPerimetersRecorded, MissingCompositesAreToldAndTheStepGoesOn) {
  g_time_delay = 10;
  driver.expect_message(
      "compall1.dm is not in the project directory: the composites are not shown while you digitise.");
  shell::call_step(post_steps::kInfoPerimeters);
  EXPECT_TRUE(display_calls().empty());
  EXPECT_EQ(driver.transcript.back(), "unload-all-data");
  EXPECT_EQ(driver.transcript.size(), 2u + kDomainList.size() + 8u + 1u);
}

TEST_F(InfoPerimetersRecorded, FailureAndRefusalsLeaveAWindow) {
  write("compall1.dm", "");
  // No reef ticked: told, nothing sent.
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbUnchecked);
  driver.expect_message("You have not selected any reefs");
  shell::call_step(post_steps::kInfoPerimeters);
  EXPECT_TRUE(driver.transcript.empty());
  // A command the package rejects: logged as 423 and the background window comes back.
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  recorder.raise_on("append  ");
  shell::call_step(post_steps::kInfoPerimeters);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{423}));
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

}  // namespace

namespace {

// The demo project's reef codes, composites and domain perimeters, and the post-processing panel
// shown from the main window with reef A1 ticked.
frm_post& demo_panel(InfoPerimeters& test) {
  g_site_profile = 2;  // reef codes from reef_4.txt
  const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
  std::filesystem::remove(base::resolve("C:\\proj\\reef_4.txt"));
  std::filesystem::copy_file(demo / "reef_4.txt", base::resolve("C:\\proj\\reef_4.txt"));
  {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const std::string name : {"compall1", "A1dom_per"}) {
      std::filesystem::copy_file(demo / (name + ".asc"), base::resolve("C:\\proj\\" + name + ".asc"));
      dm->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
    }
  }
  write("OXV.mdb", "");
  write("prop_orig_defaults.txt", post_testing::kPrototypes);
  write("cur_cutoff.txt", "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n");
  forms::instance<frm_cutoff>();  // the cut-off editor shown beside the panel
  EXPECT_TRUE(shell::run_workflow_button("Command22"));
  auto& panel = forms::instance<frm_post>();
  EXPECT_TRUE(panel.visible());
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  (void)test;
  return panel;
}

// From the main window on the demo project: "Post Processing" shows the panel, and "Create Info
// Perimeters" stores the perimeters of reef A1's two domains from its perimeters and composites.
TEST_F(InfoPerimeters, PanelAndPerimetersOnTheDemoProject) {
  auto& panel = demo_panel(*this);
  answers.assign({Answer{Answer::Save, {1000, 1100, 1100}}, Answer{Answer::Save, {1200, 1250}}});
  driver.click(panel.Command8);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(shown, (Lines{"Reef A1 Domain 1 | 1 11 A1", "Reef A1 Domain 2 | 2 21 A1"}));
  base::ch_dir("C:\\proj");
  EXPECT_EQ(field("XP"), (Lines{"1000", "1100", "1100", "1200", "1250"}));
  EXPECT_EQ(field("DOM"), (Lines{"1", "1", "1", "2", "2"}));
  EXPECT_EQ(field("REFNUM"), (Lines{"11", "11", "11", "21", "21"}));
  EXPECT_TRUE(panel.visible());
  EXPECT_TRUE(log->entries().empty());
}

// The same with the user digitising each domain's perimeter in the design window (a scripted
// session per domain): Done saves it as _tmpper, the dialog stores it with its tags. Domain 2's
// _tmpper holds domain 2's perimeter only, though domain 1's stays in the window.
TEST_F(InfoPerimeters, PerimetersDigitisedInTheDesignWindowOnTheDemoProject) {
  auto& panel = demo_panel(*this);
  write("dminteractive.txt",
        "window point 1000 2000 1200\r\nwindow point 1040 2000 1200\r\nwindow point 1040 2030 1200\r\n"
        "window close\r\nwindow finish\r\nwindow done\r\n"
        "window point 1100 2000 1200\r\nwindow point 1150.5 2000 1200\r\nwindow point 1150.5 2060.25 1200\r\n"
        "window close\r\nwindow finish\r\nwindow done\r\n");
  answers.assign({Answer{Answer::Save}, Answer{Answer::Save}});
  driver.click(panel.Command8);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(shown, (Lines{"Reef A1 Domain 1 | 1 11 A1", "Reef A1 Domain 2 | 2 21 A1"}));
  base::ch_dir("C:\\proj");
  EXPECT_EQ(field("XP"), (Lines{"1000", "1040", "1040", "1000", "1100", "1150.5", "1150.5", "1100"}));
  EXPECT_EQ(field("YP"), (Lines{"2000", "2000", "2030", "2000", "2000", "2000", "2060.25", "2000"}));
  EXPECT_EQ(field("DOM"), (Lines{"1", "1", "1", "1", "2", "2", "2", "2"}));
  EXPECT_EQ(field("PVALUE"), (Lines{"1", "1", "1", "1", "2", "2", "2", "2"}));
  EXPECT_EQ(project.column("_tmpper", "XP"), (Lines{"1100", "1150.5", "1150.5", "1100"}));
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
