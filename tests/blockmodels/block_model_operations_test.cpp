// The origins form's Apply: which routine each operation code reaches, the refusals of codes 1, 4 and
// 5 with geomodels.txt, the kriging-neighbourhood loop, and the model-kind and model-count forms.
#include "blockmodels/block_model_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "base/drives.h"
#include "blockmodels/frm_cgg.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_propgeo.h"
#include "blockmodels/frm_stm_opt.h"
#include "blockmodels/krig_neighbourhood_loop.h"
#include "blockmodels/m_op1_p010.h"
#include "blockmodels/start_model_fixture.h"
#include "platform/datamine/recorder.h"
#include "platform/forms/box_check.h"
#include "shared/Frm_lm_ft.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shell/MDIForm1.h"
#include "shell/frm_main.h"
#include "shell/menu_commands.h"
#include "shell/shell_fixture.h"
#include "shell/step_registry.h"
#include "shell/workflow_buttons.h"

namespace {

constexpr const char* kGeoModels = "C:\\proj\\geomodels.txt";

// Every routine Apply may call, by name.
const std::vector<std::string> kRoutines = {"m_op1_p010",          "m_op2_p012",
                                            "m_op3_p080",          "m_op4_p081",
                                            "m_op5_p011",          "m_op6_p",
                                            "m_op7_p015",          "CreateDipDomainPerimeters",
                                            "m_op9_p084",          "CreateCentroidModels",
                                            "m_op20_p078",         "CreateSgWasteModel",
                                            "m_local_mean_p013",   "m_PlotData_p087",
                                            "m_qy_recon_blk_p040", "m_recon_tailings_p088",
                                            "m_op7_ldc_p083"};

// The kriging-neighbourhood form as Apply sees it: its three header labels.
class KnaStandIn : public forms::Form {
 public:
  KnaStandIn() : Form("kna") {}
  forms::Label Label47{*this, "Label47"};
  forms::Label Label49{*this, "Label49"};
  forms::Label Label51{*this, "Label51"};
};

// The porosity options form, shown beside the centroid models.
class PorosityStandIn : public forms::Form {
 public:
  PorosityStandIn() : Form("frm_por") { set_style({.kind = forms::FormKind::MdiChild}); }
};

template <class F>
void register_stand_in(const std::string& name) {
  shell::register_step_form(name, [name]() -> forms::Form& {
    return forms::detail::instance(name, [] { return std::make_unique<F>(); });
  });
}

class BlockModelOperations : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::clear_step_registry();
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
    g_site_profile = 5;
    g_project_dir = "C:\\proj";
    for (const auto& name : kRoutines)
      shell::register_step_routine(name, [this, name] {
        ran.push_back(name);
        background_hidden_while_running = !forms::instance<MDIForm1>().visible();
        current_dir = base::cur_dir();
      });
  }
  void TearDown() override {
    shell::clear_step_registry();
    ShellTest::TearDown();
  }

  // The step as a workflow button leaves it: the main window put away, the origins form and the reef
  // form in the background window, reef box `reef` ticked (0: none).
  void open_step(std::int16_t op_code, int reef = 1) {
    if (auto* main = forms::find_form("frmMain"); main->loaded()) main->hide();
    g_op_code = op_code;
    prop().show();
    reefs().show();
    if (reef) reefs().rcb[reef].set_value(forms::vbChecked);
    ran.clear();
  }
  FRM_PROP& prop() { return forms::instance<FRM_PROP>(); }
  frm_reefs& reefs() { return forms::instance<frm_reefs>(); }
  frm_geo_num& models() { return forms::instance<frm_geo_num>(); }
  bool main_shown() { return forms::instance<frmMain>().visible(); }
  bool background_shown() { return forms::instance<MDIForm1>().visible(); }

  std::vector<std::string> ran;
  bool background_hidden_while_running = false;
  std::string current_dir;
};

TEST_F(BlockModelOperations, EachCodeRunsItsRoutineAndTheMainWindowComesBack) {
  drives.write("C:\\proj\\spardip.dm", "");
  drives.write("C:\\proj\\epardip.dm", "");
  register_stand_in<PorosityStandIn>("frm_por");
  register_stand_in<KnaStandIn>("kna");
  platform::DatamineRecorder recorder;  // code 80 counts the reef's domains: none here
  recorder.write_file_on("output  &IN=_tmp", "_TMP.TXT", "");

  const std::map<int, std::vector<std::string>> expected = {
      {1, {"m_op1_p010"}},  // box 9 holds the design "1": no question
      {2, {"m_op2_p012"}},
      {3, {"m_op3_p080"}},
      {4, {"m_op4_p081"}},  // spardip.dm and epardip.dm present
      {5, {"m_op5_p011"}},  // no model of 2 to 4 ticked
      {6, {"m_op6_p"}},
      {7, {"m_op7_p015"}},
      {8, {"CreateDipDomainPerimeters"}},
      {9, {"m_op9_p084"}},
      {10, {"CreateCentroidModels"}},
      {20, {"m_op20_p078"}},
      {21, {"CreateSgWasteModel"}},
      {22, {"m_local_mean_p013"}},
      {23, {}},  // left by the rotation buttons: no branch
      {24, {"m_PlotData_p087"}},
      {25, {"m_qy_recon_blk_p040"}},
      {26, {"m_recon_tailings_p088"}},
      {27, {}},
      {28, {}},
      {29, {}},
      {30, {"m_op7_p015"}},
      {31, {"m_op7_p015"}},
      {71, {"m_op7_ldc_p083"}},
      {80, {}},  // a reef without domains: nothing asked, nothing shown
  };
  for (const auto& [code, routines] : expected) {
    SCOPED_TRACE(code);
    open_step(static_cast<std::int16_t>(code));
    base::ch_dir("c:\\");
    prop().Command15.click();
    EXPECT_EQ(ran, routines);
    if (!routines.empty()) {
      // The porosity options of code 10 are a child of the background window: showing them shows it.
      EXPECT_EQ(background_hidden_while_running, code != 10);
      EXPECT_EQ(current_dir, "C:\\proj");
    }
    EXPECT_FALSE(forms::instance<MDIForm1>().loaded());
    EXPECT_FALSE(prop().loaded());
    EXPECT_TRUE(main_shown());
    EXPECT_EQ(g_op_code, code);  // Apply leaves the code as it found it
  }
  EXPECT_TRUE(driver.message_texts().empty());
}

TEST_F(BlockModelOperations, WithoutATickedReefNothingIsHidden) {
  open_step(2, 0);
  driver.expect_message("You have not selected any reefs");
  prop().Command15.click();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(background_shown());
  EXPECT_TRUE(prop().visible());
}

TEST_F(BlockModelOperations, StepsNotInThisBuildSayItOnceAndTheMainWindowComesBack) {
  struct Case {
    int code;
    const char* missing;  // the routine or form taken out of the build
  };
  const Case cases[] = {{2, "m_op2_p012"}, {10, "CreateCentroidModels"}, {80, "kna"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    shell::clear_step_registry();
    for (const auto& name : kRoutines)
      if (name != c.missing) shell::register_step_routine(name, [this, name] { ran.push_back(name); });
    if (std::string("frm_por") != c.missing) register_stand_in<PorosityStandIn>("frm_por");
    drives.write("C:\\proj\\reef_4.txt", "A1\r\n");
    open_step(static_cast<std::int16_t>(c.code));
    driver.expect_message(kStepNotAvailable);
    prop().Command15.click();  // code 80: no question before the message
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(forms::instance<MDIForm1>().loaded());
    EXPECT_TRUE(main_shown());
  }
}

TEST_F(BlockModelOperations, StartModelsAskAboutMoreThanOneZCell) {
  const std::string question =
      "If the number of Z cells are more than 1 then subcells will be created and not a seam model normally "
      "used for a start model\nIs this correct?";
  struct Case {
    const char* z_cells;
    int answer;  // 0: no question
    bool runs;
  };
  const Case cases[] = {
      {"1", 0, true}, {"1.0", 0, true}, {"5", dialogs::vbNo, false}, {"5", dialogs::vbYes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.z_cells) + " " + std::to_string(c.answer));
    open_step(1);
    prop().Text1[9].set_text(c.z_cells);
    prop().Text1[4].set_text("25");
    if (c.answer) driver.expect_message(question, c.answer);
    prop().Command15.click();
    EXPECT_EQ(ran, c.runs ? std::vector<std::string>{"m_op1_p010"} : std::vector<std::string>{});
    if (!c.runs) {
      // The forms come back as the user left them.
      EXPECT_TRUE(background_shown());
      EXPECT_EQ(prop().Text1[9].text(), "5");
      EXPECT_EQ(prop().Text1[4].text(), "25");
      EXPECT_EQ(reefs().rcb[1].value(), forms::vbChecked);
      EXPECT_FALSE(main_shown());
      forms::instance<MDIForm1>().unload();
    } else {
      EXPECT_TRUE(main_shown());
    }
  }
  EXPECT_EQ(driver.shown()[0].style & dialogs::vbYesNo, dialogs::vbYesNo);
}

TEST_F(BlockModelOperations, DipFieldsNeedBothParameterFiles) {
  struct Case {
    bool spardip, epardip;
    const char* message;
  };
  const Case cases[] = {
      {false, false, "The file spardip.dm is missing. Use the get defaults option to load file"},
      {true, false,
       "The file epardip.dm is missing. Use the defaults option from the top menu to load the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    for (const char* file : {"C:\\proj\\spardip.dm", "C:\\proj\\epardip.dm"})
      if (base::file_exists(file)) base::kill(file);
    if (c.spardip) drives.write("C:\\proj\\spardip.dm", "");
    if (c.epardip) drives.write("C:\\proj\\epardip.dm", "");
    open_step(4);
    driver.expect_message(c.message);
    prop().Command15.click();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(background_shown());
    EXPECT_EQ(driver.shown().back().style & dialogs::vbCritical, dialogs::vbCritical);
    forms::instance<MDIForm1>().unload();
  }
  EXPECT_EQ(driver.message_texts().size(), 2u);  // the epardip case says nothing of spardip
}

// The local-mean form as Apply sees it: its minimum of samples, with the form's rule.
class LocalMeanStandIn : public forms::Form {
 public:
  LocalMeanStandIn() : Form("Frm_LM") {
    set_caption("Local Mean");
    set_style({.kind = forms::FormKind::MdiChild});
    Text10.set_text("20");
    forms::accepts(Text10, forms::BoxRule::whole_from(1, 10000), "Minimum");
  }
  forms::TextBox Text10{*this, "Text10"};
};

// The option forms of the steps have no button: Apply checks their boxes before the step, and a
// refused box gives the forms back, marked, to be mended instead of closing the step. The geological
// set value of CW is checked only when the kriged-model method takes it.
TEST_F(BlockModelOperations, OptionFormsAreCheckedWhileTheFormsCanBeMended) {
  auto& local = static_cast<LocalMeanStandIn&>(
      forms::detail::instance("Frm_LM", [] { return std::make_unique<LocalMeanStandIn>(); }));
  auto& start = forms::instance<frm_stm_opt>();
  auto& geo = forms::instance<frm_propgeo>();
  struct Case {
    std::int16_t op_code;
    forms::Form& options;
    forms::TextBox& box;
    const char* wrong;
    std::string message;
    std::function<void()> mend;  // or make the box unread
    const char* routine;
    std::function<void()> arrange = [] {};
  };
  const Case cases[] = {
      {22, local, local.Text10, "abc",
       "The box \"Minimum\" of the Local Mean form must hold a whole number from 1 to 10000 (it holds "
       "\"abc\"). The step did not start.",
       [&] { local.Text10.set_text("20"); }, "m_local_mean_p013"},
      {1, start, start.Text3, "101",
       "The box \"Sub cells X\" of the Start Model Options form must hold a whole number from 1 to 100 (it "
       "holds \"101\"). The step did not start.",
       [&] { start.Text3.set_text("100"); }, "m_op1_p010"},
      {5, geo, geo.Text1, "150",
       "The box \"Set Value (CW)\" of the Geological Proportional Model form must hold a number from 0 to "
       "100 (it holds \"150\"). The geological proportional models were not built.",
       [&] { geo.Option3.set_value(true); },  // CWSK: the set value is not read
       "m_op5_p011",
       [&] {
         geo.Option2.set_value(true);  // the kriged-model method with "Set Value"
         geo.Option7.set_value(true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    open_step(c.op_code);
    prop().Text1[9].set_text("1");  // one Z cell: the start models ask nothing
    c.options.show();
    c.arrange();
    c.box.set_text(c.wrong);
    driver.expect_message(c.message);
    prop().Command15.click();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(background_shown());
    EXPECT_TRUE(c.options.visible());
    EXPECT_TRUE(forms::box_marked(c.box));
    c.mend();
    prop().Command15.click();
    EXPECT_EQ(ran, std::vector<std::string>{c.routine});
    EXPECT_TRUE(main_shown());
  }
}

TEST_F(BlockModelOperations, GeologicalModelsCheckTheTickedCellSizesAndKeepThemInGeomodels) {
  struct Case {
    const char* name;
    int ticked;            // model 2, 3 or 4 ticked besides model 1 (0: none)
    const char* model3_z;  // Text1(9)
    bool runs;
    const char* told = "Enter cell sizes for selected models";
  };
  const Case cases[] = {
      {"no model ticked: every box written", 0, "0", true},
      {"model 3 with a Z size of 0", 3, "0", false},
      {"model 3 with a Z size below 1", 3, ".5", false},
      {"model 3 complete", 3, "2", true},
      {"model 2 ticked, model 3's empty boxes are not checked", 2, "", true},
      // A size that is no number is refused by its box, ticked or not: it would be kept in geomodels.txt.
      {"model 3 with a Z size that is no number", 3, "abc", false,
       "The box \"Model 3 Z cell size\" of the Number of Models to Process form must hold a number from 0 to "
       "10000, or nothing (it holds \"abc\"). The geological models did not run."},
      {"model 3 unticked with a Z size that is no number", 2, "abc", false,
       "The box \"Model 3 Z cell size\" of the Number of Models to Process form must hold a number from 0 to "
       "10000, or nothing (it holds \"abc\"). The geological models did not run."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (base::file_exists(kGeoModels)) base::kill(kGeoModels);
    open_step(5);
    for (int box = 4; box <= 12; ++box) models().Text1[box].set_text(std::to_string(box));
    models().Text1[9].set_text(c.model3_z);
    if (c.ticked) models().Check1[c.ticked].set_value(forms::vbChecked);
    if (!c.runs) driver.expect_message(c.told);
    prop().Command15.click();
    if (c.runs) {
      EXPECT_EQ(ran, std::vector<std::string>{"m_op5_p011"});
      EXPECT_EQ(drives.read(kGeoModels),
                "4\r\n5\r\n6\r\n7\r\n8\r\n" + std::string(c.model3_z) + "\r\n10\r\n11\r\n12\r\n");
    } else {
      EXPECT_TRUE(ran.empty());
      EXPECT_FALSE(base::file_exists(kGeoModels));
      EXPECT_TRUE(background_shown());
      EXPECT_EQ(models().Text1[9].text(), c.model3_z);
      EXPECT_EQ(models().Check1[c.ticked].value(), forms::vbChecked);
      forms::instance<MDIForm1>().unload();
    }
  }
}

TEST_F(BlockModelOperations, CentroidModelsShowThePorosityOptionsFirst) {
  register_stand_in<PorosityStandIn>("frm_por");
  bool porosity_shown = false;
  shell::register_step_routine("CreateCentroidModels",
                               [&] { porosity_shown = shell::step_form("frm_por")->loaded(); });
  open_step(10);
  prop().Command15.click();
  EXPECT_TRUE(porosity_shown);
}

// Reef A1 (box 1) has domains 3 and 12 and dip domains 1 and 2; reef B (box 2) has domain 5 and no
// dip domain. The package's counts are scripted per reef.
class KrigNeighbourhoodLoop : public BlockModelOperations {
 protected:
  void SetUp() override {
    BlockModelOperations::SetUp();
    register_stand_in<KnaStandIn>("kna");
    g_domain_type = 1;
    recorder.on_command("count  &IN=", [this](const std::string& command) {
      counted_reef = command.find("A1") != std::string::npos ? "A1" : "B";
    });
    recorder.on_command("*F1=DOM ", [this](const std::string&) {
      drives.write("C:\\proj\\_TMP.TXT", counted_reef == "A1" ? "3\r\n12\r\n" : "5\r\n");
    });
    recorder.on_command("*F1=COLOUR ", [this](const std::string&) {
      drives.write("C:\\proj\\_TMP.TXT", counted_reef == "A1" ? "1\r\n2\r\n" : "");
    });
    driver.on_modal("kna", [this](forms::Form& form) {
      auto& kna = static_cast<KnaStandIn&>(form);
      analysed.push_back({g_kna_domain, kna.Label47.caption(), kna.Label49.caption(), kna.Label51.caption()});
      form.unload();
    });
  }
  struct Analysis {
    int kna_domain;
    std::string reef, domain, dip_domain;
    bool operator==(const Analysis&) const = default;
  };
  platform::DatamineRecorder recorder;
  std::string counted_reef;
  std::vector<Analysis> analysed;
};

// Each domain is asked Y or N: Y analyses it, N or Cancel passes it over, and any other answer is
// refused and asked again rather than taken for a No.
TEST_F(KrigNeighbourhoodLoop, ShowsTheFormForEachDipDomainOfEachDomainAnsweredY) {
  const std::string q3 = "Analyse domain:  3 (Y/N)", q12 = "Analyse domain:  12 (Y/N)";
  const auto refused = [](const std::string& answer, const std::string& question) {
    return "\"" + answer + "\" is no answer to \"" + question +
           "\": it must be Y or N. Type it again, or press Cancel.";
  };
  const std::vector<Analysis> domain3{{31, "A1", " 3", " 1"}, {32, "A1", " 3", " 2"}};
  const std::vector<Analysis> domain12{{121, "A1", " 12", " 1"}, {122, "A1", " 12", " 2"}};
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> answers;  // the input boxes, in order
    std::vector<Analysis> expected;
    std::vector<std::string> shown;  // every box, in order
  };
  const Case cases[] = {
      {"both domains", {"Y", "Y"}, {domain3[0], domain3[1], domain12[0], domain12[1]}, {q3, q12}},
      {"Cancel passes a domain over", {std::nullopt, "Y"}, domain12, {q3, q12}},
      {"the first skipped", {"N", "Y"}, domain12, {q3, q12}},
      {"maybe is asked again, never taken for a No",
       {"maybe", "Y", "N"},
       domain3,
       {q3, refused("maybe", q3), q3, q12}},
      {"lower case y is asked again, then Cancel",
       {"y", std::nullopt, "N"},
       {},
       {q3, refused("y", q3), q3, q12}},
      {"an empty answer is asked again", {"", "N", "N"}, {}, {q3, refused("", q3), q3, q12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    analysed.clear();
    open_step(80);
    reefs().rcb[2].set_value(forms::vbChecked);  // reef B: no dip domains, no question
    for (const auto& answer : c.answers) driver.answer_input(answer);
    for (const std::string& box : c.shown)
      if (box != q3 && box != q12) driver.expect_message(box);
    const auto shown_before = driver.shown().size();
    prop().Command15.click();
    EXPECT_EQ(analysed, c.expected);
    std::vector<std::string> shown;
    for (auto i = shown_before; i < driver.shown().size(); ++i) shown.push_back(driver.shown()[i].text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(driver.shown()[shown_before].title, "Analyse Doamin");
    EXPECT_TRUE(main_shown());
    EXPECT_FALSE(forms::instance<MDIForm1>().loaded());
  }
}

// "Exit" on the form during the first dip domain ends the whole analysis: nothing more is asked or
// shown, and the main window comes back.
TEST_F(KrigNeighbourhoodLoop, ExitOnTheFormEndsTheAnalysis) {
  driver.on_modal("kna", [this](forms::Form& form) {
    analysed.push_back({g_kna_domain, "", "", ""});
    stop_krig_neighbourhood_loop();  // what the form's Exit does before it unloads
    form.unload();
  });
  open_step(80);
  driver.answer_input("Y");  // domain 3; domain 12 is never asked
  prop().Command15.click();
  EXPECT_EQ(analysed, (std::vector<Analysis>{{31, "", "", ""}}));
  EXPECT_TRUE(main_shown());
}

TEST_F(BlockModelOperations, ModelKindQuestionOnlyHidesOnContinue) {
  auto& question = forms::instance<frm_cgg>();
  EXPECT_EQ(question.caption(), "Combine Geological and Grade Models");
  EXPECT_EQ(question.style().start_up_position, forms::StartUpPosition::CenterOwner);
  EXPECT_EQ(question.style().kind, forms::FormKind::Ordinary);
  EXPECT_TRUE(question.Option1.value());
  EXPECT_EQ(question.Option1.caption(), "Post processed models (TP's and GP's");
  question.show();
  question.Option3.set_value(true);
  question.Command1.click();
  EXPECT_TRUE(question.loaded());
  EXPECT_FALSE(question.visible());
  EXPECT_TRUE(question.Option3.value());
}

// "Add Geo and Grade Models" in the running program: the model kind asked, then Apply combines.
TEST_F(BlockModelOperations, AddGeoAndGradeModelsReachesApply) {
  forms::instance<Frm_lm_ft>();
  forms::instance<frm_sel_var>();
  struct Case {
    const char* name;
    std::function<void(frm_cgg&)> answer;
    int code;  // 0: the step is cancelled, nothing opens and the main window comes back
  };
  const Case cases[] = {
      {"closed by its window button", [](frm_cgg& q) { q.close_by_user(); }, 0},
      {"Krig Models",
       [](frm_cgg& q) {
         q.Option2.set_value(true);
         q.Command1.click();
       },
       30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_op_code = 0;
    forms::instance<frmMain>().show();
    driver.on_modal<frm_cgg>(c.answer);
    ASSERT_TRUE(shell::run_workflow_button("Command18"));
    EXPECT_EQ(g_op_code, c.code);
    if (c.code == 0) {
      EXPECT_FALSE(prop().visible()) << "no form of the step";
      EXPECT_TRUE(main_shown());
      continue;
    }
    ran.clear();
    reefs().rcb[1].set_value(forms::vbChecked);
    prop().Command15.click();
    EXPECT_EQ(ran, std::vector<std::string>{"m_op7_p015"});
    EXPECT_TRUE(main_shown());
  }
}

TEST_F(KrigNeighbourhoodLoop, TheMenuCommandReachesTheLoop) {
  forms::instance<Frm_lm_ft>();
  forms::instance<frm_sel_var>();
  forms::instance<frmMain>().show();
  ASSERT_TRUE(shell::run_menu_command(forms::instance<frmMain>(), "mkna"));
  EXPECT_EQ(g_op_code, 80);
  reefs().rcb[1].set_value(forms::vbChecked);
  driver.answer_input("Y");
  driver.answer_input("N");
  prop().Command15.click();
  EXPECT_EQ(analysed, (std::vector<Analysis>{{31, "A1", " 3", " 1"}, {32, "A1", " 3", " 2"}}));
}

TEST_F(BlockModelOperations, StartModelsButtonReachesTheStartModelRoutineByName) {
  forms::instance<frmMain>().show();
  ASSERT_TRUE(shell::run_workflow_button("Command13"));
  EXPECT_EQ(g_op_code, 1);
  reefs().rcb[1].set_value(forms::vbChecked);
  prop().Command15.click();
  EXPECT_EQ(ran, std::vector<std::string>{"m_op1_p010"});
}

TEST_F(BlockModelOperations, ModelCountFormLoadsGeomodelsAndTheGeoCellSizes) {
  drives.write(kGeoModels, "5,5,2\r\n10\r\n10\r\n4\r\n20,20,8\r\n");
  prop().Text1[24].set_text("2.5");
  prop().Text1[25].set_text("3");
  prop().Text1[26].set_text("1");
  prop().Text1[34].set_text("99");  // the rotated block is never shown here
  base::ch_dir("C:\\proj");
  models().load();
  std::vector<std::string> boxes;
  for (int box = 1; box <= 12; ++box) boxes.push_back(models().Text1[box].text());
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"2.5", "3", "1", "5", "5", "2", "10", "10", "4", "20", "20", "8"}));
  for (int box = 1; box <= 3; ++box) EXPECT_FALSE(models().Text1[box].enabled());
  EXPECT_EQ(models().Check1[1].value(), forms::vbChecked);
  EXPECT_EQ(models().Check1[2].value(), forms::vbUnchecked);
  EXPECT_EQ(models().Check1[2].tool_tip_text(), "output file [reefcode]_geo_xcellycellzcell - A1_geo_10103");
  EXPECT_EQ(models().Check1[4].tool_tip_text(), "utput file [reefcode]_geo_xcellycellzcell - A1_geo_10103");
}

// A size in geomodels.txt that is no cell size is told by file, line and form; its box keeps its value
// and the others are read.
TEST_F(BlockModelOperations, ModelCountFormTellsADamagedGeomodelsLine) {
  drives.write(kGeoModels, "5\r\n5\r\nabc\r\n10\r\n10\r\n4\r\n");
  base::ch_dir("C:\\proj");
  driver.answer(dialogs::vbOK);
  models().load();
  std::vector<std::string> boxes;
  for (int box = 4; box <= 12; ++box) boxes.push_back(models().Text1[box].text());
  EXPECT_EQ(boxes, (std::vector<std::string>{"5", "5", "0", "10", "10", "4", "0", "0", "0"}));
  ASSERT_EQ(driver.message_texts().size(), 1u);
  EXPECT_NE(driver.message_texts()[0].find(
                "Line 3 of geomodels.txt could not be read (\"abc\"): its box keeps its value."),
            std::string::npos)
      << driver.message_texts()[0];
  EXPECT_NE(driver.message_texts()[0].find("The form \"Number of Models to Process\" sets geomodels.txt"),
            std::string::npos);
}

TEST_F(BlockModelOperations, ModelCountFormWithoutGeomodelsShowsZeros) {
  base::ch_dir("C:\\proj");
  models().load();
  EXPECT_EQ(models().Text1[4].text(), "0");
  EXPECT_EQ(models().Text1[12].text(), "0");
  EXPECT_EQ(models().Text1[1].text(), "2");  // the design Geo X cell size
}

}  // namespace

namespace {

// In the running program "Start Models" then Apply builds the start models.
TEST_F(BlockModelOperations, StartModelsButtonThenApplyBuildsTheStartModels) {
  shell::register_step_routine("m_op1_p010", m_op1_p010);
  drives.write("C:\\proj\\domtype.txt", " 1\r\n");
  testing_support::write_reef_files({1});  // A1's start model holds its reef whole
  platform::DatamineRecorder recorder;
  recorder.write_outputs("stm");  // the start models, as the package leaves them
  forms::instance<frmMain>().show();
  ASSERT_TRUE(shell::run_workflow_button("Command13"));
  reefs().rcb[1].set_value(forms::vbChecked);
  for (int k = 0; k < 9; ++k)
    prop().Text1[1 + k].set_text(testing_support::kReefFilesPrototype[static_cast<std::size_t>(k)]);
  driver.expect_message("Complete");
  prop().Command15.click();
  const auto commands = recorder.commands();
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[0].substr(0, 21), "protom  &OUT=spros @R");
  EXPECT_NE(std::find(commands.begin(), commands.end(), "copy  &IN=A1stm &OUT=reefstm"), commands.end());
  // The waste model ticked: the last command sorts its cells.
  EXPECT_EQ(commands.back(), "sort  &IN=_tmp3 &OUT=wstm *KEY1=IJK @BINS=5 @ORDER=1 {ZONE=0}");
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(main_shown());
}

}  // namespace
