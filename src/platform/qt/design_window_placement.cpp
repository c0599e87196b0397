// The design window among the program's windows: where it first appears, how it holds the other
// windows back while a step has handed it to the user, and what it says while a modal form of the
// program holds it back.
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "platform/forms.h"
#include "platform/qt/design_window_view.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/window_modality.h"

namespace qtview {

namespace {

// Room left for a window manager's frame around the window: its title bar and borders.
constexpr int kFrameAllowance = 40;

// While another window of the program is modal, the design window takes no clicks: a strip across
// the top of its drawing says which window holds it and what to do.
class HeldBackNotice : public QObject {
 public:
  explicit HeldBackNotice(DesignWindowView& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) show_notice();
    if (event->type() == QEvent::WindowUnblocked && label_) label_->hide();
    return false;
  }

 private:
  void show_notice() {
    QWidget* drawing = &window_.canvas();
    if (!label_) {
      label_ = new QLabel(drawing);
      label_->setObjectName("held_back");
      label_->setWordWrap(true);
      label_->setMargin(6);
      label_->setStyleSheet("background: #fff3b0; color: black; border: 1px solid #b08000;");
    }
    const QWindow* holder = QGuiApplication::modalWindow();
    const QString title = holder && !holder->title().isEmpty() ? holder->title() : QString("another window");
    label_->setText(QString("This window takes no input while \u201c%1\u201d is open. Finish with that "
                            "window or close it, and this window is yours again.")
                        .arg(title));
    label_->setFixedWidth(std::max(200, drawing->width() - 20));
    label_->adjustSize();
    label_->move(10, 10);
    label_->show();
    label_->raise();
  }

  DesignWindowView& window_;
  QLabel* label_ = nullptr;
};

// When the window moves or changes size, the forms of a task that now lie over its tool rows move
// aside. It moves first when the window manager puts its frame round it, just after it is shown: the
// room made beside it before then was measured from where it had not yet come to rest. And it moves when
// the user drags it under a form.
class ToolRowsKeptClear : public QObject {
 public:
  ToolRowsKeptClear(QWidget& window, std::function<void()> make_room)
      : QObject(&window), make_room_(std::move(make_room)) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && static_cast<QWidget*>(watched)->isVisible()) make_room_();
    return false;
  }

 private:
  std::function<void()> make_room_;
};

}  // namespace

// The first time it is shown, the window keeps inside the screen: on its right-hand side, top to
// bottom, so that the forms of a task have the left-hand side beside its tool rows. Later it stays
// where the user put it.
void DesignWindowView::place_on_screen() {
  const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!on) return;
  const QRect area = on->availableGeometry();
  const QSize size(std::min(width(), area.width() - kFrameAllowance / 4),
                   std::min(height(), area.height() - kFrameAllowance));
  resize(size);
  move(area.right() + 1 - size.width() - kFrameAllowance / 8, area.top());
}

// Forms already shown that lie over its tool rows move aside.
void DesignWindowView::make_room_beside() {
  if (auto* view = dynamic_cast<QtView*>(forms::view())) view->place_shown_forms();
}

void DesignWindowView::hold_other_windows(bool hold) {
  set_window_modality(*this, hold ? Qt::ApplicationModal : Qt::NonModal);
}

void DesignWindowView::explain_when_held_back() {
  new HeldBackNotice(*this);
}

void DesignWindowView::keep_tool_rows_clear() {
  new ToolRowsKeptClear(*this, [this] { make_room_beside(); });
}

}  // namespace qtview
