// The cut-off form: how it loads its list (file, copied file, defaults), its buttons, and the file it
// saves.
#include "reporting/frm_cutoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/text_rules.h"
#include "platform/forms/box_check.h"
#include "shared/helpers_fixture.h"

namespace {

using Texts = std::vector<std::string>;
const Texts kDefaults = {"0.5", "0.7", "0.9", "1.1", "1.5", "2.0"};

class CutoffForm : public helpers_testing::HelpersTest {
 protected:
  void write(const std::string& windows_path, const std::string& content) {
    std::ofstream(base::resolve(windows_path), std::ios::binary) << content;
  }
  std::string read(const std::string& windows_path) {
    std::ifstream in(base::resolve(windows_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  frm_cutoff& form() { return forms::instance<frm_cutoff>(); }
  Texts list() {
    Texts texts;
    for (int i = 0; i < form().List1.list_count(); ++i) texts.push_back(form().List1.list(i));
    return texts;
  }
};

constexpr const char* kPrompt =
    "Previous Cut-off setup not present (cur_cutoff.txt) or\n in another directory.\n"
    "Select the previuos file from another directory\nor else enter on the next screen. Select (Y/N)";

TEST_F(CutoffForm, LoadsFromTheFileACopyOrTheDefaults) {
  struct Case {
    const char* title;
    const char* project_file;           // nullptr: none
    std::optional<std::string> answer;  // the Y/N box; no box when the file exists
    std::optional<std::string> picked;  // the file dialog after "Y"
    const char* message;                // shown about the file, or nullptr
    Texts list;
    const char* label;
    const char* project_file_after;  // nullptr: still none
  };
  const char* kOld = " 3 \r\n2.0\r\n0.5\r\nabc\r\n";
  const Case cases[] = {
      {"file present: its grades in file order, unsorted; a line that is no cut-off is told and left out",
       kOld,
       {},
       {},
       "Line 4 of cur_cutoff.txt could not be read (\"abc\"): this cut-off grade is left out.\nThe form "
       "\"Above "
       "Cut-Off Values\" sets cur_cutoff.txt: open it, check the values it shows and save them.",
       {"2.0", "0.5"},
       "Current Values",
       kOld},
      {"no file, answer N", nullptr, "N", {}, nullptr, kDefaults, "Default Values", nullptr},
      {"no file, box cancelled", nullptr, std::nullopt, {}, nullptr, kDefaults, "Default Values", nullptr},
      {"no file, Y and a file of another name: copied byte for byte",
       nullptr,
       "Y",
       "C:\\old\\cut_2019.txt",
       "Line 4 of cur_cutoff.txt could not be read (\"abc\"): this cut-off grade is left out.\nThe form "
       "\"Above "
       "Cut-Off Values\" sets cur_cutoff.txt: open it, check the values it shows and save them.",
       {"2.0", "0.5"},
       "Current Values",
       kOld},
      {"no file, y then the dialog cancelled: nothing copied", nullptr, "y", std::nullopt, nullptr, kDefaults,
       "Default Values", nullptr},
      {"first line not a number",
       "six\r\n0.5\r\n",
       {},
       {},
       "The cut-off file cur_cutoff.txt does not begin with the number of cut-off grades (six). The default "
       "cut-off grades are shown instead.",
       kDefaults,
       "Default Values",
       "six\r\n0.5\r\n"},
      {"fewer grades than the count",
       " 3 \r\n0.5\r\n",
       {},
       {},
       "The cut-off file cur_cutoff.txt names 3 cut-off grades but holds 1. The default cut-off grades are "
       "shown "
       "instead.",
       kDefaults,
       "Default Values",
       " 3 \r\n0.5\r\n"},
      {"empty list", " 0 \r\n", {}, {}, nullptr, {}, "Current Values", " 0 \r\n"},
  };
  base::mk_dir("C:\\old");
  write("C:\\old\\cut_2019.txt", kOld);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    if (base::file_exists("C:\\proj\\cur_cutoff.txt")) base::kill("C:\\proj\\cur_cutoff.txt");
    if (c.project_file) write("C:\\proj\\cur_cutoff.txt", c.project_file);
    // An earlier dialog's answer: a cancelled dialog must not fall back on it.
    g_current_file = "C:\\old\\cut_2019.txt";
    if (!c.project_file) driver.answer_input(c.answer);
    if (c.picked || (c.answer && (*c.answer == "Y" || *c.answer == "y"))) driver.answer_open_file(c.picked);
    if (c.message) driver.expect_message(c.message);
    g_next_left = 4000;
    g_next_top = 120;
    form().unload();
    form().show();
    EXPECT_EQ(list(), c.list);
    EXPECT_EQ(form().Label1.caption(), c.label);
    EXPECT_EQ(form().left(), 4000);
    EXPECT_EQ(form().top(), 120);
    if (c.project_file_after) {
      EXPECT_EQ(read("C:\\proj\\cur_cutoff.txt"), c.project_file_after);
    } else {
      EXPECT_FALSE(base::file_exists("C:\\proj\\cur_cutoff.txt")) << "nothing written before Save";
    }
  }
  // The question as the user sees it.
  const auto shown = driver.shown();
  const auto question =
      std::find_if(shown.begin(), shown.end(), [](const auto& box) { return box.text == kPrompt; });
  ASSERT_NE(question, shown.end());
  EXPECT_EQ(question->title, "Cut-off");
}

// The question takes Y or N (either case, as it always has): a longer word is asked again, never taken
// for a No.
TEST_F(CutoffForm, AnAnswerThatIsNeitherYNorNIsAskedAgain) {
  driver.answer_input("yes");
  driver.expect_message("\"yes\" is no answer to \"" + base::trim(kPrompt) +
                        "\": it must be Y or N. Type it again, or press Cancel.");
  driver.answer_input("n");
  form().show();
  EXPECT_EQ(list(), kDefaults);
  EXPECT_EQ(form().Label1.caption(), "Default Values");
}

TEST_F(CutoffForm, AddDeleteAndSave) {
  driver.answer_input("N");
  form().show();
  // Delete with nothing selected does nothing.
  form().List1.set_list_index(-1);
  driver.click(form().Command2);
  EXPECT_EQ(list(), kDefaults);
  // Delete the selected one; a text that is no cut-off grade is refused, named by its box, and marked.
  form().List1.set_list_index(0);
  driver.click(form().Command2);
  for (const char* wrong : {"x1", "", "-1", "0", "1e308", "1001"}) {
    form().Text1.set_text(wrong);
    driver.expect_message(
        std::string("The box \"Cut-Off\" of the Above Cut-Off Values form must hold a number above "
                    "0 and at most 1000 (it holds \"") +
        wrong + "\"). The cut-off grade was not added.");
    driver.click(form().Command1);
    EXPECT_TRUE(forms::box_marked(form().Text1));
  }
  form().Text1.set_text("3");
  driver.click(form().Command1);
  EXPECT_FALSE(forms::box_marked(form().Text1));
  EXPECT_EQ(list(), (Texts{"0.7", "0.9", "1.1", "1.5", "2.0", "3"}));
  driver.click(form().Command3);
  EXPECT_EQ(read("C:\\proj\\cur_cutoff.txt"), " 6 \r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n3\r\n");
  EXPECT_TRUE(form().visible()) << "the form stays open after Save";

  // Saving keeps list order; an empty list writes the count line alone.
  form().List1.clear();
  for (const char* text : {"2.0", "0.5"}) form().List1.add_item(text);
  driver.click(form().Command3);
  EXPECT_EQ(read("C:\\proj\\cur_cutoff.txt"), " 2 \r\n2.0\r\n0.5\r\n");
  form().List1.clear();
  driver.click(form().Command3);
  EXPECT_EQ(read("C:\\proj\\cur_cutoff.txt"), " 0 \r\n");
}

// A cur_cutoff.txt the workbench may not write over is refused before anything is written, with the
// refusal's own reason: not the handler's context, which tells of a file missing or corrupted.
TEST_F(CutoffForm, ASaveThatMayNotWriteTellsWhy) {
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* told;
    bool asked;  // the form's load asks for a list from elsewhere: no file is there to read
  };
  const std::string list = "1 \r\n3\r\n";
  for (const Case& c :
       {Case{"a folder", [] { base::mk_dir("C:\\proj\\cur_cutoff.txt"); },
             "file cur_cutoff.txt cannot be written: it is not a file. The cut-off grades were not saved.",
             true},
        Case{"a link",
             [&] {
               write("C:\\proj\\elsewhere.txt", list);
               std::filesystem::create_symlink(base::resolve("C:\\proj\\elsewhere.txt"),
                                               base::resolve("C:\\proj\\cur_cutoff.txt"));
             },
             "file cur_cutoff.txt cannot be written: it is a link. The cut-off grades were not saved.",
             false}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(base::resolve("C:\\proj\\cur_cutoff.txt"));
    c.place();
    if (forms::Form* loaded = forms::find_form(frm_cutoff::form_name); loaded && loaded->loaded())
      loaded->unload();
    if (c.asked) driver.answer_input("N");
    form().show();
    driver.expect_message(c.told);
    driver.click(form().Command3);
    EXPECT_TRUE(logged_numbers().empty());
    EXPECT_TRUE(driver.notices().empty()) << driver.notices().front().text;
  }
  EXPECT_EQ(read("C:\\proj\\elsewhere.txt"), list) << "the file behind the link is left alone";
}

}  // namespace
