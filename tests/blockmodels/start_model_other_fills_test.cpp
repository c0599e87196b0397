// The start models of 2D projects (filled inside the project or domain perimeters) and of the
// grade-control chains' block-model method: golden command scripts through the recorder, the texts put
// into the commands, and the faults the fills guard against.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "blockmodels/frm_stm_opt.h"
#include "blockmodels/m_op1_p010.h"
#include "blockmodels/start_model_fixture.h"
#include "shell/step_registry.h"
#include "support/numeric_table.h"

namespace {

using testing_support::StartModels;
constexpr const char* kLog = testing_support::kStartModelLog;

const std::string kEstimationOptions =
    " @DISCMETH=1 @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 "
    "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 "
    "@TOLRNC=0 @PRINT=0 @ECHO=0";

std::string sortx(const std::string& in, const std::string& out) {
  return "sortx  &IN=" + in + " &OUT=" + out + " *KEY1=IJK @BINS=5 @ORDER=1";
}

using testing_support::ChainPanel;
using testing_support::FlagPanel;
using testing_support::SuitePanel;

class OtherFills : public StartModels {
 protected:
  void SetUp() override {
    StartModels::SetUp();
    prop().Check1.set_value(forms::vbUnchecked);
    prop().Check3.set_value(forms::vbUnchecked);
    prop().Check4.set_value(forms::vbUnchecked);
  }
  void TearDown() override {
    shell::clear_step_registry();
    StartModels::TearDown();
  }
  // The chain form of the project's site profile, loaded with the values typed in it.
  ChainPanel& chain_form(const char* name,
                         std::vector<std::pair<forms::TextBox ChainPanel::*, const char*>> typed) {
    const bool site = name == std::string("vantor");
    if (site)
      shell::register_step_form<SuitePanel>();
    else
      shell::register_step_form<FlagPanel>();
    ChainPanel& panel = site ? static_cast<ChainPanel&>(forms::instance<SuitePanel>())
                             : static_cast<ChainPanel&>(forms::instance<FlagPanel>());
    const std::pair<forms::TextBox ChainPanel::*, const char*> design[] = {
        {&ChainPanel::Text5, "939"}, {&ChainPanel::Text6, "0.25"}, {&ChainPanel::Text7, "966"},
        {&ChainPanel::Text8, "6"},   {&ChainPanel::Text9, "9"},    {&ChainPanel::Text10, "3"},
        {&ChainPanel::Text18, "30"}, {&ChainPanel::Text19, "30"},  {&ChainPanel::Text20, "25"}};
    for (const auto& [box, text] : design) (panel.*box).set_text(text);
    for (const auto& [box, text] : typed) (panel.*box).set_text(text);
    panel.Option2.set_value(true);
    panel.load();
    return panel;
  }
  // Reef codes of site profiles above 1: box i holds the i-th line of reef_4.txt.
  void reef_codes(const std::string& lines) { drives.write("C:\\proj\\reef_4.txt", lines); }
  frm_stm_opt& options() { return forms::instance<frm_stm_opt>(); }
  std::vector<std::string> commands() const { return recorder.commands(); }
  bool sent(const std::string& command) const {
    const auto c = recorder.commands();
    return std::find(c.begin(), c.end(), command) != c.end();
  }
};

// Site profile 1, domain type 1, "2D" with "Fill per domain" and "Split/Sub cells" (2 by 3 sub-cells):
// reef A1's three domains 1, 2 and 5, counted by the package, each filled and sorted, then added up.
TEST_F(OtherFills, TwoDimensionalRunPerDomainWithSubCells) {
  g_site_profile = 1;
  g_domain_type = 1;
  project_files({"project_per.dm"});
  prototype(1, {"1000", "2000", "300", "5", "5", "2", "100", "100", "1"});
  prop().Option3.set_value(true);  // 2D
  options().Option7.set_value(true);
  options().Option3.set_value(true);
  options().Text3.set_text("2");
  options().Text4.set_text(" 3 ");
  tick(13);
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n2\r\n5\r\n");
  driver.expect_message("Complete");

  m_op1_p010();

  std::vector<std::string> expected = {
      "protom  &OUT=spros @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '5' '5' '2' '100' '100' '1'", "del  &IN=_tmp",
      "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
      "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"};
  const std::pair<const char*, const char*> domains[] = {{"1", "1"}, {"2", "2"}, {"3", "5"}};
  for (const auto& [j, dom] : domains) {
    // Sub-cell counts blank-led; the domain code trimmed.
    expected.push_back(
        "perfil  &PROTO=spros &MODEL=_tmpm &PERIMIN=A1dom_per @MODE=0 @DPLUS=10 @DMINUS=10 @PLANE='XY' "
        "@ZONE=0 "
        "@OPTIMISE=2 @FULLCELL=0 @XSUBCELL= 2 @YSUBCELL= 3 @ZSUBCELL=1 @RESOL=0 @OVCHECK=1 {DOM=" +
        std::string(dom) + "}");
    expected.push_back(sortx("_tmpm", "_tmpm" + std::string(j)));
  }
  for (const std::string c :
       {"copy  &IN=_tmpm1 &OUT=_tmpm", "addmod  &IN1=_tmpm &IN2=_tmpm2 &OUT=_tmpmx @TOLERNCE=0.0001",
        "copy  &IN=_tmpmx &OUT=_tmpm", "addmod  &IN1=_tmpm &IN2=_tmpm3 &OUT=_tmpmx @TOLERNCE=0.0001",
        "copy  &IN=_tmpmx &OUT=_tmpm"})
    expected.push_back(c);
  expected.push_back(sortx("_tmpm", "_tmp1"));
  expected.push_back("selexy  &IN=_tmp1 &PERIM=project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
  expected.push_back(sortx("_tmp", "A1stm"));
  expected.push_back("copy  &IN=A1stm &OUT=reefstm");
  EXPECT_EQ(commands(), expected);
  EXPECT_EQ(drives.read(kLog), testing_support::start_model_log_header());  // no surface step in 2D
  EXPECT_EQ(g_step_done, kTrue);
}

// The fill of each other 2D branch: its perimeter file, distances and sub-cell counts.
TEST_F(OtherFills, EachTwoDimensionalBranchHasItsOwnFillConstants) {
  struct Case {
    bool per_domain, split;
    std::string fill;
  };
  const Case cases[] = {
      {false, false,
       "perfil  &PROTO=spros &MODEL=_tmpm &PERIMIN=project_per @MODE=0 @DPLUS=1000 @DMINUS=1000 @PLANE='XY' "
       "@ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0 @OVCHECK=1"},
      {false, true,
       "perfil  &PROTO=spros &MODEL=_tmpm &PERIMIN=project_per @MODE=0 @DPLUS=10 @DMINUS=10 @PLANE='XY' "
       "@ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL= 4 @YSUBCELL= 1 @ZSUBCELL=1 @RESOL=0 @OVCHECK=1"},
      {true, false,
       "perfil  &PROTO=spros &MODEL=_tmpm &PERIMIN=A1dom_per @MODE=0 @DPLUS=10 @DMINUS=10 @PLANE='XY' "
       "@ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=0 @YSUBCELL=0 @ZSUBCELL=0 @RESOL=0 @OVCHECK=1 {DOM=7}"},
  };
  g_site_profile = 1;
  g_domain_type = 1;
  project_files({"project_per.dm"});
  prototype(1, {"1000", "2000", "300", "5", "5", "2", "100", "100", "1"});
  tick(13);
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", " 7\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    recorder.clear();
    prop().Option3.set_value(true);
    (c.per_domain ? options().Option7 : options().Option6).set_value(true);
    (c.split ? options().Option3 : options().Option1).set_value(true);
    options().Text3.set_text("4.0");
    driver.expect_message("Complete");
    m_op1_p010();
    EXPECT_TRUE(sent(c.fill));
    // One domain: its sorted fill is the reef's fill.
    EXPECT_EQ(sent("copy  &IN=_tmpm1 &OUT=_tmpm"), c.per_domain);
    EXPECT_TRUE(sent(sortx("_tmpm", "_tmp1")));
  }
}

// The general grade-control chain (code 11), 2D per project area with regular cells, in rotated space:
// the fill inside the rotated project perimeter, limited to the reef's grade-control perimeter.
TEST_F(OtherFills, GradeControlRunLimitedToTheReefsGradeControlPerimeter) {
  g_site_profile = 5;
  g_domain_type = 1;
  g_rotated = kTrue;
  g_op_code = 11;
  reef_codes("A1\r\n");
  project_files({"rt_project_per.dm", "rt_A1_gcpg_per.dm"});
  prototype(11, {"0", "0", "500", "10", "10", "5", "20", "20", "10"});
  prop().Option3.set_value(true);
  options().Text1.set_text("not read under code 11");
  tick(1);
  driver.expect_message("Complete");

  m_op1_p010();

  EXPECT_EQ(
      commands(),
      (std::vector<std::string>{
          "protom  &OUT=rt_spros @ROTMOD=0 'N' 'Y' '0' '0' '500' '10' '10' '5' '20' '20' '10'",
          "perfil  &PROTO=rt_spros &MODEL=_tmpm &PERIMIN=rt_project_per @MODE=0 @DPLUS=1000 @DMINUS=1000 "
          "@PLANE='XY' @ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0 "
          "@OVCHECK=1",
          "selexy  &IN=_tmpm &PERIM=rt_A1_gcpg_per &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          "copy  &IN=_tmpm1 &OUT=_tmpm",
          sortx("_tmpm", "_tmp1"),
          "selexy  &IN=_tmp1 &PERIM=rt_project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          sortx("_tmp", "rt_A1stm"),
          "copy  &IN=rt_A1stm &OUT=rt_reefstm",
      }));
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(OtherFills, MissingGradeControlPerimeterEndsTheRun) {
  g_site_profile = 5;
  g_domain_type = 1;
  g_op_code = 11;
  reef_codes("A1\r\n");
  project_files({"project_per.dm"});
  prototype(1, {"0", "0", "500", "10", "10", "5", "20", "20", "10"});
  prop().Option3.set_value(true);
  tick(1);
  driver.expect_message("File A1_gcpg_per does not exists\rCreate a gcpg_per.dm file");

  m_op1_p010();

  EXPECT_EQ(driver.shown().back().style & dialogs::vbCritical, dialogs::vbCritical);
  EXPECT_EQ(commands(), (std::vector<std::string>{"protom  &OUT=spros @ROTMOD=0 'N' 'Y' '0' "
                                                  "'0' '500' '10' '10' '5' '20' '20' '10'"}));
  EXPECT_EQ(drives.read(kLog), testing_support::start_model_log_header());
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_EQ(g_step_done, kFalse);
}

// A reef without a domain gets no start model and the user hears which; the next reef's model still
// starts the union, and no fill of an earlier run is taken for the empty reef.
TEST_F(OtherFills, AReefWithoutDomainsGetsNoStartModel) {
  g_site_profile = 1;
  g_domain_type = 1;
  project_files({"project_per.dm", "_tmpm.dm", "_tmpm1.dm", "_tmpm2.dm"});
  prototype(1, {"1000", "2000", "300", "5", "5", "2", "100", "100", "1"});
  prop().Option3.set_value(true);
  options().Option7.set_value(true);
  tick(13);  // A1
  tick(20);  // B
  std::vector<std::string> stale;
  recorder.on_command("count  &IN=A1dom_per", [&](const std::string&) {
    drives.write("C:\\proj\\_TMP.TXT", "");  // no domain below 99
    for (const char* name : {"_tmpm.dm", "_tmpm1.dm", "_tmpm2.dm"})
      if (base::file_exists(std::string("C:\\proj\\") + name)) stale.push_back(name);
  });
  recorder.write_file_on("count  &IN=Bdom_per", "_TMP.TXT", "1\r\n");
  driver.expect_message("Reef A1 has no domain in A1dom_per: no start model is made for it");
  driver.expect_message("Complete");

  m_op1_p010();

  EXPECT_TRUE(stale.empty()) << stale.front();
  EXPECT_FALSE(sent(sortx("_tmp", "A1stm")));
  EXPECT_TRUE(sent(sortx("_tmp", "Bstm")));
  EXPECT_TRUE(sent("copy  &IN=Bstm &OUT=reefstm"));
  EXPECT_EQ(drives.read(kLog),
            testing_support::start_model_log_header() +
                "Reef A1 has no domain in A1dom_per: no start model is made for it\r\n\r\n");
  EXPECT_EQ(g_step_done, kTrue);
}

// The block-model method of site profile 2 with frm_flag's design values: reef box 11 (wireframe value
// 11), prototype from 1000, 2000, 900 with 2.5 x 2.5 x 1 m cells.
TEST_F(OtherFills, BlockModelMethodOfSiteProfileTwo) {
  g_site_profile = 2;
  g_domain_type = 2;
  g_batch_flag = kTrue;
  reef_codes("R1\r\nR2\r\nR3\r\nR4\r\nR5\r\nR6\r\nR7\r\nR8\r\nR9\r\nR10\r\nA1\r\n");
  project_files({"project_per.dm", "reef_tr.dm", "reef_pt.dm", "dtopo_tr.dm", "dtopo_pt.dm"});
  wfvalue_found();
  prototype(1, {"1000", "2000", "900", "2.5", "2.5", "1", "40", "30", "80"});
  tick(11);

  m_op1_p010();

  // The first cell's centres: 1000 + 2.5/2 = 1001.25, 2000 + 2.5/2 = 2001.25, 900 + 1/2 = 900.5.
  EXPECT_EQ(
      commands(),
      (std::vector<std::string>{
          "extra  &IN=reef_tr &OUT=_tmpfield @ECHO=0 'A=WFVALUE' '' 'GO'",
          "protom  &OUT=spros @ROTMOD=0 'N' 'Y' '1000' '2000' '900' '2.5' '2.5' '1' '40' '30' '80'",
          "trifil  &PROTO=spros &MODEL=_tmp &WIRETR=dtopo_tr &WIREPT=dtopo_pt @MODLTYPE=3 @MAXDIP=0 "
          "@SPLITS=0 "
          "@PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
          "selexy  &IN=_tmp &PERIM=project_per &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          "selexy  &IN=bha &PERIM=project_per &OUT=_tbha *X=X *Y=Y @OUTSIDE=0 @PRINT=1",
          "copy  &IN=_tmp1 &OUT=_tmp {ZC<966}",
          "copy  &IN=_tmp &OUT=_tmpstm {ZC>939}",
          "extra  &IN=sparf &OUT=_tspar @ECHO=0  'SDIST1=6' 'SDIST2=9' 'SDIST3=3' '' 'GO'",
          "copy  &IN=_tspar &OUT=sparf",
          "del  &IN=_tspar",
          "extra  &IN=eparf &OUT=_teparf @ECHO=0 'VALUE_IN=\"HFLAG\"' '' 'GO'",
          "copy  &IN=_teparf &OUT=eparf",
          "estima  &PROTO=_tmpstm &IN=_tbha &SRCPARM=sparf &ESTPARM=eparf &MODEL=fmod" + kEstimationOptions,
          "copy  &IN=reef_tr &OUT=_TMPTR {WFVALUE= 11}",
          "seltri  &IN=fmod &OUT=fmod2 &WIRETR=_tmptr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
          "@TOLERANC=0.001",
          "copy  &IN=fmod2 &OUT=fmod2_A1",
          "blkper  &IN=fmod2 &OUT=BLKPER_NS_A1 @DIRECT=3 @STARTPOS=1001.25 @STEPSIZE=2.5 @NUMPLANE=40 "
          "@SMOOTH=1 "
          "{HFLAG>0.25}",
          "blkper  &IN=fmod2 &OUT=BLKPER_WE_A1 @DIRECT=2 @STARTPOS=2001.25 @STEPSIZE=2.5 @NUMPLANE=30 "
          "@SMOOTH=1 "
          "{HFLAG>0.25}",
          "blkper  &IN=fmod2 &OUT=BLKPER_PLAN_A1 @DIRECT=1 @STARTPOS=900.5 @STEPSIZE=1 @NUMPLANE=80 "
          "@SMOOTH=1 "
          "{HFLAG>0.25}",
          "extra  &IN=fmod2 &OUT=_tmpb @ECHO=0 'ZONE=0' 'OREZONE=0' 'IF (HFLAG>0.25)' 'OREZONE=1' 'END' '' "
          "'GO'",
          "copy  &IN=_tmpb &OUT=_tmp {OREZONE=1}",
          "seltri  &IN=_tmp &OUT=_tmp1 &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
          "@TOLERANC=0.001",
          "copy  &IN=_tmp1 &OUT=_tmpa {ZC>939}",
          "copy  &IN=_tmpa &OUT=_tmp1",
          "selexy  &IN=_tmp1 &PERIM=project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          sortx("_tmp", "A1stm"),
          "copy  &IN=A1stm &OUT=reefstm",
      }));
  EXPECT_EQ(drives.read(kLog), testing_support::start_model_log_header() +
                                   "Option selected to only use blocks below surface\r\n\r\n");
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(log->entries().empty());
}

// The texts the method puts into its commands, typed on frm_flag.
TEST_F(OtherFills, BlockModelMethodPlaceholderTexts) {
  g_site_profile = 2;
  g_domain_type = 1;
  g_batch_flag = kTrue;
  reef_codes("A1\r\n");
  project_files({"project_per.dm"});
  prototype(1, {"1000", "2000", "900", "2.5", "2.5", "1", "40", "30", "80"});
  tick(1);
  chain_form("frm_flag", {{&ChainPanel::Text6, " 0.25 "},
                          {&ChainPanel::Text8, " 6.0"},
                          {&ChainPanel::Text7, "966.50"},
                          {&ChainPanel::Text5, " 0939"}});
  m_op1_p010();
  const std::string expected[] = {
      // tolerance: trimmed text in the marking, as typed in the outline selection
      "extra  &IN=fmod2 &OUT=_tmpb @ECHO=0 'ZONE=0' 'OREZONE=0' 'IF (HFLAG>0.25)' 'OREZONE=1' 'END' '' 'GO'",
      "blkper  &IN=fmod2 &OUT=BLKPER_NS_A1 @DIRECT=3 @STARTPOS=1001.25 @STEPSIZE=2.5 @NUMPLANE=40 @SMOOTH=1 "
      "{HFLAG> 0.25 }",
      // search distances and levels as trimmed numbers; the chain's base cut as typed
      "extra  &IN=sparf &OUT=_tspar @ECHO=0  'SDIST1=6' 'SDIST2=9' 'SDIST3=3' '' 'GO'",
      "copy  &IN=_tmp1 &OUT=_tmp {ZC<966.5}",
      "copy  &IN=_tmp &OUT=_tmpstm {ZC>939}",
      "copy  &IN=_tmp1 &OUT=_tmpa {ZC> 0939}",
      // wireframe value of box 1 blank-led
      "copy  &IN=reef_tr &OUT=_TMPTR {WFVALUE= 1}",
  };
  for (const auto& command : expected) EXPECT_TRUE(sent(command)) << command;
}

// Site profile 6 (vantor's design values, reef perimeters): ore marked on NSRFLAG with ZONE 1, no
// outlines; the reef's other cells classified from its waste samples and both zones extended.
TEST_F(OtherFills, BlockModelMethodOfSiteProfileSixWithItsWasteStep) {
  g_site_profile = 6;
  g_domain_type = 3;
  g_batch_flag = kTrue;
  reef_codes("A1\r\n");
  project_files({"project_per.dm", "REEF_per.dm"});
  prototype(1, {"1000", "2000", "3700", "10", "10", "5", "20", "20", "60"});
  tick(1);
  recorder.write_file_on("output  &IN=_tmpwmod ", "_TMP.TXT", "1,2\r\n3,4\r\n");
  recorder.write_file_on("output  &IN=_tbhaw2 ", "_TMP.TXT", "5,6\r\n");
  recorder.write_file_on("&OUT=_tmpw *KEY1", "_tmpw.dm", "");
  // The package writes _tmp1w with the waste cells below the surface, and again with those above the
  // chain's base level.
  recorder.write_file_on("&OUT=_tmp1w", "_tmp1w.dm", "");

  m_op1_p010();

  const auto all = commands();
  const auto from = std::find(all.begin(), all.end(), "copy  &IN=_tmpb &OUT=_tmp {OREZONE=1}");
  ASSERT_NE(from, all.end());
  EXPECT_TRUE(sent("selexy  &IN=bhabl &PERIM=project_per &OUT=_tbha *X=X *Y=Y @OUTSIDE=0 @PRINT=1"));
  EXPECT_TRUE(sent("extra  &IN=sparf &OUT=_tspar @ECHO=0  'SDIST1=15' 'SDIST2=15' 'SDIST3=15' '' 'GO'"));
  EXPECT_TRUE(sent("extra  &IN=eparf &OUT=_teparf @ECHO=0 'VALUE_IN=\"NSRFLAG\"' '' 'GO'"));
  EXPECT_TRUE(sent("copy  &IN=_tmp1 &OUT=_tmp {ZC<3970}"));
  EXPECT_FALSE(
      sent("blkper  &IN=fmod2 &OUT=BLKPER_NS_A1 @DIRECT=3 @STARTPOS=1005 @STEPSIZE=10 @NUMPLANE=20 "
           "@SMOOTH=1 {HFLAG>0.25}"));
  const std::vector<std::string> expected = {
      "selper  &IN=fmod &PERIMIN=REEF_per &OUT=fmod2 *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
      "@DMINUS=0 "
      "@PRINT=0 {REEF='A1'}",
      "copy  &IN=fmod2 &OUT=fmod2_A1",
      "extra  &IN=fmod2 &OUT=_tmpb @ECHO=0 'ZONE=1' 'OREZONE=0' 'IF (NSRFLAG>0.25)' 'OREZONE=1' 'END' '' "
      "'GO'",
      "copy  &IN=_tmpb &OUT=_tmp {OREZONE=1}",
      "copy  &IN=_tmpb &OUT=_tmpwmod {OREZONE=0}",
      "output  &IN=_tmpwmod @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "copy  &IN=_tmpwmod &OUT=_tmpo",
      "extra  &IN=_tbha &OUT=_tbha2 @ECHO=0 'TREEF;A8=REEF' 'ERASE (REEF)' '' 'GO'",
      "selper  &IN=_tbha2 &PERIMIN=reef_per &OUT=_tbhaw *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
      "@DMINUS=0 "
      "@PRINT=0 {REEF='A1'}",
      "extra  &IN=_tbhaw &OUT=_tbhaw2 @ECHO=0 'NSRFLAG=1' '' 'GO'  {TREEF='WA1'} ",
      "output  &IN=_tbhaw2 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "copy  &IN=_tbhaw2 &OUT=_tmpo",
      sortx("_tmpwmod", "_tmpwmods"),
      "estima  &PROTO=_tmpwmods &IN=_tbhaw2 &SRCPARM=sparf &ESTPARM=eparf &MODEL=_twmod" + kEstimationOptions,
      "extra  &IN=_twmod &OUT=_twmod2 @ECHO=0 'ZONE=99' 'IF (NSRFLAG>0.25)' 'ZONE=98' 'END' '' 'GO'",
      sortx("_tmp", "_tmps"),
      sortx("_twmod2", "_twmod2s"),
      "addmod  &IN1=_twmod2s &IN2=_tmps &OUT=_trw @TOLERNCE=0.0001",
      "copy  &IN=_trw &OUT=_trw2 {ZONE=99}",
      "copy  &IN=_trw &OUT=_trwz {ZONE<98.5}",
      "selcop  &IN=_trwz &OUT=_trwz2 *F1=XC *F2=YC *F3=ZC *F4=ZONE @KEEPALL=0",
      "dmedit  &IN=_trwz2 @ECHO=0 @PRINT=0 'C' 'XC' 'X' 'C' 'YC' 'Y' 'C' 'ZC' 'Z' 'E'",
      "extra  &IN=sparf &OUT=_tspar @ECHO=0  'SDIST1=30'  'SDIST2=30'  'SDIST3=25' '' 'GO'",
      "extra  &IN=eparf &OUT=_teparf @ECHO=0 'VALUE_IN=\"ZONE\"' 'IMETHOD=1' '' 'GO'",
      "estima  &PROTO=_trw2 &IN=_trwz2 &SRCPARM=_tspar &ESTPARM=_teparf &MODEL=_trwr" + kEstimationOptions,
      "copy  &IN=_trwz &OUT=_t1 {ZONE=1}",
      "copy  &IN=_trwr &OUT=_t2 {ZONE=1}",
      "copy  &IN=_trwz &OUT=_t3 {ZONE=98}",
      "copy  &IN=_trwr &OUT=_t4 {ZONE=98}",
      sortx("_t1", "_t1s"),
      sortx("_t2", "_t2s"),
      sortx("_t3", "_t3s"),
      sortx("_t4", "_t4s"),
      "addmod  &IN1=_t1s &IN2=_t2s &OUT=_treef @TOLERNCE=0.0001",
      "addmod  &IN1=_t3s &IN2=_t4s &OUT=_tw @TOLERNCE=0.0001",
      sortx("_treef", "_tmp"),
      sortx("_tw", "_tmpw"),
      "del  &IN=_tmpwmod",
      "del  &IN=_tbha2",
      "del  &IN=_tbhaw",
      "del  &IN=_tbhaw2 ",
      "del  &IN=_tmpwmods",
      "del  &IN=_twmod2",
      "del  &IN=_tmps ",
      "del  &IN=_teparf",
      "del  &IN=_tspar",
      "del  &IN=_t1",
      "del  &IN=_t2",
      "del  &IN=_t3",
      "del  &IN=_t4",
      "del  &IN=_t1s",
      "del  &IN=_t2s",
      "del  &IN=_t3s",
      "del  &IN=_t4s",
      "seltri  &IN=_tmp &OUT=_tmp1 &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.001",
      "seltri  &IN=_tmpw &OUT=_tmp1w &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.001",
      "copy  &IN=_tmp1 &OUT=_tmpa {ZC>3800}",
      "copy  &IN=_tmpa &OUT=_tmp1",
      "copy  &IN=_tmp1w &OUT=_tmpaw {ZC>3800}",
      "copy  &IN=_tmpaw &OUT=_tmp1w",
      "selexy  &IN=_tmp1 &PERIM=project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
      sortx("_tmp", "A1stm"),
      "selexy  &IN=_tmp1w &PERIM=project_per &OUT=_tmpw *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
      sortx("_tmpw", "wA1stm"),
      "copy  &IN=A1stm &OUT=reefstm",
  };
  EXPECT_EQ(std::vector<std::string>(from - 3, all.end()), expected);
  EXPECT_EQ(g_step_done, kTrue);
}

// A reef without waste cells ends its waste step at once; the waste cells an earlier reef or run
// left are never stored as its waste model.
TEST_F(OtherFills, SiteProfileSixReefWithoutWasteCellsInheritsNoWaste) {
  g_site_profile = 6;
  g_domain_type = 3;
  g_batch_flag = kTrue;
  reef_codes("A1\r\n");
  project_files({"project_per.dm", "REEF_per.dm", "_tmpw.dm", "_tmp1w.dm"});
  prototype(1, {"1000", "2000", "3700", "10", "10", "5", "20", "20", "60"});
  tick(1);
  recorder.write_file_on("output  &IN=_tmpwmod ", "_TMP.TXT", "");

  m_op1_p010();

  const auto all = commands();
  const auto count = std::find(all.begin(), all.end(), "copy  &IN=_tmpwmod &OUT=_tmpo");
  ASSERT_NE(count, all.end());
  EXPECT_EQ(*(count + 1),
            "seltri  &IN=_tmp &OUT=_tmp1 &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
            "@TOLERANC=0.001");
  EXPECT_FALSE(sent(sortx("_tmpw", "wA1stm")));
  EXPECT_NE(drives.read(kLog).find("No waste cells for reef A1: wA1stm not made"), std::string::npos);
  EXPECT_EQ(g_step_done, kTrue);
}

// Before any command: a site profile the method is not made for, and chain-form boxes their rules
// refuse, each named by the form's caption for it. A chain runs the step without the chain form's
// button, so the run itself checks the boxes it reads: a number outside the rule (a search distance of
// 0, a tolerance above 1) is refused as a text is.
TEST_F(OtherFills, BlockModelMethodRefusesBeforeAnyCommand) {
  struct Case {
    std::int16_t profile;
    forms::TextBox ChainPanel::*box;
    const char* typed;
    std::string message;
    const char* samples_without_flag = nullptr;  // the samples file, written without the flag
  };
  const std::string distance = " must hold a number above 0 and at most 10000 (it holds ";
  const std::string level = " must hold a number from -10000 to 10000 (it holds ";
  const std::string flag = "\" of the Grade Control Options form";
  const std::string suite = "\" of the Vantor Main Menu System form";
  const std::string not_run = "). The start model did not run.";
  const Case cases[] = {
      {4, nullptr, nullptr,
       "Start models by the block-model method are made for site profiles 2 and 6 only; this project has "
       "site "
       "profile 4. Choose \"Use Wireframes (REEF_TR/PT)\" in the grade-control form."},
      {2, &ChainPanel::Text8, "6 m", "The box \"X Direction" + flag + distance + "\"6 m\"" + not_run},
      {2, &ChainPanel::Text10, "0", "The box \"Z Direction" + flag + distance + "\"0\"" + not_run},
      {2, &ChainPanel::Text7, "6 m", "The box \"Top Level (m)" + flag + level + "\"6 m\"" + not_run},
      {2, &ChainPanel::Text5, "", "The box \"Base Level (m)" + flag + level + "\"\"" + not_run},
      {2, &ChainPanel::Text6, "1.5",
       "The box \"Tollerance (Ore Blocks)" + flag + " must hold a number from 0 to 1 (it holds \"1.5\"" +
           not_run},
      {6, &ChainPanel::Text9, "-15",
       "The box \"Search Parameters - Y Direction" + suite + distance + "\"-15\"" + not_run},
      {6, &ChainPanel::Text19, "6 m",
       "The box \"Start Model Extension - Y Direction" + suite + distance + "\"6 m\"" + not_run},
      // The method estimates the samples' flag, which the chain's envelope step makes: samples without it
      // are told with that option, not as a field of a working file.
      {2, nullptr, nullptr,
       "The block-model method estimates the samples' flag HFLAG into the cells, and bha has no HFLAG: tick "
       "\"Create Grade Envelope Flag for BHA\" on the Grade Control Options, which flags the samples before "
       "the start models are made, and Apply again; or choose \"Use Wireframes (REEF_TR/PT)\". The start "
       "model did not run.",
       "bha"},
      {6, nullptr, nullptr,
       "The block-model method estimates the samples' flag NSRFLAG into the cells, and bhabl has no NSRFLAG: "
       "tick \"6) Create Grade Envelope Flag for  BHABL\" on the Grade Control Process, which flags the "
       "samples before the start models are made, and Apply again; or choose \"Use Wireframes "
       "(REEF_TR/PT)\". The start model did not run.",
       "bhabl"},
  };
  g_domain_type = 1;
  g_batch_flag = kTrue;
  reef_codes("A1\r\n");
  project_files({"project_per.dm"});
  tick(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    g_site_profile = c.profile;
    recorder.clear();
    if (c.box) chain_form(c.profile == 6 ? "vantor" : "frm_flag", {{c.box, c.typed}});
    if (c.samples_without_flag) {
      chain_form(c.profile == 6 ? "vantor" : "frm_flag", {});
      testing_support::write_numeric_table(c.samples_without_flag, {"X", "Y", "Z", "AU"}, {{1, 2, 3, 0.5}});
    }
    driver.expect_message(c.message);
    m_op1_p010();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_FALSE(base::file_exists(kLog));
    EXPECT_EQ(g_step_done, kFalse);
  }
}

}  // namespace
