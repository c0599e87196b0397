// The view's side of the placement rule (window_placement.h): what each shown window shows, the area
// it lies in, and when a window is placed: when it is shown, when the program moves it, when the
// background window's area changes size, and when the design window comes up beside the forms.
#include <QAbstractButton>
#include <QApplication>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <set>

#include "platform/qt/design_window_view.h"
#include "platform/qt/package_window_placement.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/window_placement.h"

namespace qtview {

using namespace forms;

namespace {

// A widget's place in the coordinates of `area` (an ancestor), or on the screen when there is none.
QRect place_of(const QWidget& widget, const QWidget* area) {
  const QPoint at = area ? widget.mapTo(area, QPoint(0, 0)) : widget.mapToGlobal(QPoint(0, 0));
  return {at, widget.size()};
}

// The frame the window manager puts round a window: known once the window has been shown for a while;
// before that, the frame of another window of the program, which the window manager frames alike.
QMargins frame_margins(const QWidget& window) {
  auto margins_of = [](const QWidget& w) {
    const QRect frame = w.frameGeometry(), client = w.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  };
  if (const QMargins own = margins_of(window); !own.isNull()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible())
      if (const QMargins theirs = margins_of(*other); !theirs.isNull()) return theirs;
  return {};
}

// A window on the screen with its frame, as far as it is known.
QRect framed(const QWidget& window) {
  return window.geometry().marginsAdded(frame_margins(window));
}

// The strip between a frame's top and its window's client area.
void add_title_bar(WindowInSight& sight, int client_top) {
  const int height = client_top - sight.frame.top();
  if (height > 0) sight.needed.push_back(QRect(sight.frame.topLeft(), QSize(sight.frame.width(), height)));
}

void add_bars(WindowInSight& sight, const QMainWindow& window, const QWidget* area) {
  if (QMenuBar* bar = window.menuWidget() ? qobject_cast<QMenuBar*>(window.menuWidget()) : nullptr;
      bar && bar->isVisible() && !bar->actions().isEmpty())
    sight.needed.push_back(place_of(*bar, area));
  for (const QToolBar* bar : window.findChildren<QToolBar*>())
    if (bar->isVisible()) sight.needed.push_back(place_of(*bar, area));
}

// What a window of the package shows (the design window): its title bar, its tool rows, a task's
// Done and Cancel, and the status line are needed; its drawing is its control.
WindowInSight package_window_in_sight(const QMainWindow& window) {
  WindowInSight sight;
  sight.frame = framed(window);
  add_title_bar(sight, window.geometry().top());
  add_bars(sight, window, nullptr);
  if (const auto* design = dynamic_cast<const DesignWindowView*>(&window))
    if (const QWidget* task = design->done_button()->parentWidget(); task->isVisible())
      sight.needed.push_back(place_of(*task, nullptr));
  if (const QStatusBar* status = window.findChild<QStatusBar*>(); status && status->isVisible())
    sight.needed.push_back(place_of(*status, nullptr));
  if (const QWidget* central = window.centralWidget()) sight.controls.push_back(place_of(*central, nullptr));
  return sight;
}

// Moves a window to `corner`, the top-left corner of its frame. While the window manager has not framed
// it yet, its client area goes inside the frame expected, where the frame then comes round it.
void move_frame_to(QWidget& window, const QPoint& corner, const QMargins& margins) {
  if (window.frameGeometry() == window.geometry() && !margins.isNull() && window.windowHandle())
    window.windowHandle()->setPosition(corner + QPoint(margins.left(), margins.top()));
  else
    window.move(corner);
}

// Watches the background window's area: when it changes size, its child windows are placed again.
class AreaWatcher : public QObject {
 public:
  AreaWatcher(QWidget& area, std::function<void()> resized) : QObject(&area), resized_(std::move(resized)) {
    area.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) resized_();
    return false;
  }

 private:
  std::function<void()> resized_;
};

}  // namespace

WindowInSight QtView::in_sight(const Form& form) const {
  WindowInSight sight;
  const FormWindow* w = window(form);
  const QWidget* top = top_widget(form);
  if (!w || !top) return sight;
  const auto* sub = qobject_cast<const QMdiSubWindow*>(top);
  const QWidget* area = sub ? sub->parentWidget() : nullptr;
  if (sub) {
    sight.frame = sub->geometry();
    add_title_bar(sight, sight.frame.top() + w->mapTo(sub, QPoint(0, 0)).y());
  } else {
    sight.frame = framed(*top);
    add_title_bar(sight, top->geometry().top());
  }
  add_bars(sight, *w, area);
  for (const Control* c : form.controls()) {
    const QWidget* widget = w->widget(*c);
    if (!widget || !widget->isVisible() || dynamic_cast<const Line*>(c) || dynamic_cast<const Frame*>(c))
      continue;
    (dynamic_cast<const CommandButton*>(c) ? sight.needed : sight.controls)
        .push_back(place_of(*widget, area));
  }
  return sight;
}

void QtView::schedule_placement(const Form& form) {
  if (placing_ || form.style().kind == FormKind::MdiParent) return;
  std::erase(pending_placement_, &form);
  pending_placement_.push_back(&form);
  if (pending_placement_.size() == 1) QTimer::singleShot(0, &placement_context_, [this] { place_pending(); });
}

// The windows shown or moved together are placed one after the other, in the order they came: each
// among the windows placed before it, the later ones not yet counted. So a window that comes up over
// others goes beside them, and a step's windows laid out for a wider screen are set out anew. A window
// placed early may be left where a later, larger one found no other room: a second round, smallest
// first, moves such windows aside, now among all of them.
void QtView::place_pending() {
  auto forms = std::exchange(pending_placement_, {});
  std::erase_if(forms, [this](const Form* form) { return !windows_.count(form) || !form->visible(); });
  std::set<const Form*> not_yet(forms.begin(), forms.end());
  for (const Form* form : forms) {
    not_yet.erase(form);
    place(const_cast<Form&>(*form), not_yet);
  }
  auto area_of = [this](const Form* form) {
    const QWidget* top = top_widget(*form);
    return top ? static_cast<long long>(top->width()) * top->height() : 0LL;
  };
  std::stable_sort(forms.begin(), forms.end(),
                   [&](const Form* a, const Form* b) { return area_of(a) < area_of(b); });
  for (const Form* form : forms)
    if (windows_.count(form) && form->visible()) place(const_cast<Form&>(*form), {});
}

void QtView::place(Form& form, const std::set<const Form*>& not_yet) {
  QWidget* top = top_widget(form);
  if (!top || !top->isVisible()) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(top);
  std::vector<WindowInSight> others;
  QRect area;
  if (sub) {
    // A child window among the other child windows, inside the background window's area.
    QMdiArea* mdi = sub->mdiArea();
    if (!mdi) return;
    area = mdi->viewport()->rect();
    for (QMdiSubWindow* other : mdi->subWindowList())
      if (other != sub && other->isVisible())
        if (auto* w = dynamic_cast<FormWindow*>(other->widget()); w && !not_yet.count(&w->form()))
          others.push_back(in_sight(w->form()));
  } else {
    // A window on the screen among the other windows of the program. A modal one holds the others
    // back: only the package's windows, which a step hands to the user, are worth keeping in sight.
    // The main window, the hub the steps open their windows over, only keeps inside the screen.
    const QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    area = screen->availableGeometry();
    const bool modal = modality_of(form) != Qt::NonModal;
    const bool hub = form.style().main;
    for (QWidget* other : QApplication::topLevelWidgets()) {
      if (hub || other == top || !other->isVisible()) continue;
      if (auto* w = dynamic_cast<FormWindow*>(other)) {
        const FormStyle& style = w->form().style();
        if (!modal && style.kind != FormKind::MdiParent && !style.main && !not_yet.count(&w->form()))
          others.push_back(in_sight(w->form()));
      } else if (auto* package = dynamic_cast<QMainWindow*>(other)) {
        others.push_back(package_window_in_sight(*package));
      }
    }
  }
  const WindowInSight sight = in_sight(form);
  const QPoint corner = place_window(sight, area, others);
  if (corner == sight.frame.topLeft()) return;
  placing_ = true;
  // A window's place is that of its frame.
  move_frame_to(*top, corner, sub ? QMargins() : frame_margins(*top));
  placing_ = false;
}

void QtView::place_shown_forms() {
  for (const auto& [form, window] : windows_)
    if (form->visible()) schedule_placement(*form);
}

void QtView::watch_area(FormWindow& background) {
  if (QMdiArea* area = background.mdi_area())
    new AreaWatcher(*area->viewport(), [this, area] {
      for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = dynamic_cast<FormWindow*>(sub->widget()); w && sub->isVisible())
          schedule_placement(w->form());
    });
}

// The package's windows are the ones kept in sight: such a window is the design window's own (a file of
// it shown as a table), opened beside it while the user checks a step's files there.
void place_beside_package_windows(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins margins = frame_margins(window);
  window.resize(std::min(window.width(), area.width() - margins.left() - margins.right()),
                std::min(window.height(), area.height() - margins.top() - margins.bottom()));
  WindowInSight sight;
  sight.frame = framed(window);
  add_title_bar(sight, window.geometry().top());
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible()) sight.needed.push_back(place_of(*button, nullptr));
  sight.controls.push_back(window.geometry());
  std::vector<WindowInSight> others;
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && !dynamic_cast<FormWindow*>(other))
      if (auto* package = dynamic_cast<QMainWindow*>(other))
        others.push_back(package_window_in_sight(*package));
  const QPoint corner = place_window(sight, area, others);
  if (corner != sight.frame.topLeft()) move_frame_to(window, corner, margins);
}

}  // namespace qtview
