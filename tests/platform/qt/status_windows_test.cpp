// The status and wait windows as the view draws them, with a screenshot of each to look at.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "platform/qt/screenshot.h"
#include "qt_fixture.h"
#include "shared/frm_message.h"
#include "shared/frm_slowdown.h"

namespace {

using StatusWindows = QtViewTest;

TEST_F(StatusWindows, TheMessageWindowShowsItsCaptionABoldCentredLabelAndABarAlongTheBottom) {
  auto& f = forms::instance<frm_message>();
  f.show();
  auto* window = view.window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Status");
  EXPECT_EQ(window->centralWidget()->size(), QSize(451, 95));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool)) << "a tool window, not in the task bar";
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  auto* label = widget<QLabel>(f.Label1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Processing Data");
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(label->font().pixelSize(), 13) << "9.75 points as the design's 96 dots per inch draw them";
  EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(label->geometry(), QRect(24, 8, 401, 57));

  auto* bar = widget<QProgressBar>(f.ProgressBar1);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(0, 78, 451, 17));
  window->resize(600, 200);
  EXPECT_EQ(bar->geometry().bottom(), window->centralWidget()->height() - 1) << "docked: it follows the size";
  EXPECT_EQ(bar->width(), window->centralWidget()->width());
  window->resize(451, 95);

  f.Label1.set_caption("Compositing reef VS");
  f.ProgressBar1.set_value(40);
  EXPECT_EQ(label->text(), "Compositing reef VS");
  EXPECT_EQ(bar->value(), 40);
  EXPECT_TRUE(qtview::save_screenshot(view, f, OXV_SCREENSHOT_DIR "/frm_message.png"));
}

TEST_F(StatusWindows, TheWaitWindowIsAWhiteFixedStripAtItsDesignPlace) {
  auto& f = forms::instance<frm_slowdown>();
  f.show();
  auto* window = view.window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Progress Bar");
  EXPECT_EQ(window->pos(), QPoint(328, 158));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a fixed border";
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(widget<QProgressBar>(f.ProgressBar1)->geometry(), QRect(0, 0, 729, 17));
  EXPECT_TRUE(qtview::save_screenshot(view, f, OXV_SCREENSHOT_DIR "/frm_slowdown.png"));

  f.unload();
  EXPECT_EQ(view.window(f), nullptr);
}

}  // namespace
