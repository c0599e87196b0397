// The drill-spacing study: the commands of one reef and domain (golden transcript with the dummy
// grid), the opt_drill.csv row and its header written once, the log's own labels, the 2D model
// estimated on what the run itself makes, and the divisions by zero that are told.
#include <gtest/gtest.h>

#include "information_effect_fixture.h"
#include "postprocessing/information_effect_run.h"

namespace {

using namespace ie_testing;

class DrillSpacingStudy : public InformationEffectTest {
 protected:
  DrillSpacingStudy() {
    shell::register_step_routine(kDrillSpacingStudy, [] { information_effect_by_drill_spacing(); });
  }
  void run() {
    driver.expect_message("Complete");
    shell::call_step(kDrillSpacingStudy);
  }
};

const char* kHeader =
    "date,domain,reef,nugget,sill,fbvs,fbvl,bvs,bvl,infoeff,dispar,avgrade,vgram var,parameter,krigtype,"
    "datagridx,datagridy,datagridz,smux,smuy,smuz,parentcellx,parentcelly,parentcellz,lowc,krigeff,avks,avok,"
    "avlg,RSOK,xdisc,ydisc,zdisc\r\n";

// The worked case, SK mean .1, OK .2, LG -.05, BVS .6, BVL .3, AVGRADE 2:
//   RSOK = (BVS - OK + |LG|) / (BVS - OK + 2 |LG|) = (.6 - .2 + .05) / (.6 - .2 + .1) = .45 / .5 = .9
//   m = 2, m^2 = 4, r = .1 / 4 = .025, s^2 = ln 1.025 = .0246926, s = .1571388,
//   lower = exp(-.0123463 - 1.28 x .1571388) = exp(-.2134840) = .8077651, lowc = 19.223493 (to 6 places);
//   krigeff = 100 (.3 - .1) / .3 with .3 in single precision (.300000012): 66.666668.
const char* kRow =
    "03-14-2026, 1 ,A1, .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 "
    ",AU,SK,10,10,1,30,30,1,10,20,3,19.223493,"
    "66.666668, .1 , .2 ,-.05 , .9 ,5,5,1\r\n";

TEST_F(DrillSpacingStudy, DummyGridGoldenTranscriptRowAndLog) {
  run();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Lines expected = {
      "output  &IN=A1info_per *F1=DOM *F2=REFNUM *F3=USEREEF @CSV=1 @NODD=1 @ECHO=0 {DOM=1} '_tinfo.csv'",
      "wait 40", "copy  &IN=A1info_per &OUT=_tinfo_per {DOM=1}",
      "stats  &IN=_tinfo_per &OUT=_TMPSTATS *F1=XP *F2=YP '' '' ''",
      "output  &IN=_tmpstats *F1=MINIMUM *F2=MAXIMUM @CSV=1 @NODD=1 @ECHO=0 '_tmpstats.csv'",
      "unload-all-data", "wait 40",
      // One level as high as the model: 1 x 300.
      "protom  &OUT=sproinfos @ROTMOD=0 'N' 'Y' '990' '1990' '800' '30' '30' '300' '20' '20' '1'", "wait 40",
      "protom  &OUT=sproinfo @ROTMOD=0 'N' 'Y' '990' '1990' '800' '30' '30' '1' '20' '20' '300'", "wait 40",
      "copy  &IN=reef_tr &OUT=_TMPTR {WFVALUE= 1}", "unload-all-data", "wait 40",
      "trifil  &PROTO=sproinfos &MODEL=infostm &WIRETR=_tmptr &WIREPT=reef_pt &PERIMIN=_tinfo_per "
      "@MODLTYPE=1 "
      "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=5 @ZSUBCELL=5 @PVALUE=1 @RESOL=0",
      "unload-all-data", "regmod  &IN1=sproinfo &IN2=infostm &OUT=_tmp1 *F1=ZONE @PRINT=0",
      "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'PROP=FILLVOL/(FILLVOL+VOIDVOL)' '' 'GO'",
      "copy  &IN=_tmp2 &OUT=info_pgrm {PROP>0.3}", "wait 40",
      "protom  &OUT=sprodum @ROTMOD=0 'N' 'N' '1000' '2000' '800' '10' '10' '1500' '1500' '1500' '1'",
      "wait 40",
      "trifil  &PROTO=sprodum &MODEL=_tmpmstm &WIRETR=_tmptr &WIREPT=reef_pt &PERIMIN=_tinfo_per @MODLTYPE=1 "
      "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @PVALUE=1 @RESOL=0",
      "modtra  &MODEL=_tmpmstm &OUT=_tmpdata *F1=ZONE @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0",
      "compdh  &IN=_tmpdata &OUT=DUMDATA *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1 @MAXGAP=0 @START=0 @MODE=0 "
      "@PRINT=0 @ECHO=0",
      "extra  &IN=dumdata &OUT=_tmp @ECHO=0 'AU=1' '' '' '' '' 'GO'", "wait 40",
      "selexy  &IN=_tmp &PERIM=_tinfo_per &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PERIM=1 @PRINT=0", "wait 40",
      "unload-all-data", "unload-all-data", "unload-all-data",
      "extra  &IN=spar &OUT=_tmpspar @ECHO=0 'SREFNUM=12' 'SMETHOD=' '2' 'SDIST1=' '100' 'SDIST2=' '60' "
      "'SDIST3=' '5' 'SANGLE1=' '0' 'SANGLE2=' '0' 'SANGLE3=' '0' 'SAXIS1=' '3' 'SAXIS2=' '1' 'SAXIS3=' '3' "
      "'MINNUM1=' '4' 'MAXNUM1=' '20' 'MINNUM2=' '4' 'MAXNUM2=' '20' 'MINNUM3=' '2' 'MAXNUM3=' '20' '' 'GO'",
      "extra  &IN=_tmpspar &OUT=spar @ECHO=0 'SVOLFAC2=2' 'SVOLFAC3=' '3' 'MAXKEY=' '4' '' 'GO'",
      "unload-all-data", "copy  &IN=epar &OUT=eparinfo", "wait 40",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'SREFNUM' '12'",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'VALUE_IN' 'AU'", "unload-all-data", "wait 40",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'VREFNUM' '12'", "unload-all-data",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'LOCALMNP' '2'",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'LOCALM_F' ''", "unload-all-data", "del  &IN=_tmod",
      "unload-all-data", "wait 40",
      "estima  &PROTO=info_pgrm &IN=_tmpest &SRCPARM=spar &ESTPARM=eparinfo &MODEL=_tmod "
      "&VMODPARM=vparA1_AU_ALL1 *X=X *Y=Y *Z=Z @DISCMETH=1 @XPOINTS=5 @YPOINTS=5 @ZPOINTS=1 @PARENT=1 "
      "@MINDISC=1 "
      "@COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 "
      "@UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0",
      "stats  &IN=_tmod &OUT=_tstats *F1=KVARSK *F2=KVAROK *F3=LG", "unload-all-data",
      "output  &IN=_tstats *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 "
      "@NODD=1 @ECHO=0 '_tstats.csv'",
      "unload-all-data", "wait 40",
      "ffunc  &VMODPARM=vparA1_AU_ALL1 &OUT=ffunc_A1d1_ALL1 @VMODNUM=12 @LOG=0 @IPOINTS=5 @JPOINTS=5 "
      "@KPOINTS=1 "
      "'30' '30' '1' '10' '20' '3' '!'",
      "unload-all-data", "output  &IN=ffunc_A1d1_ALL1 *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'",
      "unload-all-data", "unload-all-data", "wait 40",
      "output  &IN=vparA1_AU_ALL1 *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=12} "
      "'_tvpar.csv'",
      "unload-all-data", "wait 40",
      "output  &IN=vA1d12_AU_ALL1 *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'", "wait 40"};
  EXPECT_EQ(domain_transcript(), expected);
  EXPECT_EQ(read("opt_drill.csv"), std::string(kHeader) + kRow);
  EXPECT_FALSE(exists("ie_A1d1_ALL1.txt"));
  EXPECT_EQ(read("ie_data.txt"), "A1, 1 , .1 \r\n");
  const std::string log_text = read("log_opt_drill.txt");
  for (const char* line :
       {"Date : 03/14/26  Time :09:30:00\r\n", "# Second search volume is : 2 \r\n",
        "# Third search volume is : 3 \r\n", "# Samples must be from at least  4  boreholes\r\n",
        "Dispersion var (BVs-BVl-infoEff) :  .2 \r\n"})
    EXPECT_NE(log_text.find(line), std::string::npos) << line;
  EXPECT_EQ(log_text.find("end of current run"), std::string::npos);
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());

  // A second run appends its row under the first, without a second header.
  driver.transcript.clear();
  run();
  EXPECT_EQ(read("opt_drill.csv"), std::string(kHeader) + kRow + kRow);
}

TEST_F(DrillSpacingStudy, TwoDimensionalModelIsEstimatedOnWhatTheRunMakes) {
  // The 2D model comes from the perimeter; the estimate reads info_pgrm, made from it here. The
  // current holes leave the data-grid columns empty.
  auto& post = forms::instance<frm_post>();
  post.Check4.set_value(forms::vbChecked);
  post.Option1.set_value(true);
  g_rotated = kTrue;  // the study reads no rotated files
  run();
  const Lines sent = domain_transcript();
  const Lines model = {
      "perfil  &PROTO=sproinfo &MODEL=_tinfostm &PERIMIN=_tinfo_per @MODE=0 @DPLUS=10 @DMINUS=10 @PLANE='XY' "
      "@ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0 @OVCHECK=1",
      "sortx  &IN=_tinfostm &OUT=infostm *KEY1=IJK @BINS=5 @ORDER=1",
      "copy  &IN=infostm &OUT=info_pgrm",
      "wait 40",
      "copy  &IN=compALL1 &OUT=_TMP {REEF='A1'}",
      "wait 40"};
  const auto at = std::search(sent.begin(), sent.end(), model.begin(), model.end());
  EXPECT_NE(at, sent.end());
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "copy  &IN=_tmp2 &OUT=info_pgrm {PROP>0.3}"), sent.end());
  const std::string rows = read("opt_drill.csv");
  EXPECT_NE(rows.find(",AU,SK,,,,30,30,1,"), std::string::npos) << rows;
}

TEST_F(DrillSpacingStudy, DivisionsByZeroAreToldAndNoRowWritten) {
  struct Case {
    const char* title;
    std::string tstats, grades, tffunc;
    const char* context;
  };
  // BVS .6: an OK mean of .6 and an LG mean of 0 make the slope's denominator 0; an AVGRADE of 0 the
  // lognormal's m^2; FBVL 1 (sill 1) a BVL of 0.
  const Case cases[] = {
      {"slope of regression", "4,4,0,0,.1,0\r\n4,4,0,0,.6,0\r\n4,4,0,0,0,0\r\n", "2,1.5\r\n", ".4\r\n.7\r\n",
       "Reef A1 domain 1: the slope of regression divides by BVS - OK mean + 2 |LG mean| = 0"},
      {"average grade", tstats, "0,1.5\r\n", ".4\r\n.7\r\n",
       "Reef A1 domain 1: the lower deviation or the kriging efficiency divides by an average grade or a BVL "
       "of 0"},
      {"parent block variance", tstats, "2,1.5\r\n", ".4\r\n1\r\n",
       "Reef A1 domain 1: the lower deviation or the kriging efficiency divides by an average grade or a BVL "
       "of 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(base::resolve("C:\\proj\\opt_drill.csv"));
    tstats = c.tstats;
    grades = c.grades;
    tffunc = c.tffunc;
    driver.expect_message(std::string("The drill-spacing study stopped: Division by zero.\r") + c.context);
    shell::call_step(kDrillSpacingStudy);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].context, c.context);
    EXPECT_EQ(read("opt_drill.csv"), kHeader);
    EXPECT_NE(read("log_opt_drill.txt").find("end of current run"), std::string::npos);
    EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
    log->clear();
  }
}

}  // namespace
