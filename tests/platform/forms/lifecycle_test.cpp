// Load, show, hide and unload; the main window's unload rule; child windows of the background
// window; the end of the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/close_box.h"
#include "support/form_driver.h"
#include "test_forms.h"

using ::testing::ElementsAre;
using namespace test_forms;

namespace {

class Lifecycle : public testing_support::FormsTest {
 protected:
  void SetUp() override { journal().clear(); }
};

TEST_F(Lifecycle, TouchingAnyControlLoadsTheFormOnceByReadOrWrite) {
  struct Case {
    const char* what;
    std::function<void(frm_sample&)> touch;
  };
  const Case cases[] = {
      {"read a text", [](frm_sample& f) { (void)f.Text1.text(); }},
      {"write a caption", [](frm_sample& f) { f.Label1.set_caption("x"); }},
      {"read an array element", [](frm_sample& f) { (void)f.Option[5].value(); }},
      {"read a form property", [](frm_sample& f) { (void)f.caption(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forms::reset_runtime();
    journal().clear();
    auto& f = forms::instance<frm_sample>();
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(journal().empty()) << "creating the instance must not load it";
    c.touch(f);
    c.touch(f);
    EXPECT_TRUE(f.loaded());
    EXPECT_FALSE(f.visible()) << "an implicit load leaves the form hidden";
    EXPECT_THAT(journal(), ElementsAre("frm_sample Load"));
  }
}

TEST_F(Lifecycle, UnloadRestoresDesignValuesAndHideKeepsThem) {
  auto& f = forms::instance<frm_sample>();
  f.show();
  f.Text1.set_text("typed");
  f.Option[5].set_value(true);
  f.List1.add_item("CMGT");
  f.Check1.set_tool_tip_text("");
  f.Option[5].set_tool_tip_text("Rotated prototype");
  f.set_caption("Changed");

  f.hide();
  EXPECT_EQ(f.Text1.text(), "typed");
  EXPECT_TRUE(f.Option[5].value());
  EXPECT_EQ(f.Check1.tool_tip_text(), "");

  f.unload();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(f.Text1.text(), "design text");  // reading it loads the form again with design values
  EXPECT_TRUE(f.Option[1].value());
  EXPECT_FALSE(f.Option[5].value());
  EXPECT_EQ(f.List1.list_count(), 2);
  EXPECT_EQ(f.Check1.tool_tip_text(), "Tick for rotated data");
  EXPECT_EQ(f.Option[5].tool_tip_text(), "");
  EXPECT_EQ(f.caption(), "Sample");
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "frm_sample Load"), 2);
}

TEST_F(Lifecycle, QueryUnloadCanKeepTheFormAndIsToldWhoClosedIt) {
  auto& f = forms::instance<frm_sample>();
  f.show();
  f.cancel_query_unload = -1;
  f.close_by_user();
  EXPECT_TRUE(f.loaded());
  f.cancel_query_unload = 0;
  f.unload();
  EXPECT_FALSE(f.loaded());
  EXPECT_THAT(journal(), ElementsAre("frm_sample Load", "frm_sample QueryUnload 0",
                                     "frm_sample QueryUnload 1", "frm_sample Unload"));
}

TEST_F(Lifecycle, UnloadingTheMainWindowUnloadsAllOthersButTheFirstOpened) {
  forms::instance<frm_splash>().show();
  forms::instance<frm_main>().show();
  forms::instance<frm_step>().show();
  forms::instance<frm_viewer>().load();
  journal().clear();

  forms::instance<frm_main>().unload();

  EXPECT_THAT(journal(), ElementsAre("frm_viewer Unload", "frm_step Unload", "frm_main Unload"));
  EXPECT_THAT(forms::loaded_forms(), ElementsAre(&forms::instance<frm_splash>()));
}

TEST_F(Lifecycle, MainWindowOpenedFirstIsTheOnlyOneLeftOutOfItsOwnRule) {
  forms::instance<frm_main>().show();
  forms::instance<frm_step>().show();
  forms::instance<frm_main>().unload();
  EXPECT_TRUE(forms::loaded_forms().empty());
  EXPECT_TRUE(forms::program_ended());
}

TEST_F(Lifecycle, ChildWindowsBringUpTheBackgroundWindowAndCloseWithIt) {
  auto& background = forms::instance<MDIForm1>();
  auto& reefs = forms::instance<frm_reefs>();
  auto& ok = forms::instance<frm_ok>();

  reefs.show();
  EXPECT_TRUE(background.visible());
  ok.show();
  journal().clear();

  background.hide();  // the children stay loaded and keep their values
  EXPECT_TRUE(reefs.loaded());

  background.unload();
  EXPECT_FALSE(reefs.loaded());
  EXPECT_FALSE(ok.loaded());
  EXPECT_FALSE(background.loaded());
  EXPECT_THAT(journal(), ElementsAre("frm_ok Unload", "frm_reefs Unload", "MDIForm1 Unload"));
  EXPECT_EQ(forms::mdi_parent(), &background);
}

// A child window whose title bar closes the whole step, as its "Exit" does.
class frm_leaving : public RecordingForm {
 public:
  static constexpr const char* form_name = "frm_leaving";
  frm_leaving() : RecordingForm(form_name, forms::FormKind::MdiChild) {}

 protected:
  void Form_QueryUnload(std::int16_t&, std::int16_t mode) override {
    if (mode == forms::vbFormControlMenu) forms::instance<MDIForm1>().unload();
  }
};

TEST_F(Lifecycle, AChildClosingTheBackgroundWindowAsItIsClosedTakesItsCompanionsAndItselfAlong) {
  auto& background = forms::instance<MDIForm1>();
  auto& reefs = forms::instance<frm_reefs>();
  auto& leaving = forms::instance<frm_leaving>();
  reefs.show();
  leaving.show();
  journal().clear();

  leaving.close_by_user();
  EXPECT_FALSE(background.loaded());
  EXPECT_FALSE(reefs.loaded());
  EXPECT_FALSE(leaving.loaded());
  EXPECT_THAT(journal(), ElementsAre("frm_reefs Unload", "MDIForm1 Unload", "frm_leaving Unload"));
}

// A step's window whose close box leaves as its "Exit" does: the button closes the background window,
// and the step's other windows with it.
class frm_step_with_exit : public RecordingForm {
 public:
  static constexpr const char* form_name = "frm_step_with_exit";
  frm_step_with_exit() : RecordingForm(form_name, forms::FormKind::MdiChild) {
    Exit.on(forms::Event::Click, [] {
      journal().push_back("Exit Click");
      forms::instance<MDIForm1>().unload();
    });
    forms::close_box_as(Exit);
  }
  forms::CommandButton Exit{*this, "Exit"};
};

TEST_F(Lifecycle, AWindowWhoseCloseBoxGoesAsItsExitPressesItWhileItCanBePressed) {
  struct Case {
    const char* exit;
    void (*set)(forms::CommandButton&);
    std::vector<std::string> journal;
    bool companion_left;
  };
  const Case cases[] = {
      {"shown and enabled",
       [](forms::CommandButton&) {},
       {"Exit Click", "frm_step_with_exit Unload", "frm_reefs Unload", "MDIForm1 Unload"},
       false},
      // The form serves another step as a companion there: it closes alone.
      {"disabled",
       [](forms::CommandButton& b) { b.set_enabled(false); },
       {"frm_step_with_exit Unload"},
       true},
      {"hidden", [](forms::CommandButton& b) { b.set_visible(false); }, {"frm_step_with_exit Unload"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit);
    forms::reset_runtime();
    auto& reefs = forms::instance<frm_reefs>();
    auto& step = forms::instance<frm_step_with_exit>();
    reefs.show();
    step.show();
    c.set(step.Exit);
    journal().clear();
    step.close_by_user();
    EXPECT_THAT(journal(), ::testing::ElementsAreArray(c.journal));
    EXPECT_FALSE(step.loaded());
    EXPECT_EQ(reefs.loaded(), c.companion_left);
    EXPECT_EQ(forms::instance<MDIForm1>().loaded(), c.companion_left);
  }
}

TEST_F(Lifecycle, ReadingAChildLoadsTheBackgroundWindowHidden) {
  (void)forms::instance<frm_reefs>().Text1.text();
  EXPECT_TRUE(forms::instance<MDIForm1>().loaded());
  EXPECT_FALSE(forms::instance<MDIForm1>().visible());
}

TEST_F(Lifecycle, TheProgramEndsWhenNoFormIsLeftOrAtOnceOnEnd) {
  EXPECT_FALSE(forms::program_ended());
  auto& main = forms::instance<frm_main>();
  main.show();
  forms::instance<frm_viewer>().show();
  EXPECT_FALSE(forms::program_ended());
  forms::instance<frm_viewer>().unload();
  EXPECT_FALSE(forms::program_ended());
  journal().clear();

  forms::end_program();
  EXPECT_TRUE(forms::program_ended());
  EXPECT_FALSE(main.loaded());
  EXPECT_TRUE(journal().empty()) << "End runs no unload events";
}

TEST_F(Lifecycle, FormsAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(forms::find_form("FRM_SAMPLE"), &forms::instance<frm_sample>());
  EXPECT_EQ(forms::find_form("frm_nothing"), nullptr);
  forms::Form* main = forms::find_form("frm_main");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->loaded());
}

TEST_F(Lifecycle, MakeTopmostFindsTheLoadedFormByItsExactCaption) {
  auto& f = forms::instance<frm_sample>();
  f.show();
  EXPECT_FALSE(forms::make_topmost("sample"));
  EXPECT_FALSE(f.topmost());
  EXPECT_TRUE(forms::make_topmost("Sample"));
  EXPECT_TRUE(f.topmost());
  f.unload();
  EXPECT_FALSE(forms::make_topmost("Sample")) << "an unloaded form is no window";

  auto& child = forms::instance<frm_reefs>();
  child.show();
  EXPECT_FALSE(forms::make_topmost("frm_reefs")) << "a child window is no top-level window";
  EXPECT_FALSE(child.topmost());
  EXPECT_TRUE(forms::make_topmost("MDIForm1")) << "its background window is one";
}

TEST_F(Lifecycle, ShowingAShownFormModallyIsAnError) {
  auto& f = forms::instance<frm_sample>();
  f.show();
  try {
    f.show(forms::Modality::Modal);
    FAIL() << "no error";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), 400);
  }
}

}  // namespace
