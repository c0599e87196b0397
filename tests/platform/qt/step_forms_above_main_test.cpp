// The main window shown while the background window holds step forms that wait for the person does
// not cover them: Select Data shows its reef list and its "Apply" in the background window and then
// the main window again, beside them, and the person must still find the forms the step waits on.
// The background window stays the active window, above the main window. With no step form shown in
// it, the main window comes up as usual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "qt_fixture.h"
#include "support/shell_windows.h"

namespace {

// The program's main window: the hub the steps come back to.
class frm_hub : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_hub";
  frm_hub() : Form(form_name) {
    set_caption("Hub");
    set_style({.main = true});
    move(0, 0, 12000, 9000);
  }
};

// A step form in the background window, as the reef list is.
class frm_step_list : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_step_list";
  frm_step_list() : Form(form_name) {
    set_caption("Reefs");
    set_style({.kind = forms::FormKind::MdiChild});
    move(600, 600, 3000, 4500);
  }
};

class StepFormsAboveMain : public QtViewTest {
 protected:
  StepFormsAboveMain() { testing_support::register_shell_windows(); }
  QWidget* window_of(const forms::Form& form) { return view.top_widget(form)->window(); }
};

TEST_F(StepFormsAboveMain, TheMainWindowShownBesideWaitingStepFormsLeavesThemOnTop) {
  struct Case {
    const char* what;
    bool step_form_shown;
  };
  for (const Case c : {Case{"a step form waits in the background window", true},
                       Case{"the background window holds no shown form", false}}) {
    SCOPED_TRACE(c.what);
    forms::reset_runtime();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::Form& background = *forms::mdi_parent();
    background.show();
    if (c.step_form_shown) forms::instance<frm_step_list>().show();
    auto& hub = forms::instance<frm_hub>();
    hub.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_of(c.step_form_shown ? background : hub), 2000));
    EXPECT_EQ(QApplication::activeWindow(), window_of(c.step_form_shown ? background : hub));
    EXPECT_TRUE(hub.visible());
  }
}

}  // namespace
