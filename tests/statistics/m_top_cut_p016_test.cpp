// "Apply Top-Cut to Comp files": one file per reef and hard domain of every reef with a domain file,
// ticked or not, selected by how the project keeps its domains; the end and the stop that the user sees.
#include "statistics/m_top_cut_p016.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shared/Frm_lm_ft.h"
#include "shell/step_registry.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;

class SplitByDomain : public statistics_testing::StatisticsProject {
 protected:
  SplitByDomain() {
    forms::instance<Frm_lm_ft>().Option[8].set_value(true);  // ALL1
    // No reef box is ticked. A1 has its domain files, B none.
    for (const char* file : {"A1dom_per.dm", "rt_A1dom_per.dm", "A1dom_tr.dm"})
      statistics_testing::write_project_file(file, "");
    on_output("A1dom_per &OUT=_tmp *KEY1=DOM", "_TMP.TXT", "1\r\n2\r\n5\r\n");
    on_output("&IN=A1dom_tr &OUT=_tmp_tr {COLOUR<30}", "_TMP.TXT", "1\r\n2\r\n5\r\n");
    on_output("&IN=A1dom_per &OUT=_tmp1 *KEY1=COLOUR", "_TMP.TXT", "1\r\n2\r\n5\r\n");
    recorder.write_outputs("compALL1DOM");  // each domain's subset holds its composites
  }
};

TEST_F(SplitByDomain, EveryReefWithDomainsGetsOneFilePerDomainSelectedByDomainType) {
  const auto per_domain = [](const std::string& dom) {
    return std::vector<Lines>{
        // 1: domain perimeters, by DOM and the reef code.
        {"selexy  &IN=compALL1 &PERIM=A1dom_per &OUT=A1compALL1DOM" + dom +
         " *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {DOM=" + dom + ",REEF='A1'}"},
        // 2: domain solids, by COLOUR.
        {"copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=" + dom + "}", "copy  &IN=A1dom_pt &OUT=_tmp_pt",
         "copy  &IN=compALL1 &OUT=_tmpcomp {REEF='A1'}",
         "seltri  &IN=_tmpcomp &OUT=A1compALL1DOM" + dom +
             " &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001"},
        // 3: stacked perimeters, by COLOUR.
        {"selper  &IN=compALL1 &PERIMIN=A1dom_per &OUT=A1compALL1DOM" + dom +
         " *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='A1',COLOUR=" + dom + "}"}};
  };
  const std::vector<Lines> counts = {
      {"del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
       "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"},
      {"del  &IN=_tmp", "copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR<30}", "copy  &IN=A1dom_pt &OUT=_tmp_pt ",
       "count  &IN=_tmp_tr &OUT=_tmp *KEY1=COLOUR",
       "output  &IN=_tmp *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"},
      {"del  &IN=_tmp", "sortx  &IN=A1dom_per &OUT=_tmp1 *KEY1=COLOUR @BINS=5 @ORDER=1",
       "count  &IN=_TMP1 &OUT=_tmp *KEY1=COLOUR {COLOUR<30}",
       "output  &IN=_tmp *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"}};
  for (std::int16_t type = 1; type <= 3; ++type) {
    SCOPED_TRACE(type);
    g_domain_type = type;
    g_rotated = kTrue;  // the split reads the files without the rotated prefix all the same
    driver.transcript.clear();
    driver.expect_message("Complete", dialogs::vbOK);
    m_top_cut_p016();
    Lines expected = counts[static_cast<std::size_t>(type - 1)];
    if (type == 1)
      expected[1] = "count  &IN=rt_A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}";  // the domain count's own rule
    for (const char* dom : {"1", "2", "5"}) {
      const Lines selection = per_domain(dom)[static_cast<std::size_t>(type - 1)];
      expected.insert(expected.end(), selection.begin(), selection.end());
    }
    EXPECT_EQ(commands(), expected);
    EXPECT_TRUE(main_window_shown());
  }
}

TEST_F(SplitByDomain, AFailureTellsTheUserAndTheFilesWrittenStay) {
  recorder.raise_on("&OUT=A1compALL1DOM2", "File compALL1 is locked");
  driver.expect_message(
      "Splitting the composites by domain stopped: File compALL1 is locked. The files written "
      "until then stay.",
      dialogs::vbOK);
  m_top_cut_p016();
  EXPECT_EQ(logged_numbers(), std::vector<int>{202});
  EXPECT_TRUE(main_window_shown());
  EXPECT_EQ(commands().back(),
            "selexy  &IN=compALL1 &PERIM=A1dom_per &OUT=A1compALL1DOM2 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 "
            "{DOM=2,REEF='A1'}");
}

TEST_F(SplitByDomain, NoReefWithDomainsIsToldAndNothingIsSent) {
  for (const char* file : {"A1dom_per.dm", "rt_A1dom_per.dm", "A1dom_tr.dm"})
    std::filesystem::remove(base::resolve(std::string("C:\\proj\\") + file));
  tick_reef(1);
  driver.expect_message("No composites were split: no reef of the project has domains.", dialogs::vbOK);
  m_top_cut_p016();
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(log->entries().empty());
  EXPECT_TRUE(main_window_shown());
}

TEST_F(SplitByDomain, TheConfirmationFormRunsItByName) {
  EXPECT_TRUE(shell::step_registered("m_top_cut_p016"));
  EXPECT_TRUE(shell::step_registered("frm_db"));
}

}  // namespace
