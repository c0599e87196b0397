// The headless driver: scripted modal forms, scripted answers to dialogs, and loud failures for
// anything unscripted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/form_driver.h"
#include "test_forms.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace test_forms;

namespace {

class Driver : public testing_support::FormsTest {
 protected:
  void SetUp() override { journal().clear(); }
};

TEST_F(Driver, AModalShowRunsTheFormsHandlerAndReturnsWhenItHides) {
  driver.on_modal<frm_sample>([&](frm_sample& f) {
    EXPECT_TRUE(f.showing_modal());
    f.Text1.set_text("AU");
    driver.click(f.Command1);  // hides the form
  });
  auto& f = forms::instance<frm_sample>();
  f.show(forms::Modality::Modal);
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(f.Text1.text(), "AU") << "a hidden form keeps what the user entered";
  EXPECT_FALSE(f.showing_modal());
}

TEST_F(Driver, AModalFormMayAlsoEndByUnloading) {
  driver.on_modal("FRM_SAMPLE", [&](forms::Form& f) { driver.click(static_cast<frm_sample&>(f).Command2); });
  forms::instance<frm_sample>().show(forms::Modality::Modal);
  EXPECT_FALSE(forms::instance<frm_sample>().loaded());
}

TEST_F(Driver, AnUnscriptedModalFormFailsNamingTheForm) {
  try {
    forms::instance<frm_sample>().show(forms::Modality::Modal);
    FAIL();
  } catch (const forms::UnscriptedInteraction& e) {
    EXPECT_THAT(e.what(), HasSubstr("frm_sample"));
  }
  EXPECT_EQ(driver.take_failures().size(), 1u);
}

TEST_F(Driver, AHandlerThatLeavesTheModalFormOpenFails) {
  driver.on_modal<frm_sample>([](frm_sample&) {});
  EXPECT_THROW(forms::instance<frm_sample>().show(forms::Modality::Modal), forms::UnscriptedInteraction);
  EXPECT_THAT(driver.take_failures(), ElementsAre(HasSubstr("still shown")));
}

TEST_F(Driver, MessagesAreAnsweredInOrderAndRecorded) {
  driver.answer(dialogs::vbYes);
  driver.expect_message("Complete");
  EXPECT_EQ(dialogs::msg_box("Start DataMine now?", dialogs::vbYesNo + dialogs::vbQuestion, "DataMine"),
            dialogs::vbYes);
  EXPECT_EQ(dialogs::msg_box("Complete"), dialogs::vbOK);

  EXPECT_THAT(driver.message_texts(), ElementsAre("Start DataMine now?", "Complete"));
  const auto& first = driver.shown()[0];
  EXPECT_EQ(first.title, "DataMine");
  EXPECT_EQ(first.style & 7, dialogs::vbYesNo);
  EXPECT_EQ(first.style & 0x70, dialogs::vbQuestion);
  EXPECT_EQ(first.answer, "Yes");
}

TEST_F(Driver, UnscriptedOrMismatchedMessagesFailWithTheirText) {
  struct Case {
    const char* what;
    std::function<void(forms::TestDriver&)> script;
    const char* failure;
  };
  const Case cases[] = {
      {"no answer queued", [](forms::TestDriver&) {}, "unexpected message box: \"Really?\""},
      {"another text expected", [](forms::TestDriver& d) { d.expect_message("Sure?", dialogs::vbYes); },
       "\"Sure?\" was expected"},
      {"an answer the buttons lack", [](forms::TestDriver& d) { d.answer(dialogs::vbOK); },
       "offers no OK button"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.script(driver);
    EXPECT_THROW(dialogs::msg_box("Really?", dialogs::vbYesNo), forms::UnscriptedInteraction);
    EXPECT_THAT(driver.take_failures(), ElementsAre(HasSubstr(c.failure)));
  }
}

TEST_F(Driver, InputBoxesTellCancelledFromEmpty) {
  driver.answer_input("");
  driver.answer_input(std::nullopt);
  driver.answer_input("2.5");
  EXPECT_EQ(dialogs::input_box("Top cut?"), std::optional<std::string>(""));
  EXPECT_EQ(dialogs::input_box("Top cut?"), std::nullopt);
  EXPECT_EQ(dialogs::input_box("Top cut?", "Cap", "1"), std::optional<std::string>("2.5"));
  EXPECT_EQ(driver.shown()[1].answer, "(cancelled)");
}

// An input box that offers a control's design name, or is titled with one, fails the test that meets it.
TEST_F(Driver, InputBoxesOfferingADesignNameFail) {
  for (const auto& [title, offered] : {std::pair{"", "Text4"}, std::pair{"Title", "AU"}}) {
    EXPECT_THROW(dialogs::input_box("estimation parameter", title, offered), forms::UnscriptedInteraction);
    EXPECT_THAT(driver.take_failures(), ElementsAre(HasSubstr("design name")));
  }
}

TEST_F(Driver, FileAndFolderDialogsAnswerFromTheirQueues) {
  driver.answer_open_file("C:\\proj\\bha.csv");
  driver.answer_folder(std::nullopt);
  EXPECT_EQ(dialogs::open_file({.title = "Select File", .filter = "CSV (*.csv)|*.csv"}),
            std::optional<std::string>("C:\\proj\\bha.csv"));
  EXPECT_EQ(dialogs::pick_folder({.title = "Project folder"}), std::nullopt);
  EXPECT_THROW(dialogs::open_file({.title = "Another"}), forms::UnscriptedInteraction);
  EXPECT_THAT(driver.take_failures(), ElementsAre(HasSubstr("\"Another\"")));
}

TEST_F(Driver, UnusedAnswersAreReported) {
  driver.answer(dialogs::vbNo);
  EXPECT_THAT(driver.unused_answers(), ElementsAre("message answer No"));
  EXPECT_EQ(dialogs::msg_box("Go on?", dialogs::vbYesNo), dialogs::vbNo);
}

TEST_F(Driver, ClickingADisabledButtonFailsAsAUserCouldNot) {
  auto& f = forms::instance<frm_sample>();
  f.show();
  f.Command1.set_enabled(false);
  EXPECT_THROW(driver.click(f.Command1), forms::UnscriptedInteraction);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(driver.take_failures().size(), 1u);
}

}  // namespace
