#include "shared/frm_reefs.h"

#include <gtest/gtest.h>

#include "base/drives.h"
#include "selection_fixture.h"
#include "shared/frm_SelectReefsAndDomains.h"
#include "shared/reef_setup_missing.h"

namespace {

class FrmReefsTest : public testing_support::SelectionTest {
 protected:
  frm_reefs& form() { return forms::instance<frm_reefs>(); }
  std::vector<int> ticked() {
    std::vector<int> out;
    for (int i = 1; i <= 39; ++i)
      if (form().rcb[i].value() != 0) out.push_back(i);
    return out;
  }
  std::vector<int> hidden() {
    std::vector<int> out;
    for (int i = 1; i <= 39; ++i)
      if (!form().rcb[i].visible()) out.push_back(i);
    return out;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
};

TEST_F(FrmReefsTest, VisibilityAndSelectAllPerSiteProfile) {
  struct Case {
    const char* name;
    int site_profile;
    const char* reef_4;  // nullptr: no file
    std::vector<int> hidden;
    std::vector<int> ticked_by_select_all;
  };
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "R" + std::to_string(i) + "\r\n";
  std::vector<int> profile1_ticks = range(1, 36);
  profile1_ticks.push_back(38);
  profile1_ticks.push_back(39);  // box 37, the empty code, is no reef
  const Case cases[] = {
      {"profile 1 ignores reef_4.txt", 1, "X\r\nY\r\n", {}, profile1_ticks},
      {"profile 1 without reef_4.txt", 1, nullptr, {}, profile1_ticks},
      {"profile 2, twelve lines", 2, twelve.c_str(), range(13, 39), range(1, 12)},
      {"a line of one blank hidden",
       2,
       "A\r\nB\r\n \r\nD\r\n",
       [] {
         auto h = range(5, 39);
         h.insert(h.begin(), 3);
         return h;
       }(),
       {1, 2, 4}},
      {"profile 6", 6, "Z1\r\nZ2\r\n", range(3, 39), {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    if (base::file_exists("c:\\proj\\reef_4.txt")) base::kill("c:\\proj\\reef_4.txt");
    if (c.reef_4) drives.write("c:\\proj\\reef_4.txt", c.reef_4);
    g_site_profile = static_cast<std::int16_t>(c.site_profile);
    base::ch_dir("c:\\");  // Select All reads the project's reef_4.txt wherever the current directory is
    form().show();
    EXPECT_EQ(hidden(), c.hidden);
    EXPECT_EQ(ticked(), std::vector<int>{});
    form().Command3.click();
    EXPECT_EQ(ticked(), c.ticked_by_select_all);
    form().Command10.click();
    EXPECT_EQ(ticked(), std::vector<int>{});
  }
  EXPECT_EQ(form().caption(), "Zone codes");
  EXPECT_EQ(form().Frame7.caption(), "Zones");
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(FrmReefsTest, SiteProfile1CaptionsFollowTheCodeTable) {
  g_site_profile = 1;
  form().load();
  EXPECT_EQ(form().rcb[1].caption(), "AFa");
  EXPECT_EQ(form().rcb[17].caption(), "A3a");
  EXPECT_EQ(form().rcb[37].caption(), "");
  EXPECT_EQ(form().rcb[39].caption(), "A");
  EXPECT_EQ(form().caption(), "Reefs");
}

// The boxes are the lines of reef_4.txt as the reef-code rule reads them: a line it refuses is told
// at the load with its number, and no box is offered, so that no step runs on a reef other than the
// box's ("A1,B" above "C" showed boxes "A1,B" and "C", and "C" ran every step on reef B).
TEST_F(FrmReefsTest, BoxesAreTheLinesTheReefCodeRuleTakes) {
  struct Case {
    const char* reef_4;
    std::vector<std::string> captions;  // of boxes 1, 2, 3 when the file is taken
    const char* told;                   // the start of the message, when refused
  };
  const Case cases[] = {
      {"MAIN\r\nVS\r\n", {"MAIN", "VS", " "}, nullptr},
      {"A1\r\n \r\nC\r\n", {"A1", " ", "C"}, nullptr},
      {"A1,B\r\nC\r\n", {}, "reef_4.txt in c:\\proj, line 1: The reef code \"A1,B\" holds a comma"},
      {"MAIN, NORTH\r\nVS\r\n", {}, "reef_4.txt in c:\\proj, line 1: The reef code \"MAIN, NORTH\" holds"},
      {"A1\r\n\r\nC\r\n", {}, "reef_4.txt in c:\\proj, line 2: A reef code cannot be empty."},
  };
  g_site_profile = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reef_4);
    forms::reset_runtime();
    drives.write("c:\\proj\\reef_4.txt", c.reef_4);
    if (c.told) driver.answer(dialogs::vbOK);
    form().load();
    if (c.told) {
      ASSERT_FALSE(driver.message_texts().empty());
      EXPECT_TRUE(driver.message_texts().back().starts_with(c.told)) << driver.message_texts().back();
      EXPECT_EQ(hidden(), range(1, 39));
      continue;
    }
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(form().rcb[i].caption(), c.captions[static_cast<std::size_t>(i - 1)]);
  }
  EXPECT_TRUE(driver.unused_answers().empty());
}

TEST_F(FrmReefsTest, ReefFileExtendedAfterLoadCaptionsNewBoxesButTicksOnlyShownOnes) {
  g_site_profile = 2;
  drives.write("c:\\proj\\reef_4.txt", "A\r\nB\r\n");
  form().load();
  drives.write("c:\\proj\\reef_4.txt", "A\r\nB\r\nC\r\n");
  form().Command3.click();
  EXPECT_EQ(form().rcb[3].caption(), "C");
  EXPECT_FALSE(form().rcb[3].visible());
  EXPECT_EQ(ticked(), (std::vector<int>{1, 2}));
}

// A project without its reef list is no fault of the program: "Select All" tells the person how to put
// the list in, as every other reader of reef_4.txt does, and logs nothing.
TEST_F(FrmReefsTest, UnreadableReefFileStopsTheLoadAndSelectAllTellsHowToAddIt) {
  g_site_profile = 2;
  g_all_domains = kFalse;
  form().load();
  EXPECT_EQ(hidden(), std::vector<int>{});
  EXPECT_TRUE(form().rbtAllDomains.value());  // the choice was not taken from g_all_domains
  driver.expect_message(kReefSetupMissingMessage);
  form().Command3.click();
  EXPECT_EQ(ticked(), std::vector<int>{});
  EXPECT_TRUE(error_log->entries().empty());
  EXPECT_FALSE(base::channel_open(1));

  // Forty codes are one more than there are boxes: the file is told and no box is offered.
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "R" + std::to_string(i) + "\r\n";
  drives.write("c:\\proj\\reef_4.txt", forty);
  forms::reset_runtime();
  driver.answer(dialogs::vbOK);
  form().load();
  EXPECT_TRUE(driver.message_texts().back().starts_with("reef_4.txt in c:\\proj: it holds 40 lines"));
  EXPECT_EQ(hidden(), range(1, 39));
}

TEST_F(FrmReefsTest, AnyReefSelectedLoadsTheFormHiddenAndCountsHiddenBoxes) {
  g_site_profile = 2;
  drives.write("c:\\proj\\reef_4.txt", "A\r\n");
  EXPECT_EQ(m_main_p074_any_reef_selected(), kFalse);
  EXPECT_TRUE(form().loaded());
  EXPECT_FALSE(form().visible());
  form().rcb[30].set_value(forms::vbChecked);  // a hidden box
  EXPECT_EQ(m_main_p074_any_reef_selected(), kTrue);
}

TEST_F(FrmReefsTest, DomainChoiceMirrorsTheSharedFlag) {
  g_site_profile = 1;
  g_all_domains = kFalse;
  form().load();
  EXPECT_TRUE(form().rbtSelectedDomains.value());
  form().rbtAllDomains.set_value(true);
  EXPECT_EQ(g_all_domains, kTrue);
  form().rbtSelectedDomains.set_value(true);
  EXPECT_EQ(g_all_domains, kFalse);
}

TEST_F(FrmReefsTest, SelectReefDomainsNeedsATickedReefAndThenSetsOnlySelected) {
  g_site_profile = 1;
  form().show();
  driver.expect_message("You have not selected any reefs.  Please select at least one reef.");
  driver.click(form().btnSelectReefDomains);
  EXPECT_FALSE(forms::instance<frm_SelectReefsAndDomains>().loaded());

  form().rcb[1].set_value(forms::vbChecked);
  recorder.write_file_on("count  &IN=AFadom_per", "_TMP.TXT", "1\r\n");
  int shown = 0;
  driver.on_modal<frm_SelectReefsAndDomains>([&](frm_SelectReefsAndDomains& pairs) {
    ++shown;
    pairs.close_by_user();  // closed without OK
  });
  driver.click(form().btnSelectReefDomains);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(form().rbtSelectedDomains.value());
  EXPECT_EQ(g_all_domains, kFalse);
}

}  // namespace
