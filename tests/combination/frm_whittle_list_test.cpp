// The model list of "Add Model Files for a Specific Reef": files chosen in the dialog are added, a
// cancelled dialog adds nothing, Delete removes the selected entry and nothing when none is.
#include <gtest/gtest.h>

#include <string>

#include "base/text_rules.h"
#include "combination/frm_whittle.h"
#include "platform/forms/box_check.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

class WhittleList : public testing_support::FormsTest {
 protected:
  WhittleList() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
  }
  frm_whittle& form() { return forms::instance<frm_whittle>(); }
  testing_support::TempDrives drives;
};

TEST_F(WhittleList, AddsChosenFilesOnlyAndDeletesTheSelectedOne) {
  drives.write("C:\\proj\\a1_north.dm", "");
  drives.write("C:\\proj\\a1_south.dm", "");
  g_current_file = "C:\\proj\\a1_north.dm";  // what an earlier dialog left
  for (const char* answer :
       std::initializer_list<const char*>{"C:\\proj\\a1_north.dm", nullptr, "C:\\proj\\a1_south.dm"}) {
    driver.answer_open_file(answer ? std::optional<std::string>(answer) : std::nullopt);
    form().Command1.click();
  }
  ASSERT_EQ(form().List1.list_count(), 2);
  EXPECT_EQ(form().List1.list(0), "C:\\proj\\a1_north.dm");
  EXPECT_EQ(form().List1.list(1), "C:\\proj\\a1_south.dm");

  form().List1.set_list_index(-1);
  form().Command3.click();
  EXPECT_EQ(form().List1.list_count(), 2) << "nothing selected, nothing removed";
  form().List1.set_list_index(0);
  form().Command3.click();
  ASSERT_EQ(form().List1.list_count(), 1);
  EXPECT_EQ(form().List1.list(0), "C:\\proj\\a1_south.dm");
}

// The output model's name is a plain file name of at most 64 characters, and never the name of a model
// the step joins from the project folder, which the run would write over: a refused name is told by
// the box's caption before anything runs.
TEST_F(WhittleList, TheOutputNameIsAPlainNameThatIsNoInputOfTheStep) {
  form().show();
  drives.make_dir("C:\\other");
  for (const char* path : {"C:\\proj\\B_finmod.dm", "C:\\proj\\A1_North.dm", "C:\\other\\B_south.dm"}) {
    drives.write(path, "");
    form().List1.add_item(path);
  }
  const std::string wanted =
      "a file name of letters, digits and underscores, at most 64 of them, not beginning \"_t\" as the "
      "steps' "
      "work files do, not the name of a file the step "
      "reads";
  struct Case {
    std::string typed;
    bool holds;
  };
  const Case cases[] = {
      {"B_final", true},
      {"B_south", true},  // a model of another folder is read there; the output goes to the project
      {std::string(64, 'a'), true},
      {"B_finmod", false},  // the step's own input: the run would write over it
      {"b_FINMOD", false},  // names compare without regard to case
      {"a1_north", false},
      {std::string(300, 'a'), false},
      {std::string(65, 'a'), false},
      {"a/b", false},
      {"a b", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    form().Text1.set_text(c.typed);
    if (c.holds) {
      EXPECT_EQ(forms::refused_box(form()), nullptr);
      continue;
    }
    // A long name is shown cut, with its length.
    const std::string held = c.typed.size() > 60 ? "\"" + c.typed.substr(0, 60) + "...\", " +
                                                       std::to_string(c.typed.size()) + " characters"
                                                 : "\"" + c.typed + "\"";
    // The step's own input is told as such.
    const std::string reason = base::iequals(c.typed, "B_finmod") || c.typed == "a1_north"
                                   ? " " + held + " names a file the step reads."
                                   : "";
    driver.expect_message(
        "The box \"Output  Filename\" of the Add Model Files for a Specific Reef form must hold " + wanted +
        " (it holds " + held + ")." + reason + " Nothing was run.");
    driver.click(form().Command2);
  }
}

}  // namespace
