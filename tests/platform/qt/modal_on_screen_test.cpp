// A form shown modally is on the screen and can be answered, whatever happens to the windows around it
// as its show starts, in whichever order the window manager takes it: its background window and the
// main window hidden before the show, while it is being shown, or once it is mapped; the window itself
// minimised before, or by the window manager while it waits. A person answers it by a click through the
// window system. A guard ends every wait that nobody could end, so that a fault fails and never hangs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <string>

#include "qt_fixture.h"
#include "real_events.h"
#include "support/shell_windows.h"

namespace {

// A form that waits for its "Apply", which hides it (and so ends its modal show), as the search
// ellipse's adjustments do.
class frm_asks : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_asks";
  frm_asks() : frm_asks(form_name, forms::FormKind::Ordinary) {}

 protected:
  frm_asks(const char* name, forms::FormKind kind) : Form(name) {
    set_caption("Asks");
    set_style({.kind = kind});
    move(600, 600, 3000, 1500);
    Apply.set_caption("Apply");
    Apply.set_geometry({120, 120, 1500, 375});
    Apply.on(forms::Event::Click, [this] { hide(); });
  }

 public:
  forms::CommandButton Apply{*this, "Apply"};
};

// The same form as a child window of the background window.
class frm_asks_child : public frm_asks {
 public:
  static constexpr const char* form_name = "frm_asks_child";
  frm_asks_child() : frm_asks(form_name, forms::FormKind::MdiChild) {}
};

// When the windows around the form are taken away, relative to its modal show.
enum class When { before_the_show, while_it_is_shown, once_it_is_mapped };

class ModalOnScreen : public QtViewTest {
 protected:
  ModalOnScreen() { testing_support::register_shell_windows(); }

  forms::Form& main_window() { return *forms::find_form("frmMain"); }
  forms::Form& background() { return *forms::mdi_parent(); }

  // On the screen as a person sees it: shown, not minimised, its background window too for a child
  // window, and mapped by the window system.
  bool on_screen(const forms::Form& form) {
    QWidget* top = view.top_widget(form);
    if (!top || !top->isVisible()) return false;
    QWidget* window = top->window();
    return !window->isMinimized() && window->windowHandle() && window->windowHandle()->isExposed();
  }

  // Shows `form` modally with `take_away` done at `when`; true when a person could click its "Apply"
  // once it was on the screen, which ended the show. A show nobody could end fails after a while.
  bool answered(frm_asks& form, When when, const std::function<void()>& take_away) {
    bool clicked = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (!on_screen(form)) return;
      answer.stop();
      clicked = true;
      real_events::click(*widget(form.Apply));
    });
    bool guard_fired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      guard_fired = true;
      forms::end_program();  // ends every wait
    });
    guard.start(5000);
    switch (when) {
      case When::before_the_show:
        take_away();
        answer.start();
        break;
      case When::while_it_is_shown:
        QTimer::singleShot(0, [&] {
          take_away();
          answer.start();
        });
        break;
      case When::once_it_is_mapped:
        QTimer::singleShot(0, [&] {
          if (QWidget* top = view.top_widget(form)) (void)QTest::qWaitForWindowExposed(top->window());
          take_away();
          answer.start();
        });
        break;
    }
    form.show(forms::Modality::Modal);
    EXPECT_FALSE(guard_fired) << "the modal show waited for a window nobody could answer";
    return clicked && !guard_fired && !form.visible();
  }
};

TEST_F(ModalOnScreen, AModalFormIsOnTheScreenAndAnsweredWhateverHidesItsBackgroundAndWhenever) {
  struct Case {
    const char* what;
    bool child;  // a child window of the background window, else a window of its own
    When when;
    // What happens to the windows around it (or to it), given the form's window as far as it exists.
    std::function<void(forms::Form&)> take_away;
  };
  auto hide_background_and_main = [this](forms::Form&) {
    background().hide();
    main_window().hide();
  };
  // A window manager that minimises windows together minimises the waiting one with the others.
  auto minimise_its_window = [this](forms::Form& form) {
    background().hide();
    main_window().hide();
    view.top_widget(form)->window()->showMinimized();
  };
  const Case cases[] = {
      {"background and main window hidden before the show", false, When::before_the_show,
       hide_background_and_main},
      {"background and main window hidden while it is shown", false, When::while_it_is_shown,
       hide_background_and_main},
      {"background and main window hidden once it is mapped", false, When::once_it_is_mapped,
       hide_background_and_main},
      {"minimised by the window manager once it is mapped", false, When::once_it_is_mapped,
       minimise_its_window},
      {"child window: background hidden before the show", true, When::before_the_show,
       hide_background_and_main},
      {"child window: background hidden while it is shown", true, When::while_it_is_shown,
       hide_background_and_main},
      {"child window: background hidden once it is mapped", true, When::once_it_is_mapped,
       hide_background_and_main},
      {"child window: background minimised once it is mapped", true, When::once_it_is_mapped,
       minimise_its_window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::reset_runtime();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_window().show();
    background().show();
    frm_asks& form =
        c.child ? static_cast<frm_asks&>(forms::instance<frm_asks_child>()) : forms::instance<frm_asks>();
    EXPECT_TRUE(answered(form, c.when, [&] { c.take_away(form); })) << c.what;
    // The background window the step hid goes once the child window's show is over.
    if (QWidget* back = view.window(background()) ? view.top_widget(background()) : nullptr) {
      EXPECT_EQ(back->isVisible(), background().visible());
    }
  }
}

// A window minimised when it was last shown (by the user, or by a window manager with the others)
// comes up as a window when it is next shown modally: minimised, nothing on the screen could answer it.
TEST_F(ModalOnScreen, AFormMinimisedWhenLastShownComesUpAsAWindowWhenShownModally) {
  auto& form = forms::instance<frm_asks>();
  form.show();
  view.top_widget(form)->showMinimized();
  form.hide();
  EXPECT_TRUE(answered(form, When::before_the_show, [] {}));
}

// The program's own dialogs (a message, a typed answer, a file or a folder) wait as its modal forms do:
// over the window the person works in, and back on the screen when something takes them off it.
TEST_F(ModalOnScreen, ADialogLiesOverTheWindowInUseAndComesBackWhenTakenOffTheScreen) {
  const std::pair<const char*, std::function<void()>> asks[] = {
      {"a message", [] { dialogs::msg_box("Complete", dialogs::vbInformation); }},
      {"a typed answer", [] { (void)dialogs::input_box("Cut-off?"); }},
      {"a file", [] { (void)dialogs::open_file({.title = "Open"}); }},
      {"a folder", [] { (void)dialogs::pick_folder({.title = "Folder"}); }},
  };
  for (const auto& [what, ask] : asks) {
    SCOPED_TRACE(what);
    main_window().show();
    QWidget* main = view.top_widget(main_window());
    main->activateWindow();
    QApplication::setActiveWindow(main);
    bool over_main = false, came_back = false, guard_fired = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      over_main = dialog->windowHandle() && dialog->windowHandle()->transientParent() == main->windowHandle();
      // A window manager minimising the program's windows takes the dialog with them.
      dialog->showMinimized();
      // Looked at until it is back, for up to two seconds: a loaded machine may take a while to map it.
      auto* look = new QTimer(dialog);
      look->setInterval(20);
      QObject::connect(look, &QTimer::timeout,
                       [&, look, dialog = QPointer<QDialog>(dialog), looks = 0]() mutable {
                         came_back = dialog && dialog->isVisible() && !dialog->isMinimized();
                         if (!dialog) return look->stop();
                         if (came_back || ++looks >= 100) {
                           look->stop();
                           dialog->reject();
                         }
                       });
      QTimer::singleShot(50, look, [look] { look->start(); });
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      guard_fired = true;
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    guard.start(5000);
    ask();
    EXPECT_FALSE(guard_fired);
    EXPECT_TRUE(over_main) << "the dialog lies over the window the person works in";
    EXPECT_TRUE(came_back) << "the dialog is put back on the screen";
  }
}

}  // namespace
