#include "platform/qt/qt_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/qt/modal_on_screen.h"
#include "platform/qt/units.h"
#include "platform/qt/window_modality.h"

namespace qtview {

using namespace forms;

QtView::~QtView() {
  // A child window goes with the background window that holds it: delete each window only once.
  std::vector<QPointer<QWidget>> tops;
  for (auto& [form, window] : windows_) tops.emplace_back(top_widget(*form));
  for (auto& top : tops) delete top.data();
}

FormWindow* QtView::window(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

QWidget* QtView::top_widget(const Form& form) const {
  FormWindow* w = window(form);
  if (w && w->parentWidget() && qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w->parentWidget();
  return w;
}

namespace {

// Calls `activated` each time the watched window becomes the active one (a click into it, say).
class ActivationWatcher : public QObject {
 public:
  ActivationWatcher(QWidget& watched, std::function<void()> activated)
      : QObject(&watched), activated_(std::move(activated)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) activated_();
    return false;
  }

 private:
  std::function<void()> activated_;
};

}  // namespace

FormWindow& QtView::ensure_window(Form& form) {
  if (FormWindow* w = window(form)) return *w;
  auto* w = new FormWindow(form);
  windows_[&form] = w;
  if (form.style().kind == FormKind::MdiParent) {
    watch_area(*w);
    new ActivationWatcher(*w, [this] { keep_background_below(); });
  }
  if (form.style().kind == FormKind::MdiChild)
    if (Form* parent = mdi_parent(); parent && parent != &form)
      if (FormWindow* host = window(*parent); host && host->mdi_area()) {
        QMdiSubWindow* sub = host->mdi_area()->addSubWindow(w);
        sub->setWindowTitle(w->windowTitle());
        w->adopt_frame(sub);
      }
  return *w;
}

void QtView::form_shown(Form& form) {
  const bool first =
      first_window_form_.empty() ? windows_.empty() : base::iequals(form.name(), first_window_form_);
  FormWindow& w = ensure_window(form);
  QWidget* top = top_widget(form);
  // A form shown again after its modal show has ended (hidden in its own handler, then shown) is modeless.
  set_window_modality(*top, modality_of(form));
  if (form.window_state() == WindowState::Maximized) {
    // The screen's working area also where no window manager maximises the window.
    if (top->isWindow() && top->screen()) top->setGeometry(top->screen()->availableGeometry());
    top->showMaximized();
  } else if (form.window_state() == WindowState::Minimized)
    top->showMinimized();
  else
    top->show();
  if (top != &w) w.show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) top->raise();
  if (form.style().kind == FormKind::MdiParent) keep_background_below();
  if (form.style().main) keep_step_forms_above_main();
  schedule_placement(form);
  if (first && first_window_) {
    auto callback = std::exchange(first_window_, nullptr);
    QTimer::singleShot(0, [this, &form, callback] {
      if (window(form)) callback(form);
    });
  }
}

// The background window is the backdrop of the step's windows: coming up, or clicked into (a child
// window of it, the reef form say), it never covers a window of its own the person works in (Data
// Compilation's database form with its "Desurvey", a status window). The main window is no such
// window: it goes under the background window as before.
void QtView::keep_background_below() {
  // A child window waiting in a modal show must stay where the person can answer it.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || child_modal_show_runs()) return;
  for (auto& [form, window] : windows_)
    if (form->style().kind == FormKind::Ordinary && !form->style().main && window->isWindow() &&
        window->isVisible())
      window->raise();
}

// A step may show its forms in the background window and then the main window again beside them, as
// Select Data does with its reef list and its "Apply". Raised over the background window, which fills
// the screen, the main window would hide the forms the step waits on, and the step would seem to hang.
// So the background window with them stays above the main window and is the active one; its "Exit",
// or the end of the step, brings the main window back.
void QtView::keep_step_forms_above_main() {
  Form* background = forms::mdi_parent();
  if (!background || !background->visible() || !window(*background)) return;
  const bool step_forms_shown = std::ranges::any_of(windows_, [](const auto& shown) {
    return shown.first->style().kind == FormKind::MdiChild && shown.first->visible();
  });
  if (!step_forms_shown) return;
  QWidget* back = top_widget(*background);
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) back->raise();
  back->activateWindow();
  keep_background_below();
}

void QtView::form_hidden(Form& form) {
  // A background window hidden while one of its child windows waits in a modal show keeps its window
  // until that show is over: the child window would go off the screen with it.
  const bool holds_waiting_child = form.style().kind == FormKind::MdiParent && child_modal_show_runs();
  if (QWidget* top = top_widget(form); top && !holds_waiting_child) top->hide();
  end_modal_loops(form);
}

bool QtView::child_modal_show_runs() const {
  for (const auto& [form, loops] : modal_loops_)
    if (!loops.empty() && form->style().kind == FormKind::MdiChild) return true;
  return false;
}

// The background window the program hid while a child window of it waited goes now.
void QtView::hide_background_kept_for_child() {
  Form* background = forms::mdi_parent();
  if (!background || background->visible() || child_modal_show_runs()) return;
  if (QWidget* top = window(*background) ? top_widget(*background) : nullptr; top && top->isVisible())
    top->hide();
}

void QtView::form_unloaded(Form& form) {
  end_modal_loops(form);
  QWidget* top = top_widget(form);
  windows_.erase(&form);
  if (top) {
    // The form is unloaded by now. Hiding its window passes the keyboard focus on, maybe to one of the
    // window's own lists, which would tell the form of its new current row and so load it again,
    // unseen: the window's controls say nothing more.
    for (QWidget* control : top->findChildren<QWidget*>()) control->blockSignals(true);
    top->hide();
    top->deleteLater();  // the window may be in the middle of one of its own events
  }
}

void QtView::form_changed(Form& form) {
  if (FormWindow* w = window(form)) {
    QWidget* top = top_widget(form);
    const QRect before = top->geometry();
    w->sync_form();
    if (top != w) top->setWindowTitle(w->windowTitle());
    // The program moved or sized the window: it is placed again.
    if (top->geometry() != before && form.visible()) schedule_placement(form);
  }
}

void QtView::control_changed(Control& control) {
  if (FormWindow* w = window(control.form())) w->sync_control(control);
}

void QtView::focus(Control& control) {
  if (FormWindow* w = window(control.form()))
    if (QWidget* widget = w->widget(control)) widget->setFocus();
}

void QtView::refresh(Form& form) {
  if (QWidget* top = top_widget(form)) top->repaint();
}

// The show lasts until the form is hidden or unloaded, or the program ends, however that comes about
// (its own handler, another form's, a step it started, the user's close box, an error). However it ends,
// the window keeps no modality that would block the program's other windows.
// The wait starts only with the window on the screen, and it stays there while the wait lasts: a
// window that cannot be put there is an error of the step, which tells the user, rather than a wait
// nobody can end.
void QtView::run_modal(Form& form) {
  ensure_window(form);
  if (!form.visible()) return;
  QEventLoop loop;
  modal_loops_[&form].push_back(&loop);
  auto end_wait = [&] {
    if (auto it = modal_loops_.find(&form); it != modal_loops_.end()) std::erase(it->second, &loop);
    if (window(form)) set_window_modality(*top_widget(form), modality_of(form));
    hide_background_kept_for_child();
  };
  QWidget& top = *top_widget(form);
  set_window_modality(top, Qt::ApplicationModal);
  if (!bring_on_screen(top)) {
    end_wait();
    base::raise_error(
        base::err::kInvalidProcedureCall,
        "The window \"" + form.caption() + "\" could not be shown on the screen, so nobody could answer it.");
  }
  {
    KeptOnScreen kept(top, [this, &form, &loop] {
      auto it = modal_loops_.find(&form);
      return form.visible() && it != modal_loops_.end() && std::ranges::count(it->second, &loop) > 0;
    });
    loop.exec();
  }
  end_wait();
}

Qt::WindowModality QtView::modality_of(const Form& form) const {
  auto it = modal_loops_.find(&form);
  return it != modal_loops_.end() && !it->second.empty() ? Qt::ApplicationModal : Qt::NonModal;
}

// The form's modal shows are over: their loops return as soon as the loops inside them have.
void QtView::end_modal_loops(const Form& form) {
  auto it = modal_loops_.find(&form);
  if (it == modal_loops_.end()) return;
  for (QEventLoop* loop : it->second) loop->quit();
  modal_loops_.erase(it);
}

void QtView::popup_menu(Form& form, Menu& menu) {
  ensure_window(form).popup(menu);
}

void QtView::beep() {
  QApplication::beep();
}

forms::FrameSize QtView::window_frame(const Form& form) const {
  const FormWindow* w = window(form);
  if (!w || !w->centralWidget()) return {};
  const QRect outer = top_widget(form)->frameGeometry();
  const QSize client = w->centralWidget()->size();
  return {twips(outer.width() - client.width()), twips(outer.height() - client.height())};
}

void QtView::program_ended() {
  if (forms::program_ended()) {
    for (auto& [form, loops] : modal_loops_)
      for (QEventLoop* loop : loops) loop->quit();
    modal_loops_.clear();
  }
  // Forms may be unloaded and others shown within one step (a splash window, then the main window):
  // the program ends only if no form is left once the step is over.
  QTimer::singleShot(0, [] {
    if (forms::program_ended()) QCoreApplication::quit();
  });
}

}  // namespace qtview
