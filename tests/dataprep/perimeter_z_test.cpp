// "Set Z for strings": the commands for the project perimeter and two ticked reefs, and the answers
// that change nothing.
#include "dataprep/perimeter_z.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

class PerimeterZ : public testing_support::FormsTest {
 protected:
  PerimeterZ() {
    reset_shared_state();
    drives.make_dir("C:\\proj");
    base::ch_dir("C:\\proj");
    g_project_dir = "C:\\proj";
    g_site_profile = 2;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\nC1\r\n");
  }
  // The folder's other tests run in the same program and expect the start-up state.
  ~PerimeterZ() override {
    if (forms::instance<frm_reefs>().loaded()) forms::instance<frm_reefs>().unload();
    reset_shared_state();
  }
  testing_support::TempDrives drives;
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

TEST_F(PerimeterZ, SetsTheElevationOfTheProjectAndEachTickedReef) {
  for (int box : {1, 3}) forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked);
  driver.answer_input(" 1250.5 ");
  m_setzval_p096();
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data",
                "setval  &IN=project_per &OUT=project_per @MULTIFLD=1 'ZP' '1250.5' 'PVALUE' '1' '!'",
                "setval  &IN=A1dom_per &OUT=A1DOM_PER @MULTIFLD=0 'ZP' '1250.5'",
                "setval  &IN=A1dipdom_per &OUT=A1DIPDOM_PER @MULTIFLD=1 'ZP' '1250.5' 'PVALUE' '1' '!'",
                "setval  &IN=C1dom_per &OUT=C1DOM_PER @MULTIFLD=0 'ZP' '1250.5'",
                "setval  &IN=C1dipdom_per &OUT=C1DIPDOM_PER @MULTIFLD=1 'ZP' '1250.5' 'PVALUE' '1' '!'"}));
  EXPECT_EQ(g_current_reef, "C1");
  ASSERT_FALSE(driver.shown().empty());
  EXPECT_EQ(driver.shown().front().title, "Set Z");
}

// An answer that is no elevation is asked again, never sent; Cancel changes nothing.
TEST_F(PerimeterZ, CancelOrANonNumberChangesNothing) {
  struct Case {
    std::optional<std::string> answer;
    bool refused;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{"", true}, Case{"12m", true}, Case{"20000", true}}) {
    SCOPED_TRACE(c.answer.value_or("(cancelled)"));
    driver.answer_input(c.answer);
    if (c.refused) {
      driver.expect_message(
          "\"" + *c.answer +
          "\" is no answer to \"Enter Z value for project_per, dom_per, dipdom_per, 2d_per\": it "
          "must be a number from -10000 to 10000. Type it again, or press Cancel.");
      driver.answer_input(std::nullopt);
    }
    m_setzval_p096();
    EXPECT_TRUE(recorder.commands().empty());
  }
}

}  // namespace
