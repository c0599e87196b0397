// Every form of the program shown modally the way a step shows one: the step has hidden the main window
// and the background window that holds its forms, and the hiding reaches the window system only as the
// form's show starts. Each form is on the screen while its show waits (a child window with its
// background window), so a person can answer it; none leaves the program waiting for a window that is
// not there.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>
#include <set>
#include <string>

#include "base/errors.h"
#include "forms_onscreen/onscreen_fixture.h"

namespace {

using forms_onscreen::OnScreen;
using ModalShows = OnScreen;

bool on_screen(qtview::QtView& view, const forms::Form& form) {
  QWidget* top = view.window(form) ? view.top_widget(form) : nullptr;
  if (!top || !top->isVisible()) return false;
  QWidget* window = top->window();
  return !window->isMinimized() && window->windowHandle() && window->windowHandle()->isExposed();
}

TEST_F(ModalShows, EveryFormShownModallyWithItsStepsWindowsHiddenIsOnTheScreenUntilAnswered) {
  qtview::QtView shows;  // this view waits in modal shows, as the program's does
  forms::set_view(&shows);
  std::set<std::string> waited_off_screen;
  for (const std::string& name : forms::registered_forms()) {
    SCOPED_TRACE(name);
    forms::reset_runtime();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::Form* form = forms::find_form(name);
    ASSERT_NE(form, nullptr);
    forms::Form* main = forms::find_form("frmMain");
    forms::Form* background = forms::mdi_parent();
    if (form == main || form->style().kind == forms::FormKind::MdiParent) continue;
    main->show();
    background->show();
    // The person answers each form that waits, once it is on the screen (a form's load may show another).
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      for (forms::Form* waiting : forms::loaded_forms())
        if (waiting->showing_modal() && waiting->visible() && on_screen(shows, *waiting)) waiting->hide();
    });
    answer.start();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      for (forms::Form* waiting : forms::loaded_forms())
        if (waiting->showing_modal() && waiting->visible()) waited_off_screen.insert(waiting->name());
      forms::end_program();  // nobody could answer: every wait ends
    });
    guard.start(5000);
    QTimer::singleShot(0, [&] {
      background->hide();
      main->hide();
    });
    try {
      form->show(forms::Modality::Modal);
    } catch (const base::RuntimeError& e) {
      ADD_FAILURE() << name << " could not be shown: " << e.description();
    }
  }
  for (const std::string& name : waited_off_screen)
    ADD_FAILURE() << name << " waited for an answer off the screen";
  forms::reset_runtime();
  forms::set_view(&view);
}

}  // namespace
