// The model list of "Add Model Files for a Specific Reef": files chosen in the dialog are added, a
// cancelled dialog adds nothing, Delete removes the selected entry and nothing when none is.
#include <gtest/gtest.h>

#include <string>

#include "combination/frm_whittle.h"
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

}  // namespace
