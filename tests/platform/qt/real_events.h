#pragma once
// A person's mouse and keys, sent through the window system as a person's are: a window that a modal
// window holds back ignores them. And a walk: a person's acts in order, each when its moment has come,
// played while the program's event loops run, also inside the modal shows and waits that an act
// starts and that only a later act ends.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"

namespace real_events {

// A click or a key being delivered. Delivering it runs the pending events, the walk's looks among
// them; a look that comes while the program is still taking the click in must not start the next
// act (the form the click brings up may not be built yet). Once a loop of the program's waits
// inside the delivery (a modal show or a wait the click started), the walk's acts go on in it.
class Delivery {
 public:
  Delivery() {
    static const bool watching = [] {
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
        for (Delivery* d : stack()) d->loop_waited_ = true;
      });
      return true;
    }();
    (void)watching;
    stack().push_back(this);
  }
  ~Delivery() { stack().pop_back(); }
  Delivery(const Delivery&) = delete;
  Delivery& operator=(const Delivery&) = delete;
  // Whether the walk's next act must wait: a delivery runs and no loop has waited inside it.
  static bool under_way() { return !stack().empty() && !stack().back()->loop_waited_; }

 private:
  static std::vector<Delivery*>& stack() {
    static std::vector<Delivery*> s;
    return s;
  }
  bool loop_waited_ = false;
};

// A click at `at` of the widget (its middle by default), delivered to its window by the window system.
inline void click(QWidget& widget, std::optional<QPoint> at = std::nullopt,
                  Qt::MouseButton button = Qt::LeftButton) {
  QWidget* window = widget.window();
  window->winId();  // the window system's window, made if it is not yet
  const QPoint in_window = widget.mapTo(window, at.value_or(widget.rect().center()));
  Delivery delivery;
  QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, in_window);
}

// Keys typed into the window that has the focus, through the window system.
inline void type(QWidget& into, const QString& text) {
  QWindow* window = into.window()->windowHandle();
  Delivery delivery;
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The dialog waiting for an answer (a message box, an input box, ...), if any.
inline QDialog* open_box() {
  return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Answers the open dialog as a person who goes on would: Yes where it asks, else OK (an input box
// keeps the text it offers), clicked by the mouse.
inline void answer_open_box() {
  QDialog* box = open_box();
  if (!box) return;
  if (auto* message = qobject_cast<QMessageBox*>(box)) {
    QAbstractButton* button = message->button(QMessageBox::Yes);
    if (!button) button = message->button(QMessageBox::Ok);
    if (!button && !message->buttons().isEmpty()) button = message->buttons().front();
    if (button) click(*button);
    return;
  }
  for (QPushButton* button : box->findChildren<QPushButton*>())
    if (button->isVisible() && QString(button->text()).remove('&') == "OK") {
      click(*button);
      return;
    }
  box->accept();
}

class Walk {
 public:
  // An act: what it is (for the failure message), when it can be done, and doing it.
  Walk& then(std::string what, std::function<bool()> ready, std::function<void()> act) {
    acts_.push_back({std::move(what), std::move(ready), std::move(act)});
    return *this;
  }
  // Answers every box that comes up until `done` holds; the texts of the message boxes answered go
  // to `texts`, when given.
  Walk& answering_boxes_until(std::string what, std::function<bool()> done,
                              std::vector<std::string>* texts = nullptr) {
    auto ready = [done] { return open_box() != nullptr || done(); };
    auto act = [this, what, done, texts] {
      if (!open_box()) return;
      if (auto* message = qobject_cast<QMessageBox*>(open_box()); message && texts)
        texts->push_back(message->text().toStdString());
      answer_open_box();
      answering_boxes_until_front(what, done, texts);
    };
    return then(std::move(what), ready, act);
  }
  // The acts of `acts` not done within `limit` (empty when the walk went through). An act that waits
  // for something that never comes leaves the rest undone; the modal shows and waits still running
  // are then ended, so that the test goes on.
  std::vector<std::string> run(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    QEventLoop outer;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QObject context;  // the looks stop when the walk is over
    std::function<void()> tick = [&] {
      // The next look is booked first: an act may start a loop of its own, inside which it comes.
      QTimer::singleShot(15, &context, tick);
      // Nor is a look taken while a click is still being taken in: the act that clicked is not over
      // (an answered box's act books the next answer when its click returns).
      if (Delivery::under_way()) return;
      const bool late = std::chrono::steady_clock::now() > deadline;
      if (acts_.empty() || late) {
        // A walk whose acts are all done can still be inside a window's wait (an act that returned
        // before the step behind it did): its own loop cannot end until that wait does.
        if (late) {
          left_waiting_ = acts_.empty();
          give_up();
        }
        outer.quit();
        return;
      }
      if (!acts_.front().ready()) return;
      Act act = std::move(acts_.front());
      acts_.pop_front();
      act.act();
    };
    QTimer::singleShot(0, &context, tick);
    outer.exec();
    std::vector<std::string> undone;
    for (const Act& a : acts_) undone.push_back(a.what);
    if (left_waiting_) undone.push_back("a window still waiting after the walk's last act");
    return undone;
  }

 private:
  struct Act {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void answering_boxes_until_front(const std::string& what, const std::function<bool()>& done,
                                   std::vector<std::string>* texts) {
    answering_boxes_until(what, done, texts);
    acts_.push_front(std::move(acts_.back()));
    acts_.pop_back();
  }
  // Ends whatever still runs a loop, look after look, until the walk's own loop can end: open
  // dialogs are turned down, the program's forms are dropped.
  void give_up() {
    if (QDialog* box = open_box())
      box->reject();
    else if (QWidget* modal = QApplication::activeModalWidget())
      modal->close();
    forms::end_program();
  }
  std::deque<Act> acts_;
  bool left_waiting_ = false;
};

}  // namespace real_events
