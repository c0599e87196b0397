// Nothing freezes: a person's walks through the modal forms of the site suite, by real mouse clicks and
// keys through the window system, leave a program that still takes input - the ore-block query with its
// pick in the design window, and the grade-control chain whose first step is the modal blast-hole
// database form. And whichever way a modal show ends, no window is left holding the others back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <filesystem>
#include <functional>

#include "base/errors.h"
#include "canvas_pixel.h"
#include "patterndesign/fixture.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pd.h"
#include "platform/companions/recording_error_log.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/journal.h"
#include "platform/desktop.h"
#include "platform/qt/design_window_host.h"
#include "platform/qt/design_window_view.h"
#include "qt_fixture.h"
#include "real_events.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shell/MDIForm1.h"
#include "shell/frm_main.h"
#include "shell/installation.h"
#include "shell/master_files.h"
#include "shell/project_database.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/vantor.h"
#include "support/spar_table.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using real_events::click;
using real_events::open_box;
using real_events::Walk;

bool shown(const forms::Form& form) {
  return form.visible();
}

// A form shown modally whose "Go" ends its modal show in one of the ways the program's forms do, and
// a form beside it whose "Count" counts the clicks that reach it.
class frm_held : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_held";
  frm_held() : Form(form_name) {
    set_caption("Held");
    move(6000, 3000, 3000, 1500);
    Go.set_caption("Go");
    Go.set_geometry({120, 120, 1500, 375});
    Go.on(forms::Event::Click, [this] { go(); });
  }
  forms::CommandButton Go{*this, "Go"};
  std::function<void()> go;
};

class frm_beside : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_beside";
  frm_beside() : Form(form_name) {
    set_caption("Beside");
    move(300, 300, 3000, 1500);
    Count.set_caption("Count");
    Count.set_geometry({120, 120, 1500, 375});
    Count.on(forms::Event::Click, [this] { ++clicks; });
  }
  forms::CommandButton Count{*this, "Count"};
  int clicks = 0;
};

class ModalEnds : public QtViewTest {
 protected:
  ModalEnds() { platform::set_design_window_host(&design); }
  ~ModalEnds() override { platform::set_design_window_host(nullptr); }
  // Whether a click on "Count" reaches it.
  bool beside_takes_clicks() {
    const int before = beside.clicks;
    click(*widget(beside.Count));
    return beside.clicks == before + 1;
  }
  qtview::DesignWindowHost design;
  frm_beside& beside = forms::instance<frm_beside>();
  frm_held& held = forms::instance<frm_held>();
};

// Each way a modal show ends inside a step: the form hidden (and shown again, modeless, after a pick in
// the design window ended with Done or Cancel, or after an error the step's failure path handled),
// unloaded, closed by its close box, hidden and shown modally again, and a modal form within a modal
// form ended from within. Afterwards no window holds the others back, and the form beside takes clicks.
TEST_F(ModalEnds, NoWayOutOfAModalShowLeavesAWindowHoldingTheOthersBack) {
  auto hand_over = [] {
    platform::hand_design_window_to_user({.kind = platform::UserTaskKind::pick, .prompt = "Pick"});
  };
  int shows_again = 0;
  struct Case {
    const char* way;
    std::function<void(frm_held&)> go;
    std::function<void()> then;  // what the user does next, if anything
    bool still_shown;
  };
  const Case cases[] = {
      {"hidden", [](frm_held& f) { f.hide(); }, nullptr, false},
      {"hidden and shown again",
       [](frm_held& f) {
         f.hide();
         f.show();
       },
       nullptr, true},
      {"hidden for a pick, Done, shown again",
       [&](frm_held& f) {
         f.hide();
         hand_over();
         f.show();
       },
       [&] { click(*design.view().done_button()); }, true},
      {"hidden for a pick, Cancel, shown again",
       [&](frm_held& f) {
         f.hide();
         hand_over();
         f.show();
       },
       [&] { click(*design.view().cancel_button()); }, true},
      {"hidden for a pick, the window closed, shown again",
       [&](frm_held& f) {
         f.hide();
         hand_over();
         f.show();
       },
       [&] { design.view().close(); }, true},
      {"hidden, an error handled, shown again",
       [](frm_held& f) {
         f.hide();
         try {
           base::raise_error(53);
         } catch (const base::RuntimeError&) {
           f.show();
         }
       },
       nullptr, true},
      {"unloaded", [](frm_held& f) { f.unload(); }, nullptr, false},
      {"hidden and shown modally again, then hidden",
       [&](frm_held& f) {
         f.hide();
         if (shows_again++ == 0) f.show(forms::Modality::Modal);
       },
       [&] { click(*widget(held.Go)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    beside.show();
    held.go = [&] { c.go(held); };
    Walk walk;
    walk.then(
            "show modally", [] { return true; }, [&] { held.show(forms::Modality::Modal); })
        .then(
            "Go", [&] { return shown(held); },
            [&] {
              EXPECT_FALSE(beside_takes_clicks()) << "the modal form holds the others back";
              click(*widget(held.Go));
            });
    if (c.then)
      walk.then(
          "and then", [] { return true; }, c.then);
    EXPECT_EQ(walk.run(std::chrono::seconds(20)), std::vector<std::string>{});
    QCoreApplication::processEvents();
    EXPECT_EQ(held.visible(), c.still_shown);
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_TRUE(beside_takes_clicks());
    if (c.still_shown) {
      // Closed by its close box, the form ends as well.
      view.top_widget(held)->close();
      EXPECT_FALSE(held.loaded());
      EXPECT_TRUE(beside_takes_clicks());
    }
    if (held.loaded()) held.unload();
  }
}

// The demo project of site profile 6 with the program's own windows: the main window, the suite, the
// bench forms and the design window, drawn by the Qt view.
class SuiteWalk : public QtViewTest {
 protected:
  SuiteWalk() {
    // The program's own main and background windows (tests before may have put stand-ins in their place),
    // and no journal failure left over from another test's drive map.
    forms::register_form<frmMain>();
    forms::register_mdi_parent<MDIForm1>();
    platform::dm::take_journal_failure();
    platform::install_data_binding();
    platform::set_design_window_host(&design);
    desktop::set_settings_dir((drives.root() / "settings").string());  // the main window saves its place
    testing_support::open_step_project(drives);
    g_site_profile = 6;
    g_domain_type = 3;
    platform::use_standin();
    drives.write("C:\\Program Files\\OXV\\defaults.txt", "c:\\\r\nc:\\proj\r\n");
    shell::create_installation_database(std::string(shell::kInstallationDatabasePath));
    shell::create_project_database("C:\\proj\\OXV.mdb");
    testing_support::insert_table_row("C:\\proj\\OXV.mdb", "Grade", {"AU"});
    const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
    for (const char* file : {"reef_4.txt", "gcs_database.mdb", "nsr_fin.txt"})
      std::filesystem::copy_file(demo / file, base::resolve(std::string("C:\\proj\\") + file));
    pattern_testing::import_demo_bench();
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("unload-all-data");
    main_window().show();
  }
  ~SuiteWalk() override {
    platform::set_design_window_host(nullptr);
    desktop::set_settings_dir({});
    // The notices of steps that stopped stay until the person closes them.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(window)) window->close();
  }

  forms::Form& main_window() { return forms::instance<frmMain>(); }
  // Clicks the button of a shown form.
  void press(const forms::CommandButton& button) {
    QWidget* w = widget(button);
    ASSERT_NE(w, nullptr) << button.display_name();
    click(*w);
  }
  // Whether the program's windows take clicks after a walk, as the person tries them: the suite's tabs
  // and its "Exit", the design window's tools (when it is up), and then the main window's "Grade
  // Control". Each click is checked by what it does.
  std::vector<std::string> windows_deaf_to_clicks() {
    std::vector<std::string> deaf;
    auto& suite = forms::instance<vantor>();
    QCoreApplication::processEvents();
    if (!shown(suite)) return {"the suite is not shown"};
    QTabBar* tabs = widget(suite.SSTab1)->findChild<QTabBar*>();
    const int other_tab = suite.SSTab1.tab() == 0 ? 1 : 0;
    click(*tabs, tabs->tabRect(other_tab).center());
    if (suite.SSTab1.tab() != other_tab) deaf.push_back("the suite's tabs");
    if (design.view().isVisible()) {
      click(tool("Digitise"));
      if (design.view().canvas().tool() != qtview::DesignTool::digitise)
        deaf.push_back("the design window's tools");
      click(tool("Pick"));
    }
    press(suite.Command12);
    QCoreApplication::processEvents();
    if (!shown(main_window())) return deaf.push_back("the suite's Exit"), deaf;
    auto* grade_control = widget(*main_window().control("Command31"));
    click(*grade_control);
    QCoreApplication::processEvents();
    if (!shown(suite)) deaf.push_back("the main window's Grade Control");
    return deaf;
  }
  // The way to "Ore Block ID" of site profile 6: "Grade Control" of the main window, the suite's
  // "Ore Perimeters Options" on bench 3960, "Get Info" (no ore blocks drawn on the bench yet: OK).
  Walk& to_ore_block_id(Walk& walk) {
    vantor* suite = &forms::instance<vantor>();
    qy_pd* bench = &forms::instance<qy_pd>();
    return walk
        .then(
            "Grade Control", [this] { return shown(main_window()); },
            [this] { press(*dynamic_cast<forms::CommandButton*>(main_window().control("Command31"))); })
        .then(
            "the Ore Perimeters tab", [suite] { return shown(*suite); },
            [this, suite] {
              QTabBar* tabs = widget(suite->SSTab1)->findChild<QTabBar*>();
              click(*tabs, tabs->tabRect(1).center());
            })
        .then(
            "Ore Perimeters Options", [suite] { return suite->SSTab1.tab() == 1; },
            [this, suite] { press(suite->Command2); })
        .then(
            "bench 3960, Get Info", [bench] { return shown(*bench); },
            [this, bench] {
              bench->Text1.set_text("3960");
              press(bench->Command4);
            })
        .answering_boxes_until("Ore Block ID shows", [] { return shown(forms::instance<qy_oreblk1>()); });
  }
  // The pixel of the design window's drawing where a world point of the plan is drawn.
  QPoint pixel(double x, double y, double z) { return canvas_pixel(design.view().canvas(), {x, y, z}); }
  QWidget& tool(const char* text) {
    for (QToolBar* bar : design.view().findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (action->text() == text) return *bar->widgetForAction(action);
    ADD_FAILURE() << "no tool " << text;
    return design.view();
  }

  testing_support::TempDrives drives;
  qtview::DesignWindowHost design;
  std::shared_ptr<platform::RecordingErrorLog> error_log = std::make_shared<platform::RecordingErrorLog>();
  platform::ScopedCompanion<platform::RecordingErrorLog> log_scope{error_log};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

// Site profile 6, on the way to "Ore Block ID", then its "Model", where the design window takes the
// user's pick: a block digitised over the grade-control model's cells and picked, Done. Then "Exit".
TEST_F(SuiteWalk, TheOreBlockQueryWithItsPickLeavesTheProgramTakingClicks) {
  auto& blocks = forms::instance<qy_oreblk1>();
  Walk walk;
  to_ore_block_id(walk)
      .then(
          "a look at the screen", [] { return true; },
          [&] {
            // The form lies beside the design window's tool rows, and the design window, held back by
            // the modal form, says so.
            const QRect form = view.top_widget(blocks)->frameGeometry();
            for (QToolBar* bar : design.view().findChildren<QToolBar*>())
              EXPECT_FALSE(form.intersects(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
                  << "over the tool row " << bar->objectName().toStdString();
            auto* held_back = design.view().canvas().findChild<QLabel*>("held_back");
            ASSERT_NE(held_back, nullptr);
            EXPECT_TRUE(held_back->isVisible());
            EXPECT_TRUE(held_back->text().contains("Ore Block ID"));
          })
      .then(
          "Model", [&] { return true; }, [&] { press(blocks.Command2); })
      .then(
          "digitise a block", [&] { return design.view().task_running(); },
          [&] {
            click(tool("Digitise"));
            auto& canvas = design.view().canvas();
            for (auto [x, y] :
                 {std::pair{1001.0, 2001.0}, {1009.0, 2001.0}, {1009.0, 2009.0}, {1001.0, 2009.0}})
              click(canvas, pixel(x, y, 3960));
            click(tool("Close string"));
          })
      .then(
          "pick it, Done", [&] { return true; },
          [&] {
            click(tool("Pick"));
            click(design.view().canvas(), pixel(1009, 2005, 3960));
            click(*design.view().done_button());
          })
      .answering_boxes_until("the block is measured",
                             [&] { return shown(blocks) && !design.view().task_running(); })
      .then(
          "Exit", [&] { return true; }, [&] { press(blocks.Command3); });
  EXPECT_EQ(walk.run(), std::vector<std::string>{});
  EXPECT_FALSE(blocks.loaded());
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "no window holds the others back";
  const auto* held_back = design.view().canvas().findChild<QLabel*>("held_back");
  EXPECT_TRUE(held_back && !held_back->isVisible()) << "the design window no longer says it is held back";
  EXPECT_EQ(windows_deaf_to_clicks(), std::vector<std::string>{});
}

// The same query left by the close box of "Ore Block ID", with no other window of the program shown
// (the suite's background window is hidden while the bench forms are up): the suite comes back.
TEST_F(SuiteWalk, ClosingTheOreBlockFormByItsCloseBoxLeavesAWindowToGoOnWith) {
  auto& suite = forms::instance<vantor>();
  auto& blocks = forms::instance<qy_oreblk1>();
  Walk walk;
  to_ore_block_id(walk)
      .then(
          "its close box", [] { return true; }, [&] { view.top_widget(blocks)->close(); })
      .then(
          "a window to go on with", [&] { return shown(suite) && shown(*forms::mdi_parent()); }, [] {});
  EXPECT_EQ(walk.run(std::chrono::seconds(20)), std::vector<std::string>{});
  EXPECT_FALSE(blocks.loaded());
  EXPECT_EQ(windows_deaf_to_clicks(), std::vector<std::string>{});
}

// Site profile 6: "Grade Control" of the main window, reef A1 ticked, AU chosen, steps 1, 4, 5, 6, 7
// and 8 ticked, Apply, Yes; step 1 shows the blast-hole database form modally, where "Desurvey"
// imports the site's holes; every box is answered. This test program has no initial reef codes, so
// the import does not finish: the database form stays for another try, the chain stops at step 1
// and says so. Then the person closes the database form by its close box, and the program takes
// clicks.
TEST_F(SuiteWalk, TheGradeControlChainWithItsModalDatabaseFormLeavesTheProgramTakingClicks) {
  auto& suite = forms::instance<vantor>();
  auto& reefs = forms::instance<frm_reefs>();
  auto& variables = forms::instance<frm_sel_var>();
  auto& database = forms::instance<bh_database>();
  bool chain_over = false;  // the chain runs inside Apply's click: it is over when the click returns
  std::vector<std::string> boxes_after_desurvey;
  Walk walk;
  walk.then(
          "Grade Control", [&] { return shown(main_window()); },
          [&] { press(*dynamic_cast<forms::CommandButton*>(main_window().control("Command31"))); })
      .then(
          "A1, AU, steps 1, 4, 5, 6, 7 and 8, Apply",
          [&] { return shown(suite) && shown(reefs) && shown(variables); },
          [&] {
            click(*widget(reefs.rcb[1]), QPoint(8, widget(reefs.rcb[1])->height() / 2));
            auto* list = widget(variables.DBList1);
            ASSERT_NE(list, nullptr);
            click(*list, QPoint(20, 8));
            press(variables.Command1);
            for (forms::CheckBox* step : {&suite.Check21, &suite.Check22, &suite.Check7, &suite.Check13,
                                          &suite.Check1, &suite.Check2})
              click(*widget(*step), QPoint(8, widget(*step)->height() / 2));
            press(suite.Command15);
            chain_over = true;
          })
      .answering_boxes_until("the database form", [&] { return shown(database); })
      .then(
          "Desurvey", [&] { return true; },
          [&] {
            database.Check2.set_value(forms::vbChecked);
            press(database.Command5);
          })
      .answering_boxes_until(
          "the chain's end", [&] { return chain_over; }, &boxes_after_desurvey);
  EXPECT_EQ(walk.run(), std::vector<std::string>{});
  EXPECT_TRUE(chain_over);
  ASSERT_FALSE(boxes_after_desurvey.empty());
  EXPECT_NE(boxes_after_desurvey.back().find("did not finish"), std::string::npos)
      << "the chain says it stopped: " << boxes_after_desurvey.back();
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "no window holds the others back";
  ASSERT_TRUE(database.loaded() && shown(database)) << "the database form stays for another try";
  view.top_widget(database)->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(database.loaded());
  EXPECT_EQ(windows_deaf_to_clicks(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The item of a window's menu bar with that caption.
void choose_from_bar(qtview::FormWindow& window, const char* caption) {
  QMenuBar* bar = window.menuBar();
  for (QAction* action : bar->actions())
    if (action->text() == caption) {
      click(*bar, bar->actionGeometry(action).center());
      return;
    }
  ADD_FAILURE() << "no " << caption << " on the menu bar";
}

// "Exit" on the background window's menu bar abandons the step and brings the main window back, and
// so does the background window's close box; "Exit" on the main window's bar ends the program.
TEST_F(SuiteWalk, EachMenuBarsExitClosesItsWindowAsTheProgramSays) {
  g_site_profile = 1;
  auto* start_models = dynamic_cast<forms::CommandButton*>(main_window().control("Command13"));
  forms::Form& background = *forms::mdi_parent();
  for (const char* way : {"Exit", "close box"}) {
    SCOPED_TRACE(way);
    press(*start_models);
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown(background));
    ASSERT_FALSE(main_window().loaded());
    if (std::string(way) == "Exit")
      choose_from_bar(*view.window(background), "Exit");
    else
      view.top_widget(background)->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(background.loaded()) << "the step's forms went with it";
    EXPECT_TRUE(shown(main_window()));
  }
  choose_from_bar(*view.window(main_window()), "Exit");
  EXPECT_TRUE(forms::program_ended());
}

// Closing the main window by its close box while a form loaded before it stays loaded, hidden: the
// program does not run on with no window to reach it by.
TEST_F(SuiteWalk, TheMainWindowsCloseBoxLeavesNoProgramWithoutAWindow) {
  forms::reset_runtime();
  forms::instance<frm_beside>().load();
  main_window().show();
  QCoreApplication::processEvents();
  view.top_widget(main_window())->close();
  EXPECT_TRUE(forms::program_ended());
}

}  // namespace
