// The estimation of one dip domain against the recorder: search parameters, kriging, block variance,
// derived fields and the merge, with the package's extracts scripted.
#include "estimation/krig_dip_domain.h"

#include <gtest/gtest.h>

#include "estimation/estimate_cells.h"
#include "estimation/kriged_model_update.h"
#include "estimation/search_parameters.h"
#include "krig_fixture.h"
#include "shared/procedure_failure.h"

namespace {

using krig_testing::joined;
using krig_testing::Lines;
using platform::Value;

// Reef C, domain 3, dip domain 1 (reference number 31), AU, composite type all1 of a chain run.
class DipDomain : public krig_testing::KrigProject {
 protected:
  DipDomain() {
    settings.batch = true;
    settings.ft = "all1";
    recorder.on_command("'_tffunc.csv'", [this](const std::string&) { write_if("_tffunc.csv", ffunc); });
    recorder.on_command("'_tvpar.csv'", [this](const std::string&) { write_if("_tvpar.csv", tvpar); });
    recorder.on_command("'_tvpar2.csv'", [this](const std::string&) { write_if("_tvpar2.csv", tvpar2); });
    recorder.on_command("'_tstats2.csv'", [this](const std::string&) { write_if("_tstats2.csv", tstats2); });
  }
  void write_if(const std::string& name, const std::optional<std::string>& content) {
    if (content) project_file(name, *content);
  }
  // A Spar row: key, SREFNUM 31, SMETHOD 2, distances 100, 50, 10, angles 0.5, 0, 30, axes 3, 1, 3,
  // then the sample numbers and factors 5, 20, 2, 4, 20, 3, 2, 20 and MAXKEY 4.
  static std::vector<Value> spar_row(const std::string& reef, int domain, int dip) {
    std::vector<Value> v{reef, domain, dip, "AU"};
    for (double n :
         {31., 2., 100., 50., 10., 0.5, 0., 30., 3., 1., 3., 5., 20., 2., 4., 20., 3., 2., 20., 4.})
      v.emplace_back(n);
    return v;
  }
  // Runs the dip domain's estimation with a fresh log; answers whether it estimated, and keeps the
  // log's paragraphs.
  bool krig(int domain = 3, int dip = 1, int pass = 1) {
    Procedure p({293, "", "m_krig_p014.bas"});
    auto& dm = p.create_datamine();
    KrigLog log;
    log.open(g_project_dir, true);
    KrigSession s(dm, log, p, settings);
    s.discretisation = {"5", "5", "3"};
    s.cell_size = {"2", "2.5", "10"};
    s.reef = "C";
    s.variable = "AU";
    s.domain = domain;
    s.dip = dip;
    s.pass = pass;
    s.soft_samples = soft_samples;
    bool estimated = false;
    try {
      estimated = krig_dip_domain(s);
    } catch (const base::RuntimeError& e) {
      failure = e.description();
    }
    log.save_and_close(g_project_dir);
    log_lines = log_paragraphs();
    return estimated;
  }
  bool logged(const std::string& line) const {
    return std::find(log_lines.begin(), log_lines.end(), line) != log_lines.end();
  }
  std::vector<std::string> sent_like(const std::string& start) const {
    std::vector<std::string> out;
    for (const auto& c : driver.transcript)
      if (c.rfind(start, 0) == 0) out.push_back(c);
    return out;
  }

  KrigSettings settings;
  double soft_samples = 18;
  std::optional<std::string> ffunc = "0.4\r\n";
  std::optional<std::string> tvpar = "0.2,0.5,0.3\r\n";  // NUGGET, ST1PAR4, ST2PAR4: sill 1
  std::optional<std::string> tvpar2 = "2,1.5\r\n";       // AVGRADE 2: squared 4
  std::optional<std::string> tstats2 =
      "10,9,0.01,5.123456,2.00005,1.2345675,20\r\n"  // SK
      "10,9,0.02,5.2,2.1,1.5,21\r\n"                 // OK
      "10,10,1.5,1.8,1.6,0.01,16\r\n"                // GM_AU
      "10,10,0,100,50,10,500\r\n"                    // VOL
      "10,9,0,400,120,5,1000.25\r\n"                 // WTS
      "10,9,0,400,120,5,1000.025\r\n";               // WTO
  std::string failure;
  Lines log_lines;
};

const std::string kEstima =
    "estima  &PROTO=_tmpm &IN=_tmpest &SRCPARM=spar &ESTPARM=epar &MODEL=_tmod &VMODPARM=_vmod "
    "&SAMPOUT=Cd3sampout_all1 *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=5 @YPOINTS=5 @ZPOINTS=3 "
    "@PARENT=1 "
    "@MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 "
    "@UCSBMODE=3 "
    "@UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0";

Lines search_commands(const std::string& distances_and_minimum) {
  return {"extra  &IN=spar &OUT=tspar1 @ECHO=0 'SREFNUM=31' 'SMETHOD=2' " + distances_and_minimum +
              " 'MAXNUM1=20' 'SVOLFAC2=2' 'MINNUM2=4' 'MAXNUM2=20' 'SVOLFAC3=3' 'MINNUM3=2' 'MAXNUM3=20' "
              "'MAXKEY=4' '' "
              "'GO'",
          "copy  &IN=tspar1 &OUT=spar",
          "extra  &IN=vparC_AU_all1 &OUT=_vmod @ECHO=0  'IF (VREFNUM==31)'  'VANGLE1=.5' 'VANGLE2=0' "
          "'VANGLE3=30' "
          "'VAXIS1=3' 'VAXIS2=1' 'VAXIS3=3' 'END' '' 'GO'",
          "setval  &IN=epar &OUT=epar @MULTIFLD=0 'SREFNUM' '31'",
          "setval  &IN=epar &OUT=epar @MULTIFLD=0 'VREFNUM' '31'",
          "setval  &IN=epar &OUT=epar @MULTIFLD=0 'VALUE_IN' 'AU'",
          "setval  &IN=epar &OUT=epar @MULTIFLD=0 'LOCALM_F' 'LM_AU'"};
}

const char* const kFirstPass =
    "'SDIST1=100' 'SDIST2=50' 'SDIST3=10' 'SANGLE1=.5' 'SANGLE2=0' 'SANGLE3=30' 'SAXIS1=3' 'SAXIS2=1' "
    "'SAXIS3=3' "
    "'MINNUM1=5'";

// Sill 1 and F .4 give the block variance .6; the average grade 2 its square 4.
Lines variance_commands(const std::string& fill) {
  return {
      "ffunc  &VMODPARM=_vmod &OUT=_tffunc @VMODNUM=31 @LOG=0 @IPOINTS=5 @JPOINTS=5 @KPOINTS=3 '2' '2.5' "
      "'10' '!'",
      "output  &IN=_tffunc *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'",
      "wait 40",
      "output  &IN=vparC_AU_all1 *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=31} "
      "'_tvpar.csv'",
      "wait 40",
      "del  &IN=_tmod2",
      fill,
      "del  &IN=_tstats2",
      "output  &IN=vCd31_AU_all1 *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar2.csv'",
      "wait 40"};
}

const Lines kUpdate = {
    "del  &IN=_tmpm1",
    "extra  &IN=_tmod2 &OUT=_tmpm1 @ECHO=0 'IF (SK<0.01)' 'SK=0.01' 'END' 'IF (OK<0.01)' 'OK=0.01' 'END' "
    "'VOK1SK=KVARSK/4' 'VOK1OK=KVAROK/4' 'LVARSK=LOGE(VOK1SK+1)' 'LVAROK=LOGE(VOK1OK+1)' "
    "'LCSK=EXP(LOGE(SK)-(LVARSK/2)-(1.28*SQRT(LVARSK)))' 'LCOK=EXP(LOGE(OK)-(LVAROK/2)-(1.28*SQRT(LVAROK)))' "
    "'LOWCSK=(1-(LCSK/SK))*100' 'LOWCOK=(1-(LCOK/OK))*100' 'KEFSK=100*(.6-KVARSK)/.6' "
    "'KEFOK=100*(.6-KVAROK)/.6' '' "
    "'GO'",
    "extra  &IN=_tmpm1 &OUT=_tmod3 @ECHO=0 'RSOK=(.6-KVAROK+ABS(LG))/(.6-KVAROK+2*(ABS(LG)))' '' 'GO'",
    "del  &IN=_tmod",
    "extra  &IN=_tmod3 &OUT=_tmod @ECHO=0 'VOL=XINC*YINC*ZINC*PROPGR' 'WTS=SK*VOL' 'WTO=OK*VOL' '' 'GO'",
    "del  &IN=_tstats2",
    "stats  &IN=_tmod &OUT=_tstats2 *F1=SK *F2=OK *F3=GM_AU *F4=VOL *F5=WTS *F6=WTO",
    "output  &IN=_tstats2 *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE *F7=TOTAL "
    "@CSV=1 "
    "@NODD=1 @ECHO=0 '_tstats2.csv'",
    "wait 40",
    "wait 40",
    "extra  &IN=_tmod &OUT=_tmpmm @ECHO=0 'AUI=I' 'AUOK=OK' 'AUSK=SK' 'OAU=KVAROK' 'SAU=KVARSK' 'AULG=LG' "
    "'AUES=KEFSK' 'AUEO=KEFOK' 'AULS=LOWCSK' 'AULO=LOWCOK' 'AURS=RSOK' "
    "'ERASE (I,OK,SK,KVARSK,KVAROK,LG,RSOK,VOK1SK,VOK1OK,LVARSK,LVAROK)' "
    "'ERASE (LCSK,LCOK,LOWCSK,LOWCOK,KEFSK,KEFOK)' '' 'GO'",
    "extra  &IN=_tmpmm &OUT=_tmpm @ECHO=0 'AU_SILL=1' 'AU_FF=.4' 'AU_BV=.6'      '' 'GO'",
    "extra  &IN=_tmpm &OUT=_tmpm1 @ECHO=0 'GEOZONE=3' '' 'GO'",
    "addmod  &IN1=_tkrig &IN2=_tmpm1 &OUT=_tout @TOLERNCE=0.0001",
    "copy  &IN=_tout &OUT=_tkrig"};

TEST_F(DipDomain, OneDipDomainFromSearchParametersToTheMerge) {
  insert("Spar", spar_row("C", 3, 1));
  ASSERT_TRUE(krig());
  EXPECT_EQ(driver.transcript, joined({search_commands(kFirstPass),
                                       {"del  &IN=_tmod", kEstima},
                                       variance_commands("copy  &IN=_tmod &OUT=_tmod2"),
                                       kUpdate}));
  // The listing: labels, tabs and the log's number format.
  for (const char* line :
       {"reef :\t\tC", "domain :\t3", "dip domain :\t1", "Parameter :\tAU", "SREFNUM  :\t31",
        "sdist1 : \t\t100", "sangle1 :\t0.5", "saxis3  :\t\t3",
        "minimum number of samples to use in first search range is :\t5",
        "Second search volume factor is: \t\t\t\t\t2",
        "maximum number of samples in third search range is :\t\t20",
        "Selected to use only 4 samples from a specific BHID ", "# set SREFNUM  =  31", "# set VREFNUM =  31",
        "# variogram model file :vparC_AU_all1", "variogram model - angles and axises set to spar values",
        "Update Cd3m_all1 model with model tmod"})
    EXPECT_TRUE(logged(line)) << line;
}

TEST_F(DipDomain, SecondPassSearchesCloserWhileTheLogListsTheTable) {
  insert("Spar", spar_row("C", 3, 1));
  ASSERT_TRUE(krig(3, 1, 2));
  // 100 / 3 + 1 = 34.333..., 50 / 3 + 1 = 17.666... (15 digits), SDIST3 2, 5 / 2 = 2.5.
  EXPECT_EQ(sent_like("extra  &IN=spar").front(),
            search_commands("'SDIST1=34.3333333333333' 'SDIST2=17.6666666666667' 'SDIST3=2' 'SANGLE1=.5' "
                            "'SANGLE2=0' 'SANGLE3=30' 'SAXIS1=3' 'SAXIS2=1' 'SAXIS3=3' 'MINNUM1=2.5'")
                .front());
  EXPECT_TRUE(logged("sdist1 : \t\t100"));
  EXPECT_TRUE(logged("minimum number of samples to use in first search range is :\t5"));
}

struct NoSampleCase {
  const char* name;
  bool chain;
  std::string fill;
};

TEST_F(DipDomain, DomainWithoutSamplesIsMarkedAbsentAndFilledOutsideTheChains) {
  insert("Spar", spar_row("C", 3, 1));
  soft_samples = 0;
  const NoSampleCase cases[] = {
      {"chain", true, "copy  &IN=_tmod &OUT=_tmod2"},
      {"interactive", false,
       "extra  &IN=_tmod &OUT=_tmod2 @ECHO=0 'if (SK==absent())' 'SK=GM_AU' 'KVARSK=.6' 'end ' 'if "
       "(OK==absent())' "
       "'OK=GM_AU' 'KVAROK=.6' 'end' 'GO'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver.transcript.clear();
    settings.batch = c.chain;
    ASSERT_TRUE(krig());
    EXPECT_TRUE(sent_like("estima").empty());
    EXPECT_EQ(
        sent_like("extra  &IN=_tmpm &OUT=_tmod"),
        Lines{
            "extra  &IN=_tmpm &OUT=_tmod @ECHO=0 'I=absent()' 'SK=absent()' 'KVARSK=absent()' 'OK=absent()' "
            "'KVAROK=absent()' 'LG=absent()' 'EO=ABSENT()' 'ES=ABSENT()' 'LS=ABSENT()' 'LO=ABSENT()' "
            "'RS=ABSENT()' '' 'GO'"});
    EXPECT_EQ(sent_like("del  &IN=_tmod2").size(), 1u);
    const auto fill = std::find(driver.transcript.begin(), driver.transcript.end(), "del  &IN=_tmod2");
    EXPECT_EQ(*(fill + 1), c.fill);
    EXPECT_TRUE(logged(
        "There were no samples to estimate. All blocks are assigned Global means and block variances."));
  }
}

// Rows are found by their key as the grid that edits Spar compares it: a row typed "c" is reef C's,
// as the grid would refuse a second row "C"; another reef's row is none of C's.
TEST_F(DipDomain, SparRowsMatchOnTheGridsKeyAndTheLastOneIsUsed) {
  insert("Spar", spar_row("D", 3, 1));
  EXPECT_FALSE(krig());
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(
      logged("*****#Missing data in table. [Reef C] [Domain  3] [Dip Domain 1]. Please add data in table"));
  EXPECT_TRUE(logged(std::string(61, '*')));

  auto second = spar_row("C", 3, 1);
  second[6] = 80.;  // SDIST1
  insert("Spar", spar_row("c", 3, 1));
  insert("Spar", second);
  forms::instance<frm_krig>().unload();  // the table is read again when the form loads
  ASSERT_TRUE(krig());
  EXPECT_EQ(std::count(log_lines.begin(), log_lines.end(), "reef :\t\tc"), 1);
  EXPECT_EQ(std::count(log_lines.begin(), log_lines.end(), "reef :\t\tC"), 1);
  EXPECT_TRUE(logged("sdist1 : \t\t80"));
  EXPECT_NE(sent_like("extra  &IN=spar").front().find("'SDIST1=80'"), std::string::npos);
}

TEST_F(DipDomain, SiteSuiteChainEstimatesWithoutLocalMeans) {
  insert("Spar", spar_row("C", 3, 1));
  settings.site_suite_chain = true;
  ASSERT_TRUE(krig());
  EXPECT_EQ(sent_like("setval").size(), 6u);
  EXPECT_EQ(sent_like("setval").back(), "setval  &IN=epar &OUT=epar @MULTIFLD=0 'LOCALM_F' ''");
}

struct StatisticsCase {
  const char* name;
  EstimateStatistics stats;
  Lines lines;
};

TEST(EstimateStatisticsLog, LinesFromTheStatisticsOfTheEstimatedCells) {
  const std::string dashes(113, '-');
  const std::string rule = "#" + std::string(108, '-');
  const StatisticsCase cases[] = {
      {"estimated",
       {{{10, 9, 0.01, 5.123456, 2.00005, 1.2345675, 20},
         {10, 9, 0.02, 5.2, 2.1, 1.5, 21},
         {10, 10, 1.5, 1.8, 1.6, 0.01, 16},
         {10, 10, 0, 100, 50, 10, 500},
         {10, 9, 0, 400, 120, 5, 1000.25},
         {10, 9, 0, 400, 120, 5, 1000.025}}},
       // 5.123456 to 4 places 5.1235; 2.00005 to 4 places, the half to the even 0: 2; 1.2345675 to 6
       // places, the half up to the even 8: 1.234568. Weighted: 1000.25 / 500 = 2.0005 and
       // 1000.025 / 500 = 2.00005, to 4 places 2.
       {dashes, "Statistics for estimated cells", "GM_AU :\t1.8", "Parameter\t\t\t\tAUSK\t\tAUOK",
        "Total number of blocks\t\t\t10\t\t\t10", "Total number of estimated blocks\t9\t\t\t9",
        "Minimum value\t\t\t\t0.01\t\t\t0.02", "Maximum value\t\t\t\t5.1235\t\t\t5.2",
        "Mean\t\t\t\t\t2\t\t\t2.1", "Variance\t\t\t\t1.234568\t\t1.5", "Weighted Mean\t\t\t2.0005\t\t\t2",
        rule, ""}},
      {"no volume",
       {{{2, 2, 1, 3, 2, 1, 4},
         {2, 2, 1, 3, 2, 1, 4},
         {2, 2, 1, 1, 1, 0, 2},
         {2, 2, 0, 0, 0, 0, 0},
         {2, 2, 0, 0, 0, 0, 0},
         {2, 2, 0, 0, 0, 0, 0}}},
       {dashes, "Statistics for estimated cells", "GM_AU :\t1", "Parameter\t\t\t\tAUSK\t\tAUOK",
        "Total number of blocks\t\t\t2\t\t\t2", "Total number of estimated blocks\t2\t\t\t2",
        "Minimum value\t\t\t\t1\t\t\t1", "Maximum value\t\t\t\t3\t\t\t3", "Mean\t\t\t\t\t2\t\t\t2",
        "Variance\t\t\t\t1\t\t1", "Weighted Mean\t\t\t0\t\t\t0", rule, ""}},
      {"nothing estimated",
       {{{4, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0}, {4, 4, 1, 2.5, 2, 0, 8}, {}, {}, {}}},
       {dashes, "Statistics for estimated cells", "GM_AU :\t2.5", "Parameter\t\t\t\tAUSK\t\tAUOK",
        "Critical error!! Check spar, epar, dom_per and dipdom_per files", "", ""}},
  };
  testing_support::TempDrives drives;
  drives.make_dir("C:\\proj");
  base::ch_dir("C:\\proj");
  forms::TestDriver driver;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KrigLog log;
    log.open("C:\\proj", true);
    log_estimate_statistics(log, "AU", c.stats);
    log.save_and_close("C:\\proj");
    Lines paragraphs;
    for (const auto& p : office::Document::read("C:\\proj\\log_krig.doc").paragraphs()) {
      std::string text;
      for (const auto& run : p.runs) text += run.text;
      paragraphs.push_back(text);
    }
    EXPECT_EQ(paragraphs, c.lines);
  }
}

// The mended unit of failure: a dip domain whose sill cannot be read fails without touching _tkrig,
// and the next dip domain uses its own numbers, not those of the one before.
TEST_F(DipDomain, MissingExtractFailsOnlyItsDipDomain) {
  insert("Spar", spar_row("C", 3, 1));
  insert("Spar", spar_row("C", 3, 2));
  tvpar.reset();
  EXPECT_FALSE(krig(3, 1));
  EXPECT_EQ(failure, "sill of the variogram model 31 of vparC_AU_all1: no _tvpar.csv was written");
  EXPECT_TRUE(sent_like("addmod").empty());
  EXPECT_TRUE(sent_like("copy  &IN=_tout").empty());

  failure.clear();
  tvpar = "0.1,0.5,0.4\r\n";  // sill 1, block variance .6 again; F read afresh
  ffunc = "0.5\r\n";          // block variance 1 - .5 = .5
  ASSERT_TRUE(krig(3, 2));
  EXPECT_EQ(failure, "");
  EXPECT_EQ(sent_like("extra  &IN=_tmpmm").back(),
            "extra  &IN=_tmpmm &OUT=_tmpm @ECHO=0 'AU_SILL=1' 'AU_FF=.5' 'AU_BV=.5'      '' 'GO'");
  EXPECT_EQ(sent_like("copy  &IN=_tout &OUT=_tkrig").size(), 1u);
}

// The mended divisions: a block variance of 0 or below and an average grade of 0 leave the fields
// that would divide by them absent, with a critical line; the next dip domain is estimated as usual.
TEST_F(DipDomain, ZeroBlockVarianceOrAverageGradeLeavesItsFieldsAbsent) {
  insert("Spar", spar_row("C", 3, 1));
  tvpar = "0.25,0.5,0.25\r\n";  // sill 1 exactly
  ffunc = "1\r\n";              // sill 1 - F 1: block variance 0
  tvpar2 = "0,0\r\n";
  ASSERT_TRUE(krig());
  EXPECT_EQ(
      sent_like("extra  &IN=_tmod2 &OUT=_tmpm1").front(),
      "extra  &IN=_tmod2 &OUT=_tmpm1 @ECHO=0 'IF (SK<0.01)' 'SK=0.01' 'END' 'IF (OK<0.01)' 'OK=0.01' 'END' "
      "'VOK1SK=absent()' 'VOK1OK=absent()' 'LVARSK=absent()' 'LVAROK=absent()' 'LCSK=absent()' "
      "'LCOK=absent()' 'LOWCSK=absent()' 'LOWCOK=absent()' 'KEFSK=absent()' 'KEFOK=absent()' '' 'GO'");
  EXPECT_EQ(sent_like("extra  &IN=_tmpm1 &OUT=_tmod3").front(),
            "extra  &IN=_tmpm1 &OUT=_tmod3 @ECHO=0 'RSOK=absent()' '' 'GO'");
  EXPECT_TRUE(
      logged("*****Critical error! - block variance 0 of dip domain 1 of domain 3, AU is not above 0: "
             "efficiencies and slope of regression are left absent"));
  EXPECT_TRUE(
      logged("*****Critical error! - average grade 0 of dip domain 1 of domain 3, AU: relative variances "
             "and lower confidence limits are left absent"));

  driver.transcript.clear();
  ffunc = "0.4\r\n";
  tvpar2 = "2,1.5\r\n";
  ASSERT_TRUE(krig());
  EXPECT_EQ(sent_like("extra  &IN=_tmod2 &OUT=_tmpm1").front(), kUpdate[1]);
}

// The mended empty field: named, and nothing sent for the dip domain.
TEST_F(DipDomain, EmptySparFieldFailsTheDipDomainNamingTheField) {
  auto row = spar_row("C", 3, 1);
  row[17] = Value();  // SVOLFAC2
  insert("Spar", row);
  EXPECT_FALSE(krig());
  EXPECT_EQ(failure,
            "field SVOLFAC2 of the Spar row of reef C, domain 3, dip domain 1, AU is empty or not a number");
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(logged("Second search volume factor is: \t\t\t\t\t"));
}

}  // namespace
