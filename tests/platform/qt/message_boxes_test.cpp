// A message box with a short text is still wide enough for its title: a window manager cuts a title
// that does not fit the title bar ("K...").
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "qt_fixture.h"

namespace {

using MessageBoxes = QtViewTest;

TEST_F(MessageBoxes, AShortTextStillLeavesRoomForTheTitle) {
  const int title_room =
      QFontMetrics(QApplication::font("QWorkspaceTitleBar")).horizontalAdvance("Kovestra Version 3.1.3");
  for (const char* text : {"Complete", "OK", "Import BHABL Complete"}) {
    SCOPED_TRACE(text);
    QMessageBox box(QMessageBox::Information, "Kovestra Version 3.1.3", text);
    qtview::fit_title(box);
    box.show();
    QCoreApplication::processEvents();
    EXPECT_GE(box.width(), title_room + 100) << "the title and the title bar's buttons fit";
  }
  // Through the program's dialogs, as the steps show them.
  int width = 0;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      width = box->width();
      box->accept();
    }
  });
  dialogs::msg_box("Complete", dialogs::vbInformation, "Kovestra Version 3.1.3");
  EXPECT_GE(width, title_room + 100);
}

}  // namespace

namespace {

// The notices of steps that stopped on the screen ("Step stopped"), not yet closed.
int notices_shown() {
  int shown = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "Step stopped") ++shown;
  return shown;
}

void close_notices() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowTitle() == "Step stopped") window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A step that failed through its error handler (a notice), then shows a box of its own. The box is
// answered first, so nothing may cover it: it opens over every window, the notice included, and a
// notice never goes up while it is open. A warning or error box that says why the step stopped takes
// the notice back; a box that says something else leaves it for the person to read.
TEST_F(MessageBoxes, ANoticeNeverCoversABoxToBeAnsweredAndTheStepsOwnWarningReplacesIt) {
  struct Case {
    const char* name;
    int style;  // of the step's box; -1: none
    int notices_with_the_box, notices_after;
  };
  const Case cases[] = {{"its own error box", dialogs::vbCritical, 0, 0},
                        {"its own warning", dialogs::vbExclamation, 0, 0},
                        {"a box saying something else", dialogs::vbInformation, 1, 1},
                        {"no box", -1, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs::notice("Step stopped", "Grid stopped: file _tmpp does not exist");
    if (c.style >= 0) {
      int with_the_box = -1;
      bool box_on_top = false;
      QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          with_the_box = notices_shown();
          box_on_top = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
          box->accept();
        }
      });
      dialogs::msg_box("No perimeters, Please select a perimeter.", c.style);
      EXPECT_EQ(with_the_box, c.notices_with_the_box);
      EXPECT_TRUE(box_on_top) << "over forms kept on top and over notices";
    }
    // The program waits for the person again: a notice still to go up does so now.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(notices_shown(), c.notices_after);
    close_notices();
  }
}

}  // namespace

namespace {

// A notice takes the person's click while a form is shown modally (the Recon form, the bench view),
// whether the form was up before the notice or came up after it: a window a modal form blocks gets
// QEvent::WindowBlocked, and the notice must end up unblocked.
class BlockedState : public QObject {
 public:
  // Watches every notice of the application from before it goes up.
  BlockedState() { qApp->installEventFilter(this); }
  ~BlockedState() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* window = qobject_cast<QWidget*>(watched);
    if (!window || window->windowTitle() != "Step stopped") return false;
    if (event->type() == QEvent::WindowBlocked) blocked = true;
    if (event->type() == QEvent::WindowUnblocked) blocked = false;
    return false;
  }
  bool blocked = false;
};

void wait_a_little() {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

QMessageBox* notice_on_screen() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "Step stopped")
      return qobject_cast<QMessageBox*>(window);
  return nullptr;
}

TEST_F(MessageBoxes, ANoticeTakesClicksOverAFormShownModally) {
  for (const bool form_first : {true, false}) {
    SCOPED_TRACE(form_first ? "the form up first" : "the notice up first");
    QWidget form;
    form.setWindowTitle("Recon");
    form.setWindowModality(Qt::ApplicationModal);
    BlockedState state;
    if (form_first) form.show();
    dialogs::notice("Step stopped", "Grid stopped: file _tmpp does not exist");
    wait_a_little();
    QMessageBox* notice = notice_on_screen();
    ASSERT_NE(notice, nullptr);
    if (!form_first) form.show();
    wait_a_little();
    ASSERT_EQ(QApplication::activeModalWidget(), &form);
    EXPECT_FALSE(state.blocked) << "the form's modality leaves the notice its clicks";
    close_notices();
  }
}

// Whether a window stands over itself through the windows it stands over: each over the other, the
// window system's walk up that chain, which every click makes, never ends.
bool stands_over_itself(const QWindow* window) {
  const QWindow* over = window->transientParent();
  for (int step = 0; over && step < 16; ++step, over = over->transientParent())
    if (over == window) return true;
  return false;
}

// A box a step shows while the person is in the notice of an earlier step goes over that notice, and
// the notice, which the box then blocks, does not go over the box in turn: the two standing over each
// other hung the program at the next click.
TEST_F(MessageBoxes, ABoxShownWhileANoticeIsActiveNeverStandsOverItself) {
  dialogs::notice("Step stopped", "Data Compilation stopped: file project_per.dm cannot be locked");
  wait_a_little();
  QMessageBox* notice = notice_on_screen();
  ASSERT_NE(notice, nullptr);
  notice->activateWindow();
  wait_a_little();
  ASSERT_EQ(QApplication::activeWindow(), notice) << "the person clicked into the notice";
  bool box_seen = false, looped = false;
  QTimer::singleShot(100, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box_seen = true;
      looped = stands_over_itself(box->windowHandle()) || stands_over_itself(notice->windowHandle());
      box->accept();
    }
  });
  dialogs::msg_box("Import complete", dialogs::vbInformation);
  EXPECT_TRUE(box_seen);
  EXPECT_FALSE(looped);
  close_notices();
}

}  // namespace

namespace {

// A notice given before a window came up modally (the login form the program shows as it starts, the
// form of the step after the one that gave it) goes up only once that window has closed: over it, it
// would take the keys and clicks meant for it. Given while that window is up, by what it runs, it goes
// up at once.
TEST_F(MessageBoxes, ANoticeGivenBeforeAWindowCameUpModallyWaitsForItToClose) {
  for (const bool given_under_the_window : {false, true}) {
    SCOPED_TRACE(given_under_the_window ? "given while the window is up" : "given before it came up");
    QWidget login;
    login.setWindowTitle("User Login");
    login.setWindowModality(Qt::ApplicationModal);
    if (given_under_the_window) login.show();
    dialogs::notice("Step stopped", "The project c:\\proj is open in another program");
    login.show();
    wait_a_little();
    EXPECT_EQ(notice_on_screen() != nullptr, given_under_the_window);
    login.hide();
    wait_a_little();
    EXPECT_NE(notice_on_screen(), nullptr) << "up once the window has closed";
    close_notices();
  }
}

// A notice that comes up by itself while the person works in a window (a document the desktop could
// not open after the step went on, a reminder on a tick) covers none of its ticks and buttons, and
// leaves it the keys.
TEST_F(MessageBoxes, ANoticeCoversNoControlOfTheWindowsOnTheScreenAndLeavesThemTheKeys) {
  QWidget form;
  form.setWindowTitle("Vantor Main Menu System");
  form.setGeometry(400, 200, 800, 600);  // the middle of the 1600 x 1000 screen, where a box goes
  std::vector<QCheckBox*> ticks;
  for (int row = 0; row < 12; ++row)
    for (int column = 0; column < 3; ++column) {
      auto* tick = new QCheckBox(QString("%1) step").arg(3 * row + column + 1), &form);
      tick->setGeometry(20 + 260 * column, 20 + 45 * row, 240, 30);
      ticks.push_back(tick);
    }
  form.show();
  form.activateWindow();
  wait_a_little();
  ASSERT_EQ(QApplication::activeWindow(), &form);
  dialogs::notice("Step stopped", "Finalise MINZONE_PER, DOMAIN_PER and GEOZONES");
  wait_a_little();
  QMessageBox* notice = notice_on_screen();
  ASSERT_NE(notice, nullptr);
  for (QCheckBox* tick : ticks) {
    const QRect place(tick->mapToGlobal(QPoint(0, 0)), tick->size());
    EXPECT_FALSE(notice->frameGeometry().intersects(place)) << tick->text().toStdString();
  }
  EXPECT_EQ(QApplication::activeWindow(), &form) << "the keys stay with the form";
  close_notices();
}

}  // namespace
