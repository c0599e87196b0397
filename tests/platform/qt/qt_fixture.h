#pragma once
// The Qt view on the offscreen platform, installed afresh for every test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_view.h"
#include "support/offscreen_application.h"

// Starts the window system for the tests of this program, once.
inline void start_application() {
  testing_support::start_application("platform_qt_tests", QSize(1600, 1000));
}

class QtViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { start_application(); }
  // Forms start afresh before the tests' own members take their instances.
  QtViewTest() {
    forms::reset_runtime();
    forms::set_view(&view);
    dialogs::set_backend(&dialogs);
  }
  ~QtViewTest() override {
    forms::reset_runtime();
    forms::set_view(nullptr);
    dialogs::set_backend(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class W = QWidget>
  W* widget(const forms::Control& c) {
    return testing_support::widget_of<W>(view, c);
  }

  qtview::QtView view;
  qtview::QtDialogs dialogs;
};
