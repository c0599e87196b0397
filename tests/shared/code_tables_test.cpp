#include "shared/code_tables.h"

#include <gtest/gtest.h>

#include "base/channels.h"
#include "base/drives.h"
#include "shared/shared_state.h"
#include "support/temp_drives.h"

using testing_support::TempDrives;

namespace {

class CodeTables : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_shared_state();
    drives_.make_dir("c:\\proj");
    g_project_dir = "c:\\proj";
  }
  TempDrives drives_;
};

TEST_F(CodeTables, SiteProfile1UsesTheFixedTable) {
  g_site_profile = 1;
  const std::tuple<int, const char*, int> cases[] = {
      {1, "AFa", 1}, {12, "A1FW", 311}, {17, "A3a", 413}, {37, "", 990},
      {39, "A", 10}, {0, "", 0},        {40, "", 0},
  };
  for (const auto& [index, code, wfn] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(m_get_reef_f024(static_cast<std::int16_t>(index)), code);
    EXPECT_EQ(m_get_WFN_f025(static_cast<std::int16_t>(index)), wfn);
  }
  EXPECT_EQ(base::cur_dir(), "C:\\");  // profile 1 does not touch the current directory
}

TEST_F(CodeTables, OtherProfilesReadReef4LineByLine) {
  g_site_profile = 2;
  // Line 2 of one blank leaves its box empty; the empty lines at the end are no lines.
  drives_.write("c:\\proj\\reef_4.txt", "VS\r\n \r\nNORTH\r\n\r\n\r\n");
  const std::pair<int, const char*> cases[] = {
      {1, "VS"}, {2, ""}, {3, "NORTH"}, {4, ""}, {5, ""}, {0, ""}, {-1, ""},
  };
  for (const auto& [index, code] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(m_get_reef_f024(static_cast<std::int16_t>(index)), code);
  }
  EXPECT_EQ(base::cur_dir(), "C:\\proj");
  EXPECT_EQ(m_get_WFN_f025(4), 4);
  EXPECT_EQ(m_get_WFN_f025(40), 40);
  // An edited file takes effect at the next call.
  drives_.write("c:\\proj\\reef_4.txt", "NEW\r\n");
  EXPECT_EQ(m_get_reef_f024(1), "NEW");
}

// Every reader of reef_4.txt takes its lines through the reef-code rule: a line the rule refuses is
// told with its number and how to mend it, and no code is read from the file. "A1,B" above "C" was
// one box "A1,B" to the reef form but items A1, B, C to the steps, so box 2 ("C") ran on reef B.
TEST_F(CodeTables, Reef4LineTheReefCodeRuleRefusesIsToldWithItsNumber) {
  g_site_profile = 2;
  const std::string mend =
      " Mend it with Defaults > Default Reef Codes or a text editor: one reef code a line (a line of one "
      "blank leaves its reef box empty). The reef codes are not read until then.";
  const std::string kUnfit =
      ", which reef codes may not hold: a reef code is letters, digits and underscores, as it "
      "becomes part of file names and commands.";
  const std::string long_code(200, 'R');
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "R" + std::to_string(i) + "\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {"A1,B\r\nC\r\n", "reef_4.txt in c:\\proj, line 1: The reef code \"A1,B\" holds a comma" + kUnfit},
      {"A1\r\n\r\nC\r\n", "reef_4.txt in c:\\proj, line 2: A reef code cannot be empty."},
      {"A1\r\n" + long_code + "\r\n", "reef_4.txt in c:\\proj, line 2: The reef code \"" + long_code +
                                          "\" is 200 characters long; at most 8 fit the reef field of the "
                                          "samples and models, which would cut "
                                          "it."},
      {"A1\r\nB\r\n\"C\"\r\n",
       "reef_4.txt in c:\\proj, line 3: The reef code \"\"C\"\" holds a double quote" + kUnfit},
      // Written by hand: the reef's files would be made in the folder above the project.
      {"A1\r\n..\\x\r\n", "reef_4.txt in c:\\proj, line 2: The reef code \"..\\x\" holds \".\"" + kUnfit},
      {"A1\r\nB\r\na1\r\n", "reef_4.txt in c:\\proj, line 3: The reef code a1 is on line 1 already."},
      {forty,
       "reef_4.txt in c:\\proj: it holds 40 lines; a project can have at most 39 reef codes, one for each "
       "reef "
       "box."},
  };
  for (const auto& [content, told] : cases) {
    SCOPED_TRACE(content.substr(0, 20));
    drives_.write("c:\\proj\\reef_4.txt", content);
    for (std::int16_t index : {1, 2}) {
      try {
        const std::string code = m_get_reef_f024(index);
        ADD_FAILURE() << "read " << code << " for box " << index;
      } catch (const ReefSetupInvalid& e) {
        EXPECT_EQ(e.description(), told + mend);
      }
    }
  }
}

TEST_F(CodeTables, MissingReef4IsReportedToTheCallerAndLeavesOtherChannelsOpen) {
  g_site_profile = 2;
  base::open_channel(5, "c:\\proj\\log.txt", base::OpenMode::Output);
  try {
    m_get_reef_f024(1);
    ADD_FAILURE() << "no error";
  } catch (const ReefSetupMissing& e) {
    EXPECT_EQ(e.description(), kReefSetupMissingMessage);
  }
  EXPECT_TRUE(base::channel_open(5));
  g_project_dir = "c:\\nowhere";
  EXPECT_THROW(m_get_reef_f024(1), ReefSetupMissing);
}

TEST_F(CodeTables, MonthsAndCompositeTypes) {
  EXPECT_EQ(m_get_month_f011(1), "January");
  EXPECT_EQ(m_get_month_f011(12), "December");
  EXPECT_EQ(m_get_month_f011(0), "");
  EXPECT_EQ(m_get_month_f011(13), "");
  const char* types[] = {"DD", "RC", "ALL", "DDL", "DDC", "DD1", "RC1", "ALL1", "DDL1", "DDC1", "BL", "BL1"};
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(m_get_ftype_f010(static_cast<std::int16_t>(i)), types[i - 1]);
  EXPECT_EQ(m_get_ftype_f010(0), "");
  EXPECT_EQ(m_get_ftype_f010(13), "");
}

}  // namespace
