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

TEST_F(CodeTables, OtherProfilesReadReef4ItemByItem) {
  g_site_profile = 2;
  drives_.write("c:\\proj\\reef_4.txt", "VS\r\nMAIN, NORTH\r\n\"Q1\"\r\n");
  const std::pair<int, const char*> cases[] = {
      {1, "VS"}, {2, "MAIN"}, {3, "NORTH"}, {4, "Q1"}, {5, ""}, {0, ""}, {-1, ""},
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
