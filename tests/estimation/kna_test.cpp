// The neighbourhood-analysis form and its run against the recorder: the golden transcript of one pass
// with its result labels worked by hand, the rotated prefix per domain type, the data grid's rounding
// and plane, the load's row choice, and the mended faults (boxes checked first, failures told, the
// project's epar kept).
#include "estimation/kna.h"

#include <gtest/gtest.h>

#include "blockmodels/frm_prop.h"
#include "estimation/m_kna_p009.h"
#include "krig_fixture.h"
#include "shared/Frm_lm_ft.h"
#include "shared/project_database_file.h"

namespace {

using krig_testing::Lines;

const std::string kStatsFields =
    " *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '";

class Kna : public krig_testing::KrigProject {
 protected:
  Kna() {
    drives_write("C:\\program files\\oxv\\epar.dm", "installation epar");
    project_file("epar.dm", "the project's own epar");
    // Reef C, domain 3, dip domain 1, AU: SREFNUM 31.
    insert("Spar", {"C", 3, 1, "AU", 31, 2, 100, 50, 10, 0, 0, 0, 3, 1, 3, 5, 20, 2, 4, 20, 3, 2, 20, 4});
    auto& prop = forms::instance<FRM_PROP>();
    prop.Data1.set_database_name(project_database_file());
    prop.Data1.set_record_source("Spar");
    // Start model: origin 1000, 2000, 0; 140 x 100 x 1 cells of 10 x 10 x 2 m (1400 x 1000 x 2 m).
    const char* start[] = {"1000", "2000", "0", "10", "10", "2", "140", "100", "1"};
    for (int k = 1; k <= 9; ++k) prop.Text1[k].set_text(start[k - 1]);
    // Grade cells 30 x 25 x 2 unrotated, 12 x 12 x 1 rotated.
    for (int k = 0; k < 3; ++k) {
      prop.Text1[44 + k].set_text(k == 0 ? "30" : k == 1 ? "25" : "2");
      prop.Text1[54 + k].set_text(k < 2 ? "12" : "1");
    }
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.on_modal("kna", [this](forms::Form& form) {
      ++shown_again;
      form.hide();
    });
    script_extracts();
  }

  // The form as the loop leaves it for reef C, domain 3, dip domain 1.
  kna& open_form(int kna_domain = 31) {
    forms::instance<FRM_PROP>().Data1.refresh();  // the rows a test added
    g_current_reef = "C";
    g_kna_domain = static_cast<std::int16_t>(kna_domain);
    auto& f = forms::instance<kna>();
    f.Label47.set_caption("C");
    f.Label49.set_caption(" 3");
    f.Label51.set_caption(" 1");
    f.show();
    return f;
  }

  void script_extracts() {
    recorder.on_command("'tffunc.csv'", [this](const std::string&) { project_file("tffunc.csv", ffunc); });
    recorder.on_command("'tvpar.csv'",
                        [this](const std::string&) { project_file("tvpar.csv", "0.1,0.4,0.5\r\n"); });
    recorder.on_command("'tvpar2.csv'",
                        [this](const std::string&) { project_file("tvpar2.csv", mean_grade); });
    recorder.on_command("'tstats2.csv'", [this](const std::string&) { project_file("tstats2.csv", stats2); });
    recorder.on_command("'tstats3.csv'", [this](const std::string&) { project_file("tstats3.csv", stats3); });
    recorder.on_command("'tsvol1.csv'",
                        [this](const std::string&) { project_file("tsvol1.csv", "9,6\r\n"); });
    recorder.on_command("'tsvol2.csv'",
                        [this](const std::string&) { project_file("tsvol2.csv", "4,3\r\n"); });
    recorder.on_command("'tsvol3.csv'",
                        [this](const std::string&) { project_file("tsvol3.csv", "1,1\r\n"); });
    recorder.on_command("'tw.csv'", [this](const std::string&) { project_file("tw.csv", weights); });
    recorder.on_command("estima ",
                        [this](const std::string&) { epar_during_run = read_file("C:\\proj\\epar.dm"); });
  }

  static std::vector<std::string> captions(std::initializer_list<const forms::Label*> labels) {
    std::vector<std::string> texts;
    for (const auto* l : labels) texts.push_back(l->caption());
    return texts;
  }

  // F 0.3 and a sill of 0.1 + 0.4 + 0.5 = 1: the block variance is 1 - 0.3 = 0.7 (".7" in commands).
  std::string ffunc = "0.3\r\n";
  // AVGRADE 2: the squared mean is 4.
  std::string mean_grade = "2,1.5\r\n";
  // One line per field: AUEO, AUES, AULO, AULS, AURS, OAU, SAU, AUOK, AUSK.
  std::string stats2 =
      "10,10,45.125,88.875,70.345,1\r\n"
      "10,10,40,80,60.5,1\r\n"
      "10,10,20.004,35.006,27.5,1\r\n"
      "10,10,21,36,28,1\r\n"
      "10,10,0.805,0.995,0.9125,1\r\n"
      "10,10,0.1,0.2,0.123456,1\r\n"
      "10,10,0.1,0.3,0.2,1\r\n"
      "10,10,1.2345,5,2.5,1\r\n"
      "10,10,1,4,2,1\r\n";
  std::string stats3 = "10,10,4,20,12.345,1\r\n10,10,1.5,30.125,10.555,1\r\n";
  // The weights, then the negative ones among them.
  std::string weights = "40,40,5,60,20,10\r\n5,4,-0.05,-0.01,-0.025,0.0001\r\n";
  int shown_again = 0;
  std::string epar_during_run;
};

// The pass of reef C, domain 3, dip domain 1, AU, ALL1, domain type 1, not rotated.
Lines golden_pass() {
  const std::string setval = "setval  &IN=epar &OUT=epar @MULTIFLD=0 ";
  return {
      "unload-all-data",
      // 1400 m at 30 m: 46.6666666666667 blocks, as computed; 1000 / 25 = 40; 2 / 2 = 1.
      "protom  &OUT=sprogra @ROTMOD=0 'N' 'Y' '1000' '2000' '0' '30' '25' '2' '46.6666666666667' '40' '1'",
      "regmod  &IN1=sprogra &IN2=Cstm &OUT=tkrig *F1=ZONE @PRINT=0", "del  &IN=tmpest",
      "copy  &IN=Cdom_per &OUT=tmpdompers {DOM=103}", "copy  &IN=Cdom_per &OUT=tmpdomper {DOM=3}",
      "selexy  &IN=compALL1 &PERIM=tmpdompers &OUT=tmpest *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='C'}",
      "selexy  &IN=tkrig &PERIM=tmpdomper &OUT=tdomm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 ",
      "selexy  &IN=tdomm &PERIM=Cdipdom_per &OUT=tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PERIM=1 @PRINT=0",
      "sortx  &IN=tmpm1 &OUT=tmpm *KEY1=IJK @BINS=5 @ORDER=1", "unload-all-data",
      // The X distance (120) and minimum (6) come from the form, the rest from the row.
      "extra  &IN=spar &OUT=_tspar1 @ECHO=0 'SREFNUM=31' 'SMETHOD=2' 'SDIST1=120' 'SDIST2=50' 'SDIST3=10' "
      "'SANGLE1=0' 'SANGLE2=0' 'SANGLE3=0' 'SAXIS1=3' 'SAXIS2=1' 'SAXIS3=3' 'MINNUM1=6' 'MAXNUM1=20' "
      "'SVOLFAC2=2' 'MINNUM2=4' 'MAXNUM2=20' 'SVOLFAC3=3' 'MINNUM3=2' 'MAXNUM3=20' 'MAXKEY=4' '' 'GO'",
      "copy  &IN=_tspar1 &OUT=spar", setval + "'SREFNUM' '31'", setval + "'VREFNUM' '31'",
      setval + "'VALUE_IN' 'AU'", setval + "'LOCALMNP' '2'", setval + "'LOCALM_F' ''", "del  &IN=tmod",
      "estima  &PROTO=tmpm &IN=tmpest &SRCPARM=spar &ESTPARM=epar &MODEL=tmod &VMODPARM=vparC_AU_ALL1 "
      "&SAMPOUT=Cd3sampout_ALL1 *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=5 @YPOINTS=5 @ZPOINTS=3 "
      "@PARENT=1 @MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 "
      "@UCSAMODE=2 "
      "@UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0",
      "ffunc  &VMODPARM=vparC_AU_ALL1 &OUT=tffunc @VMODNUM=31 @LOG=0 @IPOINTS=5 @JPOINTS=5 @KPOINTS=3 '30' "
      "'25' "
      "'2' '!'",
      "output  &IN=tffunc *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 'tffunc.csv'", "wait 40",
      "output  &IN=vparC_AU_ALL1 *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=31} "
      "'tvpar.csv'",
      "wait 40", "unload-all-data",
      "output  &IN=vCd31_AU_ALL1 *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 'tvpar2.csv'", "wait 40",
      // BV = .7, M2 = 4.
      "extra  &IN=tmod &OUT=tmpm1 @ECHO=0 'IF (SK<0.01)' 'SK=0.01' 'END' 'IF (OK<0.01)' 'OK=0.01' 'END' "
      "'VOK1SK=KVARSK/4' 'VOK1OK=KVAROK/4' 'LVARSK=LOGE(VOK1SK+1)' 'LVAROK=LOGE(VOK1OK+1)' "
      "'LCSK=EXP(LOGE(SK)-(LVARSK/2)-(1.28*SQRT(LVARSK)))' "
      "'LCOK=EXP(LOGE(OK)-(LVAROK/2)-(1.28*SQRT(LVAROK)))' "
      "'LOWCSK=(1-(LCSK/SK))*100' 'LOWCOK=(1-(LCOK/OK))*100' 'KEFSK=100*(.7-KVARSK)/.7' "
      "'KEFOK=100*(.7-KVAROK)/.7' '' 'GO'",
      "extra  &IN=tmpm1 &OUT=tmod @ECHO=0 'RSOK=(.7-KVAROK+ABS(LG))/(.7-KVAROK+2*(ABS(LG)))' '' 'GO'",
      "extra  &IN=tmod &OUT=tmpm @ECHO=0 'AUI=I' 'AUOK=OK' 'AUSK=SK' 'OAU=KVAROK' 'SAU=KVARSK' 'AULG=LG' "
      "'AUES=KEFSK' 'AUEO=KEFOK' 'AULS=LOWCSK' 'AULO=LOWCOK' 'AURS=RSOK' "
      "'ERASE (I,OK,SK,KVARSK,KVAROK,LG,RSOK,VOK1SK,VOK1OK,LVARSK,LVAROK)' "
      "'ERASE (LCSK,LCOK,LOWCSK,LOWCOK,KEFSK,KEFOK)' '' 'GO'",
      "extra  &IN=tmpm &OUT=tmpm1 @ECHO=0 'GEOZONE=3' '' 'GO'",
      "stats  &IN=tmpm1 &OUT=tstats2 *F1=AUEO *F2=AUES *F3=AULO *F4=AULS *F5=AURS *F6=OAU *F7=SAU *F8=AUOK "
      "*F9=AUSK",
      "unload-all-data", "output  &IN=tstats2" + kStatsFields + "tstats2.csv'", "wait 100", "unload-all-data",
      "stats  &IN=tmpm1 &OUT=tstats3 *F1=NUMSAMP *F2=MINDIS", "unload-all-data",
      "output  &IN=tstats3" + kStatsFields + "tstats3.csv'", "wait 100", "unload-all-data",
      "stats  &IN=tmpm1 &OUT=tsvol1 *F1=SVOL {SVOL=1}", "stats  &IN=tmpm1 &OUT=tsvol2 *F1=SVOL {SVOL=2}",
      "stats  &IN=tmpm1 &OUT=tsvol3 *F1=SVOL {SVOL=3}",
      "output  &IN=tsvol1 *F1=NRECORDS *F2=NSAMPLES @CSV=1 @NODD=1 @ECHO=0 'tsvol1.csv'",
      "output  &IN=tsvol2 *F1=NRECORDS *F2=NSAMPLES @CSV=1 @NODD=1 @ECHO=0 'tsvol2.csv'",
      "output  &IN=tsvol3 *F1=NRECORDS *F2=NSAMPLES @CSV=1 @NODD=1 @ECHO=0 'tsvol3.csv'", "wait 40",
      "copy  &IN=Cd3sampout_ALL1 &OUT=tmpw {FIELD='OK'}",
      "stats  &IN=tmpw &OUT=tw *F1=ACTDIST *F2=WEIGHT {WEIGHT<0}",
      "output  &IN=tw" + kStatsFields + "tw.csv'", "wait 40", "unload-all-data"};
}

TEST_F(Kna, OnePassSendsTheGoldenCommandsAndFillsTheResultLabels) {
  auto& f = open_form();
  f.Text33.set_text("120");
  f.Text49.set_text("6");
  driver.click(f.Command8);

  EXPECT_EQ(driver.transcript, golden_pass());
  // The form stays on the screen while the run works; it is not shown modally again.
  EXPECT_EQ(shown_again, 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(g_op_code, 5);
  // The run works with the installation's epar and leaves the project's as it was.
  EXPECT_EQ(epar_during_run, "installation epar");
  EXPECT_EQ(read_file("C:\\proj\\epar.dm"), "the project's own epar");

  // Halves go to the even neighbour: 45.125 -> 45.12, 88.875 -> 88.88, 70.345 -> 70.34.
  EXPECT_EQ(captions({&f.Label113, &f.Label114, &f.Label115}), (Lines{"45.12", "88.88", "70.34"}));
  // 20.004 -> 20, 35.006 -> 35.01, 27.5.
  EXPECT_EQ(captions({&f.Label116, &f.Label117, &f.Label118}), (Lines{"20", "35.01", "27.5"}));
  // Slope: 0.805 -> 0.8, 0.995 -> 1, 0.9125 -> 0.91.
  EXPECT_EQ(captions({&f.Label119, &f.Label120, &f.Label121}), (Lines{"0.8", "1", "0.91"}));
  // Estimates to 3 places: 1.2345 -> 1.234; the mean OK variance to 4: 0.123456 -> 0.1235.
  EXPECT_EQ(captions({&f.Label128, &f.Label129, &f.Label130, &f.Label134}),
            (Lines{"1.234", "5", "2.5", "0.1235"}));
  // Samples 4, 20, 12.345 -> 12.34; distances 1.5, 30.125 -> 30.12, 10.555 -> 10.56.
  EXPECT_EQ(captions({&f.Label106, &f.Label107, &f.Label108, &f.Label109, &f.Label110, &f.Label111}),
            (Lines{"4", "20", "12.34", "1.5", "30.12", "10.56"}));
  // Volumes against the 9 cells of volume 1: 6/9 = .67 -> 67, 3/9 = .33 -> 33, 1/9 = .11 -> 11.
  EXPECT_EQ(captions({&f.Label122, &f.Label123, &f.Label105}), (Lines{"67", "33", "11"}));
  // Negative weights: 4 of 5 -> 80 %, their minimum, maximum and mean unrounded.
  EXPECT_EQ(captions({&f.Label112, &f.Label131, &f.Label132, &f.Label133}),
            (Lines{"80", "-0.05", "-0.01", "-0.025"}));
}

// Statistics over no values are the package's absent value (-1E+30): no negative weight at all, no
// sample within reach. The labels say so rather than show the number.
TEST_F(Kna, StatisticsOverNoValuesShowNoneRatherThanTheAbsentValue) {
  weights = "40,40,5,60,20,10\r\n5,0,-1E+30,-1E+30,-1E+30,-1E+30\r\n";
  stats3 = "10,10,4,20,12.345,1\r\n10,0,-1E+30,-1E+30,-1E+30,-1E+30\r\n";
  auto& f = open_form();
  driver.click(f.Command8);
  EXPECT_EQ(captions({&f.Label112, &f.Label131, &f.Label132, &f.Label133}),
            (Lines{"0", "none", "none", "none"}));
  EXPECT_EQ(captions({&f.Label109, &f.Label110, &f.Label111}), (Lines{"n/a", "n/a", "n/a"}));
}

// Codes 1 to 4, which no control stores, repeat the pass as many times as the X "Number of
// increments" of the block-size analysis (2 here), every pass sending the same commands; code 1 takes
// the analysis's start sizes (30, 25, 2) as the block size, codes 2 to 4 the selected one. Both cases
// below thus send the golden pass twice after the one "unload-all-data" of the start.
TEST_F(Kna, RepeatModeSendsThePassOnceForEachIncrement) {
  struct Case {
    std::int16_t code;
    Lines start, selected;  // X, Y, Z
  };
  const Case cases[] = {{1, {"30", "25", "2"}, {"1", "1", "1"}}, {3, {"20", "20", "1"}, {"30", "25", "2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto& f = open_form();
    f.Text33.set_text("120");
    f.Text49.set_text("6");
    f.Text6.set_text("2");
    forms::TextBox* start[] = {&f.Text4, &f.Text7, &f.Text10};
    forms::TextBox* selected[] = {&f.Text13, &f.Text14, &f.Text15};
    for (std::size_t i = 0; i < 3; ++i) {
      start[i]->set_text(c.start[i]);
      selected[i]->set_text(c.selected[i]);
    }
    driver.transcript.clear();
    shown_again = 0;
    g_op_code = c.code;
    m_kna_p009();

    const Lines pass = golden_pass();
    Lines expected{pass.front()};
    for (int repeat = 0; repeat < 2; ++repeat) expected.insert(expected.end(), pass.begin() + 1, pass.end());
    EXPECT_EQ(driver.transcript, expected);
    EXPECT_EQ(shown_again, 0);  // the form stays on the screen while the passes run
    EXPECT_EQ(read_file("C:\\proj\\epar.dm"), "the project's own epar");
    // The labels are those of the last pass: 45.125 -> 45.12 as in one pass.
    EXPECT_EQ(f.Label113.caption(), "45.12");
  }
}

TEST_F(Kna, RepeatModeRefusesIncrementsThatAreNoWholeNumber) {
  auto& f = open_form();
  f.Text6.set_text("two");
  g_op_code = 2;
  driver.expect_message(
      "The box \"Number of increments X (Analysis 2: Block Size)\" of the Kriging Neighbourhood Analysis "
      "form must hold a whole number from 1 to 100 (it holds \"two\"). The analysis did not run.",
      dialogs::vbOK);
  m_kna_p009();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_EQ(shown_again, 0);
}

TEST_F(Kna, SimpleKrigingShowsItsOwnColumnsButTheOrdinarySlope) {
  auto& f = open_form();
  f.Option6.set_value(true);
  driver.click(f.Command8);
  EXPECT_EQ(captions({&f.Label113, &f.Label114, &f.Label115}), (Lines{"40", "80", "60.5"}));
  EXPECT_EQ(captions({&f.Label116, &f.Label117, &f.Label118}), (Lines{"21", "36", "28"}));
  EXPECT_EQ(captions({&f.Label119, &f.Label120, &f.Label121}), (Lines{"0.8", "1", "0.91"}));
  EXPECT_EQ(captions({&f.Label128, &f.Label129, &f.Label130, &f.Label134}), (Lines{"1", "4", "2", "0.2"}));
}

TEST_F(Kna, UnreadableStatisticsLinesCountAsZero) {
  stats2 = "10,10,45.125,88.875,70.345,1\r\nnot,a,line\r\n";
  auto& f = open_form();
  f.Option6.set_value(true);
  driver.click(f.Command8);
  EXPECT_EQ(captions({&f.Label113, &f.Label114, &f.Label115}), (Lines{"0", "0", "0"}));
  EXPECT_EQ(captions({&f.Label119, &f.Label120, &f.Label121}), (Lines{"0", "0", "0"}));
}

// With the rotated flag the prefix goes to the prototype, the start model and, for domain types 1
// and 2, to the samples' files; never to the cells' selections. The dip-domain perimeter of domain type
// 1 is the rotated one, which the rotation turns beside the domain perimeters: the cells it selects are
// rotated.
TEST_F(Kna, RotatedPrefixByDomainType) {
  struct Case {
    std::int16_t domain_type;
    Lines samples_and_cells;
    const char* dip_domains;
  };
  const Case cases[] = {
      {1,
       {"copy  &IN=rt_Cdom_per &OUT=tmpdompers {DOM=103}", "copy  &IN=rt_Cdom_per &OUT=tmpdomper {DOM=3}",
        "selexy  &IN=rt_compALL1 &PERIM=tmpdompers &OUT=tmpest *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='C'}",
        "selexy  &IN=tkrig &PERIM=tmpdomper &OUT=tdomm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 "},
       "rt_Cdipdom_per"},
      {2,
       {"copy  &IN=rt_Cdom_tr &OUT=tmp_tr {COLOUR=33}", "copy  &IN=rt_Cdom_pt &OUT=tmp_pt",
        "seltri  &IN=rt_compALL1 &OUT=tmpest &WIRETR=tmp_tr &WIREPT=tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 "
        "@TOLERANC=0.001 {REEF='C'}",
        "copy  &IN=Cdom_tr &OUT=tmp_tr {COLOUR=3}", "copy  &IN=Cdom_pt &OUT=tmp_pt",
        "seltri  &IN=tkrig &OUT=tdomm &WIRETR=tmp_tr &WIREPT=tmp_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
        "@TOLERANC=0.001"},
       "Cdipdom_per"},
      {3,
       {"selper  &IN=compALL1 &PERIMIN=Cdom_per &OUT=tmpest *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
        "@DMINUS=0 @PRINT=0 {REEF='C',COLOUR=33}",
        "selper  &IN=tkrig &PERIMIN=Cdom_per &OUT=tdomm *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
        "@DMINUS=0 @PRINT=0 {COLOUR=3}"},
       "Cdipdom_per"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.domain_type);
    driver.transcript.clear();
    g_domain_type = c.domain_type;
    g_rotated = -1;
    auto& f = open_form();
    driver.click(f.Command8);
    ASSERT_GT(driver.transcript.size(), 5u + c.samples_and_cells.size());
    // The rotated grade cells (12 x 12 x 1) are the block size: 1400 / 12 = 116.666666666667.
    EXPECT_EQ(driver.transcript[1],
              "protom  &OUT=rt_sprogra @ROTMOD=0 'N' 'Y' '1000' '2000' '0' '12' '12' '1' '116.666666666667' "
              "'83.3333333333333' '2'");
    EXPECT_EQ(driver.transcript[2], "regmod  &IN1=rt_sprogra &IN2=rt_Cstm &OUT=tkrig *F1=ZONE @PRINT=0");
    const Lines selection(driver.transcript.begin() + 4,
                          driver.transcript.begin() + 4 + static_cast<long>(c.samples_and_cells.size()));
    EXPECT_EQ(selection, c.samples_and_cells);
    EXPECT_EQ(driver.transcript[4 + c.samples_and_cells.size()],
              "selexy  &IN=tdomm &PERIM=" + std::string(c.dip_domains) +
                  " &OUT=tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PERIM=1 @PRINT=0");
    f.unload();
  }
}

TEST_F(Kna, BoxesThatCannotGoIntoACommandAreNamedAndNothingRuns) {
  struct Case {
    const char* box;
    const char* text;
    const char* caption;
    std::string wanted;
  };
  const std::string length = "a number above 0 and at most 10000";
  const std::string samples = "a whole number from 1 to 10000";
  const Case cases[] = {
      {"Text13", "0", "Selected Block Size X", length},
      {"Text14", "abc", "Selected Block Size Y", length},
      {"Text27", "2.5", "Discretisation points Z", "a whole number from 1 to 100"},
      {"Text49", "", "Selected Min number", samples},
      {"Text61", "1e308", "Selected Max Number", samples},
      {"Text31", "5; del", "Selected Distance Z", length},
      // A box the run does not read in this mode is a wrong value all the same.
      {"Text53", "-1", "Increment (Analysis 5: Max number of samples)", "a whole number from 0 to 10000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    auto& f = open_form();
    static_cast<forms::TextBox*>(f.control(c.box))->set_text(c.text);
    driver.expect_message(std::string("The box \"") + c.caption +
                          "\" of the Kriging Neighbourhood Analysis form must hold " + c.wanted +
                          " (it holds \"" + c.text + "\"). The analysis did not run.");
    driver.click(f.Command8);
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_EQ(shown_again, 0);
    f.unload();
  }
}

TEST_F(Kna, NoMatchingRowIsToldAndNothingRuns) {
  auto& f = open_form();
  f.Label51.set_caption(" 2");
  driver.expect_message(
      "No search parameters in Spar for reef C, domain 3, dip domain 2, AU. The analysis did not run.");
  driver.click(f.Command8);
  EXPECT_TRUE(driver.transcript.empty());
}

TEST_F(Kna, AFailedStepIsToldTheFormComesBackAndTheEparIsPutBack) {
  recorder.raise_on("stats  &IN=tmpm1 &OUT=tstats3", "stats: field NUMSAMP not found");
  auto& f = open_form();
  driver.expect_message(
      "The neighbourhood analysis of reef C, domain 3, dip domain 1 stopped: stats: field NUMSAMP not found\n"
      "The result labels that were not reached keep their values.");
  driver.click(f.Command8);
  EXPECT_EQ(shown_again, 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(read_file("C:\\proj\\epar.dm"), "the project's own epar");
  EXPECT_EQ(logged_numbers(), (std::vector<int>{292}));
  // The labels before the failure were filled; those after it stay empty.
  EXPECT_EQ(f.Label113.caption(), "45.12");
  EXPECT_EQ(f.Label106.caption(), "");
}

TEST_F(Kna, ABlockVarianceOfZeroBuildsNoExpressions) {
  ffunc = "1\r\n";  // sill 1 - F 1 = 0
  auto& f = open_form();
  driver.click(f.Command8);
  for (const auto& command : driver.transcript)
    EXPECT_EQ(command.find("KEFOK"), std::string::npos) << command;
  EXPECT_EQ(f.Label113.caption(), "n/a");
  EXPECT_EQ(f.Label134.caption(), "block variance 0 (not above 0)");
  // The samples, volumes and weights are still shown.
  EXPECT_EQ(f.Label122.caption(), "67");
}

TEST_F(Kna, LoadShowsTheLastRowBySrefnum) {
  // Rows by SREFNUM: a later row for 31 wins. Its SAXIS 0 and 4 leave the letters the first row
  // wrote (3, 1 -> "Z", "X"); its 2 makes the third "Y".
  insert("Spar", {"C", 9, 9, "AU", 31, 2, 80, 40, 8, 10, 20, 30, 0, 4, 2, 7, 25, 2, 4, 20, 3, 2, 20, 4});
  insert("Spar", {"C", 3, 1, "AU", 32, 2, 1, 1, 1, 0, 0, 0, 3, 1, 3, 1, 1, 2, 4, 20, 3, 2, 20, 4});
  auto& f = open_form();
  EXPECT_EQ(f.Label53.caption(), "AU");
  EXPECT_EQ(f.Label127.caption(), "AU");
  EXPECT_EQ(captions({&f.Label17, &f.Label18, &f.Label19, &f.Label23, &f.Label24, &f.Label25}),
            (Lines{"80", "40", "8", "10", "20", "30"}));
  EXPECT_EQ(captions({&f.Label29, &f.Label30, &f.Label31}), (Lines{"Z", "X", "Y"}));
  EXPECT_EQ((Lines{f.Text33.text(), f.Text32.text(), f.Text31.text(), f.Text49.text(), f.Text61.text()}),
            (Lines{"80", "40", "8", "7", "25"}));
  EXPECT_EQ((Lines{f.Text13.text(), f.Text14.text(), f.Text15.text()}), (Lines{"30", "25", "2"}));
}

TEST_F(Kna, LoadWithoutAMatchingRowKeepsTheDesignValues) {
  g_rotated = -1;
  auto& f = open_form(99);
  EXPECT_EQ(captions({&f.Label17, &f.Label23, &f.Label29, &f.Label100}), (Lines{"", "", " ", ""}));
  EXPECT_EQ((Lines{f.Text33.text(), f.Text49.text(), f.Text61.text()}), (Lines{"1", "1", "1"}));
  // Rotated: the block size comes from the rotated grade cells.
  EXPECT_EQ((Lines{f.Label102.caption(), f.Text13.text(), f.Text15.text()}), (Lines{"12", "12", "1"}));
}

// Analysis 1 with scripted extracts: the means 12.5, 13.5 and a length of 1.25.
class KnaDataGrid : public Kna {
 protected:
  KnaDataGrid() {
    recorder.on_command("'_tmp.csv'", [this](const std::string&) {
      const std::string mean = means.empty() ? "" : means.front();
      if (!means.empty()) means.erase(means.begin());
      project_file("_tmp.csv", "FIELD,NSAMPLES,MINIMUM,MAXIMUM,MEAN\r\nXDIS,10,4,19," + mean + "\r\n");
    });
  }
  std::vector<std::string> means{"12.5", "13.5", "1.25"};
};

TEST_F(KnaDataGrid, MeasuresTheSpacingRoundedHalfToEven) {
  auto& f = open_form();
  f.Text22.set_text(" 2.5 ");
  driver.click(f.Command1);
  const std::string out =
      "output  &IN=_tstats *F1=FIELD *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN @CSV=1 @NODD=0 @ECHO=0 "
      "'_tmp.csv'";
  const Lines expected{
      "unload-all-data",
      "wait 40",
      "copy  &IN=Cdom_per &OUT=_tmpdomper {DOM=3}",
      "wait 40",
      "selexy  &IN=compALL1 &PERIM=_tmpdomper &OUT=_tdata *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='C'}",
      "wait 40",
      "selexy  &IN=_tdata &PERIM=Cdipdom_per &OUT=_tdata2 *X=X *Y=Y @OUTSIDE=0 @PERIM=1 @PRINT=0 {REEF='C'}",
      "wait 40",
      "sortx  &IN=_tdata2 &OUT=_TMP *KEY1=Z *KEY2=Y *KEY3=X @BINS=5 @ORDER=1",
      "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'IF (abs(Y-PREV(Y))<10 AND abs(Z-PREV(Z))<3)' "
      "'XDIS=ABS(X-PREV(X))' "
      "'END' '' 'GO'",
      "copy  &IN=_tmp1 &OUT=_tmp2 {XDIS>2.5}",
      "copy  &IN=_tmp2 &OUT=_tmp3 {XDIS<20}",
      "stats  &IN=_tmp3 &OUT=_tstats *F1=XDIS ''",
      out,
      "wait 40",
      "sortx  &IN=_tdata2 &OUT=_TMP *KEY1=Z *KEY2=X *KEY3=Y @BINS=5 @ORDER=1",
      "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'IF (abs(X-PREV(X))<10 AND abs(Z-PREV(Z))<3)' "
      "'XDIS=ABS(Y-PREV(Y))' "
      "'END' '' 'GO'",
      "copy  &IN=_tmp1 &OUT=_tmp2 {XDIS>3}",
      "copy  &IN=_tmp2 &OUT=_tmp3 {XDIS<20}",
      "stats  &IN=_tmp3 &OUT=_tstats *F1=XDIS ''",
      out,
      "wait 40",
      "stats  &IN=_tdata2 &OUT=_tstats *F1=LENGTH ''",
      out,
      "wait 40"};
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_EQ(shown_again, 0);
  EXPECT_TRUE(f.visible());
  // 12.5 -> 12, 13.5 -> 14; 1.25 x 10 = 12.5 -> 12, / 10 = 1.2.
  EXPECT_EQ(captions({&f.Label32, &f.Label33, &f.Label34}), (Lines{"12", "14", "1.2"}));
  EXPECT_EQ((Lines{f.Text1.text(), f.Text2.text(), f.Text3.text()}), (Lines{"12", "14", "1.2"}));
}

TEST_F(KnaDataGrid, RotatedPlaneTurnsTheCompositesByTheCurrentParameters) {
  insert("Spar", {"C", 3, 1, "AU", 31, 2, 100, 50, 10, 15, -20, 0.5, 3, 1, 2, 5, 20, 2, 4, 20, 3, 2, 20, 4});
  auto& f = open_form();
  f.Option2.set_value(true);
  driver.click(f.Command1);
  const auto cdtran = std::find_if(driver.transcript.begin(), driver.transcript.end(),
                                   [](const std::string& c) { return c.rfind("cdtran", 0) == 0; });
  ASSERT_NE(cdtran, driver.transcript.end());
  EXPECT_EQ(*cdtran,
            "cdtran  &IN=_tdata2 &OUT=_tmp *X=X *Y=Y *Z=Z *NEWX=X *NEWY=Y *NEWZ=Z @ANGLE1=15 @ANGLE2=-20 "
            "@ANGLE3=.5 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=2 @X0=0 @Y0=0 @Z0=0 @XR0=0 @YR0=0 @ZR0=0 @FACTOR=1 "
            "@INVERSE=0 @PRINT=0 @ECHO=0");
  EXPECT_EQ(*(cdtran + 1), "copy  &IN=_tmp &OUT=_tdata2");
}

TEST_F(KnaDataGrid, RefusedBeforeAnythingIsSent) {
  struct Case {
    const char* box;  // nullptr: the rotated plane without a search-parameter row
    const char* text;
    std::string message;
  };
  const Case cases[] = {
      {"Text20", "",
       "The box \"Tollerance (m) H\" of the Kriging Neighbourhood Analysis form must hold a number above 0 "
       "and at most 10000 (it holds \"\"). The data grid was not measured."},
      {"Text22", "3}",
       "The box \"X Min seperation distance (m)\" of the Kriging Neighbourhood Analysis form must hold a "
       "number from 0 to 10000 (it holds \"3}\"). The data grid was not measured."},
      {nullptr, nullptr,
       "\"Use rotated plane\" needs the current search parameters of this dip domain, and no Spar row gave "
       "them. Choose \"Use orthogonal plane\" or add the row. The data grid was not measured."},
  };
  for (const auto& c : cases) {
    auto& f = open_form(c.box ? 31 : 99);
    if (c.box)
      static_cast<forms::TextBox*>(f.control(c.box))->set_text(c.text);
    else
      f.Option2.set_value(true);
    driver.expect_message(c.message);
    driver.click(f.Command1);
    EXPECT_TRUE(driver.transcript.empty());
    f.unload();
  }
}

// No two neighbours fell between the separations: the package's mean is its absent value. The
// spacing shows "none", the selected grid keeps its value, and the person is told which.
TEST_F(KnaDataGrid, ASpacingOfNoPairsIsToldAndNotCopied) {
  means = {"-1E+30", "13.5", "1.25"};
  auto& f = open_form();
  driver.expect_message(
      "Part of the data grid could not be measured:\n- no two neighbouring composites lie between 3 and 20 m "
      "apart along X\n\"Selected Data Grid\" keeps its values there.");
  driver.click(f.Command1);
  EXPECT_EQ(captions({&f.Label32, &f.Label33, &f.Label34}), (Lines{"none", "14", "1.2"}));
  EXPECT_EQ((Lines{f.Text1.text(), f.Text2.text(), f.Text3.text()}), (Lines{"1", "14", "1.2"}));
}

TEST_F(KnaDataGrid, AMissingExtractIsToldAndTheFormComesBack) {
  means = {"12.5", ""};
  auto& f = open_form();
  driver.expect_message(
      "The data grid could not be measured: Y spacing: no composites gave a value (_tmp.csv holds no mean)");
  driver.click(f.Command1);
  EXPECT_EQ(shown_again, 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(f.Label32.caption(), "12");
  EXPECT_EQ(f.Label33.caption(), " ");
}

TEST_F(Kna, NextUnloadsAndExitAlsoShowsTheMainWindow) {
  auto& f = open_form();
  f.Text13.set_text("45");
  driver.click(f.Command4);
  EXPECT_FALSE(f.loaded());
  auto& again = open_form();
  EXPECT_EQ(again.Text13.text(), "30");
  driver.click(again.Command3);
  EXPECT_FALSE(again.loaded());
}

}  // namespace
