// "Calculate Resource" (shown by no control): its cut-off list and buttons, and the run behind "Apply",
// which asks its questions, heads log_resource.txt and says "Complete", or stops with nothing written
// when a question is cancelled.
#include "reporting/frm_resrep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shell/frm_projcode.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kRule(80, '_');

class ResourceReport : public helpers_testing::HelpersTest {
 protected:
  ResourceReport() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 5}; });
    write("reef_4.txt", "A1\r\nB\r\n");
    forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
    // The user picks "Yssel (yss)" on the project-code form.
    driver.on_modal<frm_projcode>([](frm_projcode& codes) {
      codes.Option(7).set_value(true);
      codes.Command1.click();
    });
  }
  ~ResourceReport() override { base::reset_clock(); }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  frm_resrep& form() { return forms::instance<frm_resrep>(); }
  // The user presses "Apply" on the form as it is shown.
  void apply() {
    form().show();
    driver.click(form().Command1);
  }
  Lines grades() {
    Lines texts;
    for (int i = 0; i < form().List1.list_count(); ++i) texts.push_back(form().List1.list(i));
    return texts;
  }
  bool main_window_shown() { return forms::find_form("frmMain")->visible(); }
};

TEST_F(ResourceReport, TheCutOffListStartsFromItsDefaultsAndTakesTheUsersGrades) {
  EXPECT_EQ(grades(), (Lines{"0.0", "0.5", "0.7", "0.9", "1.1", "1.5", "2.0"}));
  EXPECT_TRUE(form().Option1.value());
  form().show();
  form().Text1.set_text("3.0");
  driver.click(form().Command2);
  form().List1.set_list_index(1);
  driver.click(form().Command3);
  form().List1.set_list_index(-1);
  driver.click(form().Command3);  // nothing selected: nothing removed
  EXPECT_EQ(grades(), (Lines{"0.0", "0.7", "0.9", "1.1", "1.5", "2.0", "3.0"}));
}

TEST_F(ResourceReport, ApplyHeadsTheLogWithTheProjectAreaAfterEveryQuestion) {
  struct Case {
    const char* title;
    int option;                   // 1 boundary, 2 inside a perimeter, 3 inside and outside
    bool delete_log;              // "Delete Current Log File"
    const char* perimeter_title;  // the file dialog's title; nullptr: no dialog
    const char* log_before;       // nullptr: no log yet
    const char* log_kept;         // what stays of the earlier log
  };
  const Case cases[] = {
      {"resource boundary, no log yet", 1, false, nullptr, nullptr, ""},
      {"selected perimeter, the log appended", 2, false,
       "Select Perimeter File that will select resource blocks inside perimeter", "earlier\r\n",
       "earlier\r\n"},
      {"perimeter and outside, the log deleted first", 3, true,
       "Select Perimeter File that will select resource blocks outside perimeter", "earlier\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(base::resolve("C:\\proj\\log_resource.txt"));
    if (c.log_before) write("log_resource.txt", c.log_before);
    forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
    form().Option1.set_value(c.option == 1);
    form().Option2.set_value(c.option == 2);
    form().Option3.set_value(c.option == 3);
    form().Check1.set_value(c.delete_log ? forms::vbChecked : forms::vbUnchecked);
    const auto asked_before = driver.shown().size();
    driver.answer_input("all1");
    if (c.perimeter_title) driver.answer_open_file("C:\\proj\\res_per.dm");
    driver.expect_message("Complete");
    apply();

    // 09:30:05 on 14 March 2026, the area of "Yssel (yss)".
    EXPECT_EQ(read("log_resource.txt"),
              std::string(c.log_kept) + kRule +
                  "\r\nCalculate Resource: Yssel    Date: 03-14-2026    Time: 09:30:05\r\n" + kRule + "\r\n");
    const auto& input = driver.shown()[asked_before];
    EXPECT_EQ(input.text, "Enter file type (all,all1,rc,dd etc)");
    if (c.perimeter_title) {
      EXPECT_EQ(driver.shown()[asked_before + 1].text, c.perimeter_title);
    }
    EXPECT_TRUE(main_window_shown());
  }
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(ResourceReport, ACancelledQuestionWritesNothing) {
  const std::string kCancelled = "The resource report was cancelled: log_resource.txt is as it was.";
  write("log_resource.txt", "earlier\r\n");
  form().Check1.set_value(forms::vbChecked);
  // The composite type cancelled.
  driver.answer_input(std::nullopt);
  driver.expect_message(kCancelled);
  apply();
  // The perimeter file cancelled (the form was closed with the step: ticked again).
  form().Check1.set_value(forms::vbChecked);
  form().Option2.set_value(true);
  driver.answer_input("all1");
  driver.answer_open_file(std::nullopt);
  driver.expect_message(kCancelled);
  apply();

  EXPECT_EQ(read("log_resource.txt"), "earlier\r\n");
  EXPECT_TRUE(main_window_shown());
}

}  // namespace
