// A message box with a short text is still wide enough for its title: a window manager cuts a title
// that does not fit the title bar ("K...").
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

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
