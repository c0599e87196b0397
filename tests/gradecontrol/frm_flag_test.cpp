// The load of the grade-control options form: shared position, origins form, level band, domain type.
#include "gradecontrol/frm_flag.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/drives.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/temp_drives.h"

namespace {

class FrmFlagLoad : public testing_support::FormsTest {
 protected:
  FrmFlagLoad() {
    testing_support::register_shell_windows();
    reset_shared_state();
    drives.make_dir("C:\\proj");
    base::ch_dir("C:\\proj");
    g_project_dir = "C:\\proj";
    drives.write("C:\\proj\\OXV.mdb", "");  // the origins form wants the project database
  }
  testing_support::TempDrives drives;
  frm_flag& form() { return forms::instance<frm_flag>(); }
};

TEST_F(FrmFlagLoad, ReadsTheLevelBandAndChoosesTheDomainType) {
  drives.write("C:\\proj\\level.txt", "1000,950\r\n");
  g_domain_type = 3;
  g_next_left = 200;
  EXPECT_EQ(form().Text7.text(), "1000");
  EXPECT_EQ(form().Text5.text(), "950");
  EXPECT_TRUE(form().Option10.value());
  EXPECT_FALSE(form().Option9.value());
  EXPECT_EQ(g_domain_type, 3);
  EXPECT_EQ(form().left(), 200);
  EXPECT_EQ(g_next_left, 5010);
  EXPECT_EQ(g_next_top, 0);
  auto& origins = *forms::find_form("FRM_PROP");
  EXPECT_TRUE(origins.visible());
  EXPECT_FALSE(origins.control("Command15")->enabled());
  EXPECT_FALSE(form().visible()) << "a read loads the form hidden";
}

TEST_F(FrmFlagLoad, WithoutLevelFileTheDesignLevelsStay) {
  g_domain_type = 1;
  EXPECT_EQ(form().Text7.text(), "966");
  EXPECT_EQ(form().Text5.text(), "939");
  EXPECT_TRUE(form().Option8.value());
  EXPECT_EQ(form().Check9.value(), forms::vbUnchecked);
}

TEST_F(FrmFlagLoad, ALevelFileWithOneItemKeepsTheDesignBaseLevel) {
  drives.write("C:\\proj\\level.txt", "980\r\n");
  EXPECT_EQ(form().Text7.text(), "980");
  EXPECT_EQ(form().Text5.text(), "939");
}

TEST_F(FrmFlagLoad, ALevelThatIsNoHeightIsToldAndItsBoxKeepsItsDesignValue) {
  struct Case {
    const char* line;
    const char* top;
    const char* base;
    const char* instead;
  };
  const Case cases[] = {
      {"abc,950", "966", "950", "Top Level (m) keeps its default value"},
      {"1000,1e308", "1000", "939", "Base Level (m) keeps its default value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    drives.write("C:\\proj\\level.txt", std::string(c.line) + "\r\n");
    driver.expect_message(
        std::string("Line 1 of level.txt could not be read (\"") + c.line + "\"): " + c.instead +
        ".\nThe form \"Grade Control Options\" sets level.txt: open it, check the values it "
        "shows and save them.");
    form().load();
    EXPECT_EQ(form().Text7.text(), c.top);
    EXPECT_EQ(form().Text5.text(), c.base);
    EXPECT_TRUE(form().loaded()) << "the step goes on";
    form().unload();
  }
}

}  // namespace
