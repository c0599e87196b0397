// Reef codes on the flagged samples: the gold path of site profile 2 and the site path of site
// profile 6 as command scripts, the site path's codes through the stand-in engine, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "gradecontrol/frm_flag.h"
#include "gradecontrol/reef_codes.h"
#include "reef_codes_fixture.h"
#include "shared/chain_stop.h"
#include "shared/procedure_failure.h"

namespace {

using reef_codes_testing::ReefCodesTest;

const std::string kHoles3d =
    " &HOLESMRY=bhsum &ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR "
    "*FROM=FROM "
    "*TO=TO @ENDPOINT=1 @PRINT=0 @ECHO=0";

class ReefFlags : public ReefCodesTest {
 protected:
  ReefFlags() {
    recorder.write_file_on("&OUT=_tmpf1 *F1", "_tmpf1.dm", "");
    recorder.write_file_on("&OUT=_tmpf2 *F1", "_tmpf2.dm", "");
  }
};

TEST_F(ReefFlags, GoldPathCodesHighGradePodsOfEachTickedReef) {
  // Reefs at boxes 3 and 7 go to _tmpf1 and _tmpf2; their solids are chosen by WFVALUE 3 and 7.
  g_site_profile = 2;
  g_domain_type = 2;
  g_op_code = 1;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nA2\r\nB1\r\nB2\r\nC1\r\nC2\r\nD1\r\n");
  place_files({"bha", "col", "sur", "ass", "reef_tr", "reef_pt", "hflag", "gflag"});
  recorder.write_outputs("bha", {"REEF", "HFLAG", "GFLAG"});  // the coded samples, as the package leaves them
  recorder.write_file_on("'_reef_keys.csv'", "_reef_keys.csv", "BHID,FROM\r\nK1,0\r\nK1,1\r\nK2,0\r\n");
  tick_reefs({3, 7});
  m_flag_reef_p072();
  const std::vector<std::string> per_reef = {
      "copy  &IN=reef_tr &OUT=_tmp_tr {WFVALUE=%W}",
      "seltri  &IN=bha &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=reef_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.0001",
      "gentra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'SETC' 'REEF' 'W' 'EQC' 'HFLAG' '1' 'SETC' 'REEF' '%R' 'END' 'Y'",
      "selcop  &IN=_tmp1 &OUT=_tmpf%K *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=HFLAG *F6=GFLAG @KEEPALL=0"};
  std::vector<std::string> expected;
  for (const auto& [w, r, k] : {std::tuple{"3", "B1", "1"}, std::tuple{"7", "D1", "2"}})
    for (std::string line : per_reef) {
      for (const auto& [mark, value] : {std::pair{"%W", w}, std::pair{"%R", r}, std::pair{"%K", k}})
        if (const auto at = line.find(mark); at != std::string::npos) line.replace(at, 2, value);
      expected.push_back(line);
    }
  for (const std::string& line : std::vector<std::string>{
           "copy  &IN=_tmpf1 &OUT=_tmpf",
           "append  &IN1=_tmpf &IN2=_tmpf2 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
           "copy  &IN=_tmp &OUT=_tmpf", "sortx  &IN=_tmpf &OUT=_tmpf1 *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
           "output  &IN=_tmpf1 *F1=BHID *F2=FROM @CSV=1 @NODD=0 @ECHO=0 '_reef_keys.csv' ''",
           "copy  &IN=_tmpf1 &OUT=_tmpfs {FROM>-0.1}",
           "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=_tmpfs &SAMPLE3=hflag &SAMPLE4=gflag "
           "&OUT=bha" +
               kHoles3d,
           std::string("extra  &IN=bha &OUT=_tbha2 @ECHO=0 'IF (HFLAG<>1)' 'HFLAG=0' 'END' 'IF (GFLAG<>1)' "
                       "'GFLAG=0' 'END' '' 'GO'"),
           std::string("copy  &IN=_tbha2 &OUT=bha {AU>0.00001}"),
           // The level band of frm_flag's design values; a sample starting at the collar stays.
           std::string("copy  &IN=bha &OUT=_tmp {Z<966}"), std::string("copy  &IN=_tmp &OUT=_tmp1 {Z>939}"),
           std::string("copy  &IN=_tmp1 &OUT=_tmp2 {FROM>-0.1}"),
           // bha has no ASS_USE: every sample of the band is kept.
           std::string("extra  &IN=_tmp2 &OUT=_tmpfield @ECHO=0 'A=ASS_USE' '' 'GO'"),
           std::string("copy  &IN=_tmp2 &OUT=bha")})
    expected.push_back(line);
  EXPECT_EQ(recorder.commands(), expected);
  EXPECT_EQ(g_current_reef, "D1");
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(ReefFlags, SitePathCodesOreByTheSuiteFormsChoice) {
  g_domain_type = 3;
  g_op_code = 2;
  place_files({"bhabl", "col", "sur", "ass", "geo", "reef_per"});
  recorder.write_file_on("'A=ASS_USE'", "_tmpfield.dm", "");  // bhabl carries ASS_USE
  recorder.write_outputs("bhabl", {"REEF"});                  // the coded samples, as the package leaves them
  tick_reefs({1});
  struct Case {
    bool gold_or_copper;
    std::vector<std::string> coding;
  };
  const Case cases[] = {
      {true,
       {"extra  &IN=_tmp &OUT=_tmp2 @ECHO=0 'REEF=\"W\"' 'IF (AUFLAG==1)' 'REEF=\"OX\"' 'END' '' 'GO'",
        "extra  &IN=_tmp2 &OUT=_tmp1 @ECHO=0 'IF (CUFLAG==1)' 'REEF=\"OX\"' 'END' '' 'GO'"}},
      {false,
       {"extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF=\"WOX\"' 'IF (NSRFLAG==1)' 'REEF=\"OX\"' 'END' '' 'GO'",
        "extra  &IN=_tmp1 &OUT=_tmp @ECHO=0 'IF (AUFLAG==1)' 'REEF=\"OX\"' 'NSRFLAG=1' 'END' '' 'GO'",
        "copy  &IN=_tmp &OUT=_tmp1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold_or_copper ? "Use AUTOT and CUTOT" : "Use NSR Value");
    for (const char* left : {"_tmpf1.dm", "_tmpfield.dm"}) std::filesystem::remove(base::resolve(left));
    recorder.clear();
    (c.gold_or_copper ? suite().Option6 : suite().Option7).set_value(true);
    m_flag_reef_p072();
    std::vector<std::string> expected{
        "selper  &IN=bhabl &PERIMIN=reef_per &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 "
        "@PRINT=0 {REEF='OX'}"};
    expected.insert(expected.end(), c.coding.begin(), c.coding.end());
    for (const std::string& line : std::vector<std::string>{
             std::string(
                 "selcop  &IN=_tmp1 &OUT=_tmpf1 *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=NSRFLAG *F6=AUFLAG "
                 "*F7=CUFLAG *F8=NSR @KEEPALL=0"),
             std::string("copy  &IN=_tmpf1 &OUT=_tmpf"),
             std::string("sortx  &IN=_tmpf &OUT=_tmpf1 *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1"),
             std::string("copy  &IN=_tmpf1 &OUT=_tmpfs {FROM>-0.1}"),
             "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=_tmpfs &SAMPLE3=geo &OUT=bhabl" +
                 kHoles3d,
             std::string("copy  &IN=bhabl &OUT=_tmp {Z<3970}"),
             std::string("copy  &IN=_tmp &OUT=_tmp1 {Z>3800}"),
             std::string("copy  &IN=_tmp1 &OUT=_tmp2 {FROM>-0.1}"),
             std::string("extra  &IN=_tmp2 &OUT=_tmpfield @ECHO=0 'A=ASS_USE' '' 'GO'"),
             std::string("copy  &IN=_tmp2 &OUT=bhabl {ASS_USE='Y'}")})
      expected.push_back(line);
    EXPECT_EQ(recorder.commands(), expected);
    EXPECT_EQ(g_step_done, kTrue);
  }
}

// Three holes straight down from collars at Z 110, each inside the perimeter (Z 100) of one reef:
// H1 in OX, H2 in A, H3 in MB; samples 0-2, 2-4 and 4-6 m (midpoints at Z 109, 107, 105). In each
// hole the first sample has NSRFLAG 1, the second only AUFLAG 1, the third neither. Codes with
// "Use NSR Value": NSRFLAG 1 gives the reef; AUFLAG 1 counts for MB, OX and LS only (with NSRFLAG
// then set to 1); the rest is "W" followed by the reef. H2's last sample has ASS_USE "N".
TEST_F(ReefFlags, NsrChoiceCodesWasteByReefThroughTheEngine) {
  run_through_engine();
  g_domain_type = 3;
  g_op_code = 2;
  suite().Text7.set_text("110");
  suite().Text5.set_text("100");
  tick_reefs({1, 2, 3});
  const std::vector<std::string> holes{"H1", "H2", "H3"};
  const std::vector<std::string> reefs{"OX", "A", "MB"};
  std::vector<std::vector<std::string>> perimeters, collars, surveys, assays, geology, samples;
  for (std::size_t h = 0; h < holes.size(); ++h) {
    const double x0 = 20.0 * static_cast<double>(h);
    int point = 0;
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{10, 10}, std::pair{0, 10}})
      perimeters.push_back({std::to_string(h + 1), std::to_string(++point), std::to_string(x0 + dx),
                            std::to_string(dy), "100", reefs[h]});
    const std::string x = std::to_string(x0 + 5);
    collars.push_back({holes[h], x, "5", "110"});
    surveys.push_back({holes[h], "0", "0", "90"});
    geology.push_back({holes[h], "0", "6", "QZ"});
    for (int s = 0; s < 3; ++s) {
      const std::string from = std::to_string(2 * s), to = std::to_string(2 * s + 2);
      assays.push_back({holes[h], from, to, "1", h == 1 && s == 2 ? "N" : "Y"});
      samples.push_back({holes[h], from, to, x, "5", std::to_string(109 - 2 * s), s == 1 ? "1" : "0", "0",
                         s == 0 ? "1" : "0", "5"});
    }
  }
  project.write_table("reef_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "REEF:A8"}, perimeters);
  project.write_table("col", {"BHID:A8", "XCOLLAR", "YCOLLAR", "ZCOLLAR"}, collars);
  project.write_table("sur", {"BHID:A8", "AT", "BRG", "DIP"}, surveys);
  project.write_table("ass", {"BHID:A8", "FROM", "TO", "AUTOT", "ASS_USE:A1"}, assays);
  project.write_table("geo", {"BHID:A8", "FROM", "TO", "LITH:A8"}, geology);
  project.write_table("bhabl", {"BHID:A8", "FROM", "TO", "X", "Y", "Z", "AUFLAG", "CUFLAG", "NSRFLAG", "NSR"},
                      samples);

  m_flag_reef_p072();
  EXPECT_EQ(project.column("bhabl", "BHID"),
            (std::vector<std::string>{"H1", "H1", "H1", "H2", "H2", "H3", "H3", "H3"}));
  EXPECT_EQ(project.column("bhabl", "REEF"),
            (std::vector<std::string>{"OX", "OX", "WOX", "A", "WA", "MB", "MB", "WMB"}));
  EXPECT_EQ(project.column("bhabl", "NSRFLAG"),
            (std::vector<std::string>{"1", "1", "0", "1", "0", "1", "1", "0"}));
  EXPECT_EQ(project.column("bhabl", "FROM").front(), "0") << "a sample at the collar is kept";
  EXPECT_EQ(g_current_reef, "MB");
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(ReefFlags, RefusesBeforeAnyCommand) {
  g_domain_type = 3;
  g_op_code = 2;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* message;
    bool told_to_a_chain = false;  // in a chain run, the chain's summary tells it: no box
  };
  const Case cases[] = {
      {"top level not a number", [this] { suite().Text7.set_text("39 70"); },
       "The box \"Top Level (m)\" of the Vantor Main Menu System form must hold a number from -10000 to "
       "10000 "
       "(it holds \"39 70\"). The reefs were not flagged."},
      {"gold path base level",
       [] {
         g_op_code = 1;
         forms::instance<frm_flag>().Text5.set_text("");
       },
       "The box \"Base Level (m)\" of the Grade Control Options form must hold a number from -10000 to 10000 "
       "(it holds \"\"). The reefs were not flagged."},
      {"no reef", [this] { forms::instance<frm_reefs>().unload(); }, "No reef selected", true},
      // The zones' perimeters are the site's own file; step 1 loads the collars from the site database.
      {"missing files",
       [this] {
         std::filesystem::remove(base::resolve("col.dm"));
         std::filesystem::remove(base::resolve("reef_per.dm"));
       },
       "Reef codes were not added: reef_per.dm and col.dm are not in the project directory. No step of the "
       "workbench makes reef_per.dm: put the site's file into the project. Grade Control Process, step 1) "
       "Create Desurveyed BHABL file makes col.dm.",
       true},
      // Taken before the grade-control chain's first step: the step to run first is named, once.
      {"samples not desurveyed yet", [] { std::filesystem::remove(base::resolve("bhabl.dm")); },
       "Reef codes were not added: bhabl.dm is not in the project directory. Grade Control Process, step 1) "
       "Create Desurveyed BHABL file makes bhabl.dm.",
       true},
      {"site database not loaded yet",
       [] {
         for (const char* file : {"bhabl.dm", "col.dm", "sur.dm"})
           std::filesystem::remove(base::resolve(file));
       },
       "Reef codes were not added: bhabl.dm, col.dm and sur.dm are not in the project directory. Grade "
       "Control Process, step 1) Create Desurveyed BHABL file makes bhabl.dm, col.dm and sur.dm.",
       true},
  };
  const auto arranged = [this](const Case& c) {
    place_files({"bhabl", "col", "sur", "ass", "geo", "reef_per"});
    tick_reefs({2});
    g_op_code = 2;
    suite().Text7.set_text("3970");
    c.arrange();
    recorder.clear();
    g_step_done = kTrue;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arranged(c);
    driver.expect_message(c.message);
    m_flag_reef_p072();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_EQ(g_step_done, kFalse);
    forms::instance<frm_flag>().unload();
    if (!c.told_to_a_chain) continue;
    // Run as a step of a chain: no box halts the chain; the refusal is the reason its summary gives.
    arranged(c);
    const auto shown_before = driver.shown().size();
    {
      const ChainStop running_steps;
      clear_last_failure_reason();
      m_flag_reef_p072();
    }
    EXPECT_EQ(driver.shown().size(), shown_before);
    EXPECT_EQ(last_failure_reason(), c.message);
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_EQ(g_step_done, kFalse);
    forms::instance<frm_flag>().unload();
  }
}

}  // namespace
