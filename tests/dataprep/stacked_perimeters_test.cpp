// Stacked domain perimeters: the reef list, the domain number with its arrows, the commands of a first
// and a later save, and the saves that are refused or fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "dataprep/frm_stackper.h"
#include "dataprep_fixture.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/window_session.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/table.h"
#include "shared/code_tables.h"
#include "shell/frm_main.h"
#include "shell/menu_commands.h"

namespace {

TEST(StackedDomainNumber, LeadingNumberRoundedHalfToEven) {
  const std::vector<std::pair<std::string, int>> cases{
      {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"7 west", 7}, {"", 0}};
  for (const auto& [text, number] : cases) EXPECT_EQ(stacked_domain_number(text), number) << text;
  EXPECT_THROW(stacked_domain_number("40000"), base::RuntimeError);
}

class StackedPerimeters : public dataprep_testing::DataprepTest {
 protected:
  StackedPerimeters() { drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\n"); }
  ~StackedPerimeters() override {
    if (form().loaded()) form().unload();
  }
  static frm_stackper& form() { return forms::instance<frm_stackper>(); }
  void save(const std::string& reef, const std::string& domain, bool hard) {
    form().show();
    form().Combo1.set_text(reef);
    form().Text1.set_text(domain);
    (hard ? form().Option1 : form().Option2).set_value(true);
    recorder.clear();
    driver.click(form().Command1);
  }
};

TEST_F(StackedPerimeters, TheFirstSaveMakesTheFileAndLaterOnesAppend) {
  form().show();
  ASSERT_EQ(form().Combo1.list_count(), 2);
  EXPECT_EQ(form().Combo1.list(1), "B1");
  EXPECT_TRUE(form().Option1.value());

  save("A1", "2", true);
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"write-all-strings &_tmpper ''",
                                      "extra  &IN=_tmpper &OUT=_tmpper2 @ECHO=0 'DOMID=2' 'COLOUR=1' '' 'GO'",
                                      "checkit  &IN=_tmpper2 &OUT=A1dom_per"}));
  EXPECT_EQ(g_current_reef, "A1");

  drives.write("C:\\proj\\A1dom_per.dm", "");
  save("A1", "4", false);
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "write-all-strings &_tmpper ''",
                "extra  &IN=_tmpper &OUT=_tmpper2 @ECHO=0 'DOMID=4' 'COLOUR=2' '' 'GO'",
                "append  &IN1=A1dom_per &IN2=_tmpper2 &OUT=_tmpper3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                "checkit   &IN=_tmpper3 &OUT=A1dom_per"}));
  EXPECT_TRUE(form().visible()) << "the form stays for the next domain";
}

TEST_F(StackedPerimeters, AReefNotChosenFromTheListIsRefused) {
  driver.expect_message(
      "Choose the reef from the list before saving (\"Combo1\" is not a reef of reef_4.txt). Nothing was "
      "saved.");
  save("Combo1", "1", true);
  EXPECT_TRUE(recorder.commands().empty());
}

// A domain number that is no whole number of the domains' range is refused by its box before
// anything is sent: no fraction rounded to a neighbouring domain, no letters taken as domain 0.
TEST_F(StackedPerimeters, ADomainNumberThatIsNoDomainIsRefusedBeforeAnythingIsSent) {
  for (const char* typed : {"40000", "3.5", "abc", "", "-1"}) {
    SCOPED_TRACE(typed);
    driver.expect_message(
        std::string("The box \"Domain Number\" of the Create Stacked Domain Perimeters form "
                    "must hold a whole number from 0 to 999 (it holds \"") +
        typed + "\"). Nothing was saved.");
    save("B1", typed, true);
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_TRUE(error_log->entries().empty());
    EXPECT_TRUE(form().visible());
  }
}

TEST_F(StackedPerimeters, AMissingReefListClosesTheForm) {
  std::filesystem::remove(base::resolve("C:\\proj\\reef_4.txt"));
  driver.expect_message(kReefSetupMissingMessage);
  form().show();
  EXPECT_FALSE(form().loaded());
  EXPECT_EQ(driver.shown().back().style & 0xF0, dialogs::vbCritical);
}

TEST_F(StackedPerimeters, TheArrowsStepTheDomainNumberWithinItsRange) {
  form().show();
  struct Case {
    const char* typed;
    bool up;
    const char* shown;
  };
  for (const Case& c : {Case{"4", true, "5"}, Case{"4", false, "3"}, Case{"2.5", true, "3"},
                        Case{"abc", true, "1"}, Case{"29", true, "29"}, Case{"0", false, "0"}}) {
    form().Text1.set_text(c.typed);
    c.up ? form().UpDown1.up() : form().UpDown1.down();
    EXPECT_EQ(form().Text1.text(), c.shown) << c.typed << (c.up ? " up" : " down");
  }
}

TEST_F(StackedPerimeters, TheGreyedMenuItemsHandlerOpensTheForm) {
  auto& main = forms::instance<frmMain>();
  main.show();
  ASSERT_TRUE(shell::run_menu_command(main, "mnusdp"));
  EXPECT_TRUE(form().visible());
}

// Two saves carried out by the stand-in engine, the user digitising in the design window between
// them (a session of the answers file, played as the window plays a user's clicks): a hard
// boundary saved as domain 1; then, that string deleted, a closed soft boundary saved as domain 1
// too.
class StackedPerimetersOnTheEngine : public StackedPerimeters {
 protected:
  StackedPerimetersOnTheEngine() {
    platform::use_standin();
    base::ch_dir("C:\\proj");
    platform::dm::run_standin_command("unload-all-data");
  }
  // The design window lives as long as the test program: the next test starts with it empty.
  ~StackedPerimetersOnTheEngine() override { platform::dm::run_standin_command("unload-all-data"); }
  void digitise(const std::string& session) {
    drives.write("C:\\proj\\dminteractive.txt", session);
    ASSERT_EQ(platform::dm::play_window_session(platform::dm::CommandContext{}), platform::UserTaskEnd::done);
  }
};

TEST_F(StackedPerimetersOnTheEngine, EachSaveAddsOneDomainsStrings) {
  digitise(
      "window point 0 0 0\r\nwindow point 10 0 0\r\nwindow point 10 10 0\r\nwindow finish\r\nwindow "
      "done\r\n");
  save("A1", "1", true);
  digitise(
      "window delete-string 5 0\r\nwindow point -5 -5 0\r\nwindow point 15 -5 0\r\nwindow point 15 15 0\r\n"
      "window point -5 15 0\r\nwindow close\r\nwindow finish\r\nwindow done\r\n");
  save("A1", "1", false);
  const auto saved = platform::dm::read_table_file(base::resolve("C:\\proj\\A1dom_per.dm"));
  ASSERT_EQ(saved.rows(), 8u) << "three vertices of the hard string, then the closed soft one";
  const auto colour = static_cast<std::size_t>(saved.find("COLOUR"));
  const auto domid = static_cast<std::size_t>(saved.find("DOMID"));
  const auto xp = static_cast<std::size_t>(saved.find("XP"));
  const double xs[] = {0, 10, 10, -5, 15, 15, -5, -5};
  for (std::size_t r = 0; r < saved.rows(); ++r) {
    EXPECT_EQ(saved.number(colour, r), r < 3 ? 1 : 2) << r;
    EXPECT_EQ(saved.number(domid, r), 1) << r;
    EXPECT_EQ(saved.number(xp, r), xs[r]) << r;
  }
}

}  // namespace
