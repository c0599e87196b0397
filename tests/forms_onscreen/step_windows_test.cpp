// The windows a workflow button or a menu command of the main window shows together, placed where the
// program places them on a screen of 1600 x 1000 pixels: every one inside the screen (a child window
// inside the background window), and none covering another's title bar or a control the user needs
// (its buttons, boxes, lists, ...), but for the exceptions listed with their reasons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "forms_onscreen/onscreen_fixture.h"
#include "platform/desktop.h"
#include "platform/qt/screenshot.h"
#include "shell/frm_main.h"
#include "shell/main_menu_design.h"
#include "shell/workflow_chart.h"

namespace {

using forms_onscreen::OnScreen;
using StepWindows = OnScreen;

// Windows that a step shows over each other or beyond the screen as it was designed, with the reason.
struct Exception {
  const char* fault;
  const char* reason;
};
const std::vector<Exception> kExceptions{};

// A window as the person sees it: its frame, and its title bar and controls, in one frame of reference
// (the background window's area for its child windows, the screen for the others).
struct Seen {
  std::string name;
  QRect frame;
  std::vector<std::pair<std::string, QRect>> parts;  // "title bar", then the controls by name
};

Seen seen(qtview::FormWindow& window, QWidget* frame, const QWidget* area) {
  auto place = [area](const QWidget& w) {
    return QRect(area ? w.mapTo(area, QPoint(0, 0)) : w.mapToGlobal(QPoint(0, 0)), w.size());
  };
  Seen s{window.form().name(), area ? frame->geometry() : frame->frameGeometry(), {}};
  const int title = place(window).top() - s.frame.top();
  if (title > 0) s.parts.emplace_back("title bar", QRect(s.frame.topLeft(), QSize(s.frame.width(), title)));
  for (forms::Control* c : window.form().controls()) {
    QWidget* w = window.widget(*c);
    if (!w || !w->isVisible() || dynamic_cast<forms::Line*>(c) || dynamic_cast<forms::Frame*>(c)) continue;
    s.parts.emplace_back(c->display_name(), place(*w));
  }
  return s;
}

// Each window whose title bar or controls another window shown over it covers, with what is covered:
// "FRM_PROP under frm_reefs" -> "(title bar, Command15, Check1)". Windows are listed bottom first.
void add_covered(const std::vector<Seen>& stack, std::map<std::string, std::string>& faults) {
  for (std::size_t i = 0; i < stack.size(); ++i)
    for (const auto& [part, place] : stack[i].parts)
      for (std::size_t j = i + 1; j < stack.size(); ++j) {
        const QRect shared = stack[j].frame & place;
        if (shared.width() <= 1 || shared.height() <= 1) continue;
        std::string& parts = faults[stack[i].name + " under " + stack[j].name];
        parts = parts.empty() ? "(" + part + ")" : parts.substr(0, parts.size() - 1) + ", " + part + ")";
        break;
      }
}

std::string text_of(const QRect& r) {
  return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " + std::to_string(r.left()) +
         ", " + std::to_string(r.top());
}

void add_outside(const std::vector<Seen>& windows, const QRect& area,
                 std::map<std::string, std::string>& faults) {
  for (const Seen& s : windows)
    if (!area.contains(s.frame))
      faults[s.name + " off the screen"] = "(" + text_of(s.frame) + " in " + text_of(area) + ")";
}

// What the screen shows once a step has opened its windows: the faults of the background window's
// child windows and of the program's other windows.
std::map<std::string, std::string> faults_on_screen(qtview::QtView& view) {
  std::map<std::string, std::string> faults;
  if (forms::Form* background = forms::mdi_parent();
      background && background->visible() && view.window(*background)) {
    QMdiArea& area = *view.window(*background)->mdi_area();
    std::vector<Seen> children;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder))
      if (sub->isVisible())
        if (auto* w = dynamic_cast<qtview::FormWindow*>(sub->widget()))
          children.push_back(seen(*w, sub, area.viewport()));
    add_covered(children, faults);
    add_outside(children, area.viewport()->rect(), faults);
  }
  std::vector<Seen> windows;
  for (forms::Form* form : forms::loaded_forms()) {
    qtview::FormWindow* w = view.window(*form);
    if (!w || !form->visible() || form->style().kind != forms::FormKind::Ordinary || !w->isWindow()) continue;
    windows.push_back(seen(*w, w, nullptr));
  }
  add_outside(windows, QGuiApplication::primaryScreen()->availableGeometry(), faults);
  // The main window holds the program's other windows while a step runs; they open over it.
  std::erase_if(windows, [](const Seen& s) { return s.name == "frmMain"; });
  add_covered(windows, faults);
  return faults;
}

// The ways into a step: every workflow button, and every command of the menus that open a step's
// windows.
struct Start {
  std::string what;
  std::function<void(frmMain&)> start;
};
std::vector<Start> starts() {
  std::vector<Start> all;
  for (const auto& button : shell::workflow_buttons())
    all.push_back({std::string(button.caption), [name = std::string(button.name)](frmMain& main) {
                     auto* command = dynamic_cast<forms::CommandButton*>(main.control(name));
                     if (command && command->enabled()) command->click();
                   }});
  for (const auto& item : shell::main_menu_design()) {
    const bool step_menu = item.parent == "mnutools" || item.parent == "mnurr" || item.parent == "mnumo";
    if (!step_menu || !item.enabled || !item.visible || item.caption == "-") continue;
    all.push_back({"menu " + std::string(item.caption),
                   [name = std::string(item.name), index = item.index](frmMain& main) {
                     main.menu_item(name, index).click();
                   }});
  }
  return all;
}

TEST_F(StepWindows, EveryWindowAStepShowsIsOnTheScreenAndNoneCoversAnothersTitleBarOrControls) {
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  desktop::set_document_opener([](const std::string&) { return true; });
  desktop::set_program_starter([](const std::vector<std::string>&, desktop::WindowStyle) { return true; });
  std::set<std::string> excepted, seen_faults;
  for (const Exception& e : kExceptions) excepted.insert(e.fault);
  for (std::int16_t profile : {1, 2, 5, 6}) {
    for (const Start& start : starts()) {
      const std::string step = "profile " + std::to_string(profile) + ", " + start.what;
      SCOPED_TRACE(step);
      forms::reset_runtime();
      g_site_profile = profile;
      auto& main = dynamic_cast<frmMain&>(*forms::find_form("frmMain"));
      main.show();
      try {
        start.start(main);
      } catch (const std::exception& e) {
        ADD_FAILURE() << step << ": " << e.what();
        continue;
      }
      // The windows are placed once the event loop runs, and again when the background window's area
      // takes its size.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      if (const char* folder = std::getenv("OXV_FORM_SHOTS"))
        if (forms::Form* background = forms::mdi_parent(); background && background->visible())
          qtview::save_screenshot(
              view, *background,
              std::string(folder) + "/step_" + std::to_string(profile) + "_" + start.what + ".png");
      for (const auto& [fault, parts] : faults_on_screen(view)) {
        seen_faults.insert(step + ": " + fault);
        if (!excepted.count(step + ": " + fault)) ADD_FAILURE() << step << ": " << fault << " " << parts;
      }
    }
  }
  desktop::set_document_opener(nullptr);
  desktop::set_program_starter(nullptr);
  for (const std::string& e : excepted)
    if (!seen_faults.count(e))
      ADD_FAILURE() << "no step has this any more, take it out of the exceptions: " << e;
}

}  // namespace
