#include "shared/counting.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "helpers_fixture.h"
#include "platform/dialogs.h"

using helpers_testing::RecordedProject;
using helpers_testing::StandinProject;

namespace {

using Strings = std::vector<std::string>;

std::vector<std::string> domains;
std::vector<std::int16_t> dip_domains;

// The counting members, each called on reef A1, the Datamine file bha, or its own input.
struct Member {
  const char* name;
  std::function<long()> count;
  int error_number;
};
const Member kNumOfDomains{"f017", [] { return m_get_NumOfDomains_f017("A1", domains); }, 283};
const Member kNumDipDomains{"f015", [] { return m_Get_NumDipDomains_f015("A1", dip_domains); }, 281};
const Member kNumOfSoftDomains{"f021", [] { return m_get_NumOfSoftDomains_f021("A1"); }, 284};
const Member kNumOfsamp{"f019", [] { return m_Get_NumOfsamp_f019("bha"); }, 204};
const Member kNumBhid{"f012", [] { return m_get_num_bhid_f012("bha"); }, 218};
const Member kNumPerimeters{"f013", [] { return m_get_num_perimeters_f013(); }, 219};
const Member kNumberOfId{"f014", [] { return m_get_number_of_id_f014("BHID"); }, 280};
const Member kPackageMembers[] = {kNumOfDomains, kNumDipDomains, kNumOfSoftDomains, kNumOfsamp,
                                  kNumBhid,      kNumPerimeters, kNumberOfId};

const std::string kDomainOutput = "@CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'";

using CountingRecorded = RecordedProject;

TEST_F(CountingRecorded, EachMemberSendsItsCommandsAndWaitsThenCountsTheOutput) {
  struct Case {
    const char* name;
    std::int16_t domain_type;
    std::int16_t rotated;
    const Member& member;
    Strings transcript;
    long expected;
  };
  const Case cases[] = {
      {"hard domains, type 1",
       1,
       kFalse,
       kNumOfDomains,
       {"del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
        "output  &IN=_tmp *F1=DOM " + kDomainOutput, "wait 40"},
       2},
      {"hard domains, type 1 rotated",
       1,
       kTrue,
       kNumOfDomains,
       {"del  &IN=_tmp", "count  &IN=rt_A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
        "output  &IN=_tmp *F1=DOM " + kDomainOutput, "wait 40"},
       2},
      {"hard domains, type 2 rotated",
       2,
       kTrue,
       kNumOfDomains,
       {"del  &IN=_tmp", "copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR<30}", "copy  &IN=A1dom_pt &OUT=_tmp_pt ",
        "count  &IN=_tmp_tr &OUT=_tmp *KEY1=COLOUR", "output  &IN=_tmp *F1=COLOUR " + kDomainOutput,
        "wait 40"},
       2},
      {"hard domains, type 3 rotated",
       3,
       kTrue,
       kNumOfDomains,
       {"del  &IN=_tmp", "sortx  &IN=A1dom_per &OUT=_tmp1 *KEY1=COLOUR @BINS=5 @ORDER=1",
        "count  &IN=_TMP1 &OUT=_tmp *KEY1=COLOUR {COLOUR<30}", "output  &IN=_tmp *F1=COLOUR " + kDomainOutput,
        "wait 40"},
       2},
      {"dip domains, rotated",
       1,
       kTrue,
       kNumDipDomains,
       {"del  &IN=_tmp", "count  &IN=A1dipdom_per &OUT=_tmp *KEY1=COLOUR",
        "output  &IN=_tmp *F1=COLOUR " + kDomainOutput, "wait 40"},
       2},
      {"soft domains, type 1 rotated",
       1,
       kTrue,
       kNumOfSoftDomains,
       {"del  &IN=_tmp", "clear-design-window", "wait 40",
        "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM>100}", "output  &IN=_tmp *F1=DOM " + kDomainOutput,
        "wait 40", "wait 40"},
       2},
      {"soft domains, type 2",
       2,
       kFalse,
       kNumOfSoftDomains,
       {"del  &IN=_tmp", "clear-design-window", "wait 40",
        "count  &IN=A1dom_tr &OUT=_tmp *KEY1=WFVALUE {WFVALUE>100}",
        "output  &IN=_tmp *F1=WFVALUE " + kDomainOutput, "wait 40", "wait 40"},
       2},
      {"soft domains, type 3",
       3,
       kFalse,
       kNumOfSoftDomains,
       {"del  &IN=_tmp", "clear-design-window", "wait 40",
        "count  &IN=A1dom_per &OUT=_tmp *KEY1=COLOUR {COLOUR>30}",
        "output  &IN=_tmp *F1=COLOUR " + kDomainOutput, "wait 40", "wait 40"},
       2},
      {"records",
       1,
       kFalse,
       kNumOfsamp,
       {"output  &IN=bha " + kDomainOutput, "wait 4", "copy  &IN=bha &OUT=_tmpo", "wait 40"},
       2},
      {"boreholes",
       1,
       kFalse,
       kNumBhid,
       {"count  &IN=bha &OUT=_tmp *KEY1=BHID",
        "output  &IN=_tmp *F1=BHID *F2=COUNT @CSV=1 @NODD=0 @ECHO=0 'numbhid.csv'",
        "copy  &IN=_tmp &OUT=_tmpo"},
       3},
      {"perimeters",
       1,
       kFalse,
       kNumPerimeters,
       {"del  &IN=_tmp", "count  &IN=per1 &OUT=_tmp *KEY1=PVALUE",
        "output  &IN=_tmp *F1=PVALUE " + kDomainOutput, "wait 40"},
       2},
      {"distinct values",
       1,
       kFalse,
       kNumberOfId,
       {"del  &IN=_tnid", "count  &IN=_tmp &OUT=_tnid *KEY1=BHID",
        "output  &IN=_tnid *F1=BHID " + kDomainOutput, "wait 40"},
       2},
  };
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "3\r\n1\r\n");
  recorder.write_file_on("'numbhid.csv'", "numbhid.csv", "BHID,COUNT\r\nBH1,2\r\nBH2,2\r\nBH3,1\r\n");
  g_current_file = "per1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_domain_type = c.domain_type;
    g_rotated = c.rotated;
    driver.transcript.clear();
    EXPECT_EQ(c.member.count(), c.expected);
    EXPECT_EQ(driver.transcript, c.transcript);
  }
  EXPECT_EQ(domains, (Strings{"", "3", "1"}));
  EXPECT_EQ(dip_domains, (std::vector<std::int16_t>{0, 3, 1}));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(CountingRecorded, OutputAnEarlierCallLeftIsNeverCounted) {
  // The package writes nothing this time: the member fails instead of counting the old lines.
  for (const auto& member : kPackageMembers) {
    SCOPED_TRACE(member.name);
    for (const char* stale : {"C:\\proj\\_tmp.txt", "C:\\proj\\numbhid.csv"}) {
      base::open_channel(1, stale, base::OpenMode::Output);
      base::print(1, {"BHID,COUNT\r\nold,1\r\nold,2"});
      base::close_channel(1);
    }
    log->clear();
    EXPECT_EQ(member.count(), 0);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].error_number, member.error_number);
    // The output the member reads is named: one of the two it may read.
    const std::string& description = log->entries()[0].description;
    EXPECT_TRUE(description == "File not found: _TMP.TXT" || description == "File not found: numbhid.csv")
        << description;
  }
}

TEST_F(CountingRecorded, TheDomainCountReportsTheContextOfItsStep) {
  bool reject_delete = true;
  recorder.on_command("del  &IN=_tmp", [&](const std::string&) {
    if (reject_delete) base::raise_error(base::err::kAutomationError);
  });
  EXPECT_EQ(m_get_NumOfDomains_f017("A1", domains), 0);
  EXPECT_EQ(recorder.calls().back().method, "Release");
  reject_delete = false;
  EXPECT_EQ(m_get_NumOfDomains_f017("A1", domains), 0);  // the count runs; its output is missing
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].context, "");
  EXPECT_EQ(log->entries()[1].context,
            "Error in getting the number of domains for reef A1. Check domain perimeters");
  for (const auto& entry : log->entries()) EXPECT_EQ(entry.unit_name, "m_get_NumOfDomains_f017.bas");
}

TEST_F(CountingRecorded, WithThePackageDeclinedNothingIsSentAndNoListIsTouched) {
  host->running = false;
  domains = {"", "keep"};
  dip_domains = {0, 9};
  for (const auto& member : kPackageMembers) {
    SCOPED_TRACE(member.name);
    driver.answer(dialogs::vbNo);
    EXPECT_EQ(member.count(), 0);
  }
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_TRUE(log->entries().empty());
  EXPECT_EQ(domains, (Strings{"", "keep"}));
  EXPECT_EQ(dip_domains, (std::vector<std::int16_t>{0, 9}));
}

using CountingStandin = StandinProject;

TEST_F(CountingStandin, ThePackageCountsTheFixtureProject) {
  struct Case {
    const char* name;
    std::int16_t domain_type;
    std::int16_t rotated;
    const Member& member;
    long expected;
    Strings domain_list{};
  };
  const Case cases[] = {
      {"hard domains, type 1", 1, kFalse, kNumOfDomains, 2, {"", "1", "2"}},
      {"hard domains, type 1 rotated", 1, kTrue, kNumOfDomains, 3, {"", "1", "2", "3"}},
      {"hard domains, type 2", 2, kTrue, kNumOfDomains, 2, {"", "1", "5"}},
      {"hard domains, type 3", 3, kTrue, kNumOfDomains, 2, {"", "1", "2"}},
      {"soft domains, type 1", 1, kTrue, kNumOfSoftDomains, 1},
      {"soft domains, type 2", 2, kFalse, kNumOfSoftDomains, 2},
      {"soft domains, type 3", 3, kFalse, kNumOfSoftDomains, 1},
      {"dip domains", 1, kTrue, kNumDipDomains, 2},
      {"records", 1, kFalse, kNumOfsamp, 5},
      {"boreholes", 1, kFalse, kNumBhid, 3},
      {"perimeter strings", 1, kFalse, kNumPerimeters, 3},
  };
  g_current_file = "A1dom_per";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_domain_type = c.domain_type;
    g_rotated = c.rotated;
    EXPECT_EQ(c.member.count(), c.expected);
    if (!c.domain_list.empty()) {
      EXPECT_EQ(domains, c.domain_list);
    }
  }
  EXPECT_EQ(dip_domains, (std::vector<std::int16_t>{0, 1, 3}));
  EXPECT_TRUE(project.has_table("_tmpo") == false);  // the borehole count removes its copy

  project.run("copy  &IN=bha &OUT=_tmp {AU>2}");
  EXPECT_EQ(m_get_number_of_id_f014("BHID"), 2);
  EXPECT_EQ(m_Get_NumOfsamp_f019("bha"), 5);
  EXPECT_TRUE(project.has_table("_tmpo"));  // the record count leaves its copy
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(CountingStandin, ListsGrowBeyondTheirOldFixedSizes) {
  std::vector<std::vector<std::string>> rows;
  Strings expected{"old"};  // element 0 is not the helper's
  for (int dom = 1; dom <= 35; ++dom) {
    rows.push_back({std::to_string(dom), std::to_string(dom)});
    expected.push_back(std::to_string(dom));
  }
  project.write_table("B2dom_per", {"DOM", "COLOUR"}, rows);
  project.write_table("B2dipdom_per", {"DOM", "COLOUR"}, rows);
  domains.assign(50, "old");
  EXPECT_EQ(m_get_NumOfDomains_f017("B2", domains), 35);
  EXPECT_EQ(domains, expected);
  EXPECT_EQ(m_Get_NumDipDomains_f015("B2", dip_domains), 35);
  ASSERT_EQ(dip_domains.size(), 36u);
  EXPECT_EQ(dip_domains[35], 35);
}

TEST_F(CountingStandin, AMissingInputIsReportedWithTheMembersContext) {
  struct Case {
    const Member& member;
    const char* context;
  };
  const Case cases[] = {
      {kNumOfDomains, "Error in getting the number of domains for reef A1. Check domain perimeters"},
      {kNumDipDomains, "Error in getting the number of dip domains for reef A1. Check dip domain perimeters"},
      {kNumOfSoftDomains, " "},
      {kNumOfsamp, " "},
      {kNumBhid, " "},
      {kNumPerimeters, " "},
      {kNumberOfId, " "},
  };
  project.run("del  &IN=bha");
  project.run("del  &IN=A1dom_per");
  project.run("del  &IN=A1dipdom_per");
  g_current_file = "A1dom_per";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member.name);
    log->clear();
    EXPECT_EQ(c.member.count(), 0);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].error_number, c.member.error_number);
    EXPECT_EQ(log->entries()[0].context, c.context);
    EXPECT_FALSE(base::channel_open(8));
  }
}

using CountingWithoutPackage = helpers_testing::HelpersTest;

TEST_F(CountingWithoutPackage, LinesOfATextFile) {
  const std::pair<const char*, long> cases[] = {
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12", 12},
      {"a\r\nb\r\n", 2},
      {"a\nb\n\nc", 4},
      {"", 0},
  };
  for (const auto& [content, lines] : cases) {
    SCOPED_TRACE(content);
    base::open_channel(1, "C:\\proj\\Lines.txt", base::OpenMode::Output);
    base::print(1, {content, base::join});
    base::close_channel(1);
    EXPECT_EQ(m_Get_NumOfsamp_ascii_f020("lines.txt"), lines);
  }
  EXPECT_EQ(m_Get_NumOfsamp_ascii_f020("none.txt"), 0);
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 203);
  EXPECT_EQ(log->entries()[0].unit_name, "m_Get_NumOfsamp_accii_f020.bas");
  EXPECT_FALSE(base::channel_open(8));
}

// The count is read as every cut-off list is: a first item that is no whole number is told in the
// reading's words (never read as 0 and told "less than 1"), as are a count past the most a list holds
// and a count of more grades than follow; a list of no grade is told so.
TEST_F(CountingWithoutPackage, CutOffsDeclaredByCurCutoff) {
  const std::string set_by =
      ". The form \"Above Cut-Off Values\" sets cur_cutoff.txt: open it, check the values it shows and save "
      "them.";
  struct Case {
    const char* content;
    std::int16_t expected;
    std::string told;  // empty: nothing
  };
  const Case cases[] = {
      {"6\r\n0.5,1,2,3,4,5\r\n", 6, ""},
      {" 3 , 1", 0, "The cut-off file cur_cutoff.txt names 3 cut-off grades but holds 1" + set_by},
      {"0\r\n", 0, "Error, number of cut-offs is less than 1"},
      {"-2", 0,
       "The cut-off file cur_cutoff.txt does not begin with the number of cut-off grades (-2)" + set_by},
      {"abc\r\n0.5\r\n", 0,
       "The cut-off file cur_cutoff.txt does not begin with the number of cut-off grades (abc)" + set_by},
      {"1001\r\n0.5\r\n", 0,
       "The cut-off file cur_cutoff.txt holds 1001 cut-off grades; at most 1000 can be tabled" + set_by},
      {"", 0, "The cut-off file cur_cutoff.txt is empty" + set_by},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    base::open_channel(1, "C:\\proj\\cur_cutoff.txt", base::OpenMode::Output);
    base::print(1, {c.content, base::join});
    base::close_channel(1);
    if (!c.told.empty()) driver.expect_message(c.told);
    EXPECT_EQ(m_get_num_cutoff_f018(), c.expected);
  }
  EXPECT_TRUE(log->entries().empty());

  base::kill("C:\\proj\\cur_cutoff.txt");
  EXPECT_EQ(m_get_num_cutoff_f018(), 0);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{220}));
}

}  // namespace
