// "Information Effect Calculation": the commands of one reef and domain (golden transcripts with the
// dummy grid and with the current holes, a relative model), the result line, ie_data.txt and the log
// byte for byte, the prompts, the missing Spar row, and the stops that are told.
#include "postprocessing/information_effect_run.h"

#include <gtest/gtest.h>

#include "information_effect_fixture.h"
#include "shared/person_words.h"

namespace {

using namespace ie_testing;

std::string dashes(int n) {
  return std::string(static_cast<std::size_t>(n), '-');
}

std::string crlf(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The commands of domain 1 of reef A1 (REFNUM 12, so VREFNUM 12), with the panel's boxes of the
// fixture: origin 1000 - 10 and 2000 - 10.
Lines domain_commands(const Lines& data_commands, const Lines& model_output) {
  Lines c = {
      "output  &IN=A1info_per *F1=DOM *F2=REFNUM *F3=USEREEF @CSV=1 @NODD=1 @ECHO=0 {DOM=1} '_tinfo.csv'",
      "wait 40",
      "copy  &IN=A1info_per &OUT=_tinfo_per {DOM=1}",
      "stats  &IN=_tinfo_per &OUT=_TMPSTATS *F1=XP *F2=YP '' '' ''",
      "output  &IN=_tmpstats *F1=MINIMUM *F2=MAXIMUM @CSV=1 @NODD=1 @ECHO=0 '_tmpstats.csv'",
      "unload-all-data",
      "wait 40",
      "protom  &OUT=sproinfo @ROTMOD=0 'N' 'Y' '990' '1990' '800' '30' '30' '1' '20' '20' '300'",
      "wait 40",
      "copy  &IN=reef_tr &OUT=_tmptr {WFVALUE= 1}",
      "copy  &IN=reef_pt &OUT=_tmppt",
      "unload-all-data",
      "trifil  &PROTO=sproinfo &MODEL=infostm &WIRETR=_tmptr &WIREPT=_tmppt &PERIMIN=_tinfo_per @MODLTYPE=1 "
      "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @DOM=1 @RESOL=0",
      "unload-all-data",
      "regmod  &IN1=sproinfo &IN2=infostm &OUT=_TMPM *F1=ZONE @PRINT=0",
      "seltri  &IN=_tmpm &OUT=infostm &WIRETR=_tmptr &WIREPT=_tmppt *X=XC *Y=YC *Z=ZC @SELECT=3 "
      "@TOLERANC=0.0001"};
  c.insert(c.end(), data_commands.begin(), data_commands.end());
  const Lines rest = {
      "selexy  &IN=_tmp &PERIM=_tinfo_per &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PERIM=1 @PRINT=0",
      "extra  &IN=spar &OUT=_tmpspar @ECHO=0 'SREFNUM=12' 'SMETHOD=' '2' 'SDIST1=' '100' 'SDIST2=' '60' "
      "'SDIST3=' '5' 'SANGLE1=' '0' 'SANGLE2=' '0' 'SANGLE3=' '0' 'SAXIS1=' '3' 'SAXIS2=' '1' 'SAXIS3=' '3' "
      "'MINNUM1=' '4' 'MAXNUM1=' '20' 'MINNUM2=' '4' 'MAXNUM2=' '20' 'MINNUM3=' '2' 'MAXNUM3=' '20' '' 'GO'",
      "extra  &IN=_tmpspar &OUT=spar @ECHO=0 'SVOLFAC2=2' 'SVOLFAC3=' '3' 'MAXKEY=' '4' '' 'GO'",
      "unload-all-data",
      "copy  &IN=epar &OUT=eparinfo",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'SREFNUM' '12'",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'VALUE_IN' 'AU'",
      "unload-all-data",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'VREFNUM' '12'",
      "unload-all-data",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'LOCALMNP' '2'",
      "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 'LOCALM_F' ''",
      "unload-all-data",
      "del  &IN=_tmod",
      "estima  &PROTO=infostm &IN=_tmpest &SRCPARM=spar &ESTPARM=eparinfo &MODEL=_tmod "
      "&VMODPARM=vparA1_AU_ALL1 "
      "*X=X *Y=Y *Z=Z @DISCMETH=1 @XPOINTS=5 @YPOINTS=5 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=1 "
      "@FVALTYPE=1 "
      "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 "
      "@TOLRNC=0 "
      "@PRINT=0 @ECHO=0",
      "stats  &IN=_tmod &OUT=_tstats *F1=KVARSK *F2=KVAROK",
      "wait 40",
      "output  &IN=_tstats *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 "
      "@NODD=1 @ECHO=0 '_tstats.csv'",
      "wait 40",
      "ffunc  &VMODPARM=vparA1_AU_ALL1 &OUT=ffunc_A1d1_ALL1 @VMODNUM=12 @LOG=0 @IPOINTS=5 @JPOINTS=5 "
      "@KPOINTS=1 "
      "'30' '30' '1' '10' '20' '3' '!'",
      "unload-all-data",
      "output  &IN=ffunc_A1d1_ALL1 *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'",
      "unload-all-data",
      "unload-all-data",
      "wait 40",
      "extra  &IN=vparA1_AU_ALL1 &OUT=_tmpfield @ECHO=0 'A=RELATIVE' '' 'GO'",
      "wait 40"};
  c.insert(c.end(), rest.begin(), rest.end());
  c.insert(c.end(), model_output.begin(), model_output.end());
  c.push_back("wait 40");
  c.push_back("output  &IN=vA1d12_AU_ALL1 *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'");
  c.push_back("wait 40");
  return c;
}

const Lines kDummyGrid = {
    "protom  &OUT=sprodum @ROTMOD=0 'N' 'N' '1000' '2000' '800' '10' '10' '1500' '1500' '1500' '1'",
    "trifil  &PROTO=sprodum &MODEL=_tmpmstm &WIRETR=_tmptr &WIREPT=_tmppt &PERIMIN=_tinfo_per @MODLTYPE=1 "
    "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @PVALUE=1 @RESOL=0",
    "modtra  &MODEL=_tmpmstm &OUT=_tmpdata *F1=ZONE @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0",
    "compdh  &IN=_tmpdata &OUT=DUMDATA *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1 @MAXGAP=0 @START=0 @MODE=0 "
    "@PRINT=0 @ECHO=0",
    "extra  &IN=dumdata &OUT=_tmp @ECHO=0 'AU=1' '' '' '' '' 'GO'"};
const Lines kAbsoluteModel = {
    "output  &IN=vparA1_AU_ALL1 *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=12} "
    "'_tvpar.csv'"};

// The log of the worked case with the dummy grid up to block H (the run header, the reef header and
// blocks A, B, D, E, F, G, H).
Lines log_to_block_h(const char* data_line, const char* data_block) {
  Lines lines = {"Date : 03/14/26  Time :09:30:00",
                 dashes(18),
                 data_line,
                 std::string(67, '_'),
                 "REEF - A1",
                 std::string(67, '_'),
                 "",
                 dashes(37),
                 "Parameters from info_per",
                 "REEF        :A1",
                 "Parameter   :AU",
                 "Domain      :1",
                 "RefNum      :12",
                 "UseReef     :A1",
                 dashes(38),
                 "",
                 "SPAR LISTING",  // block B
                 dashes(33),
                 "Stats for information perimeter",
                 "Minimum X :1000",
                 "Minimum Y :2000",
                 dashes(33),
                 "",
                 dashes(41),
                 "Protom setup file - sproinfo.dm",
                 "X origin                 : 990 ",
                 "Y origin                 : 1990 ",
                 "Z origin                 :800",
                 "Cell size in X direction :30",
                 "Cell size in Y direction :30",
                 "Cell size in Z direction :1",
                 "Number of blocks in X    :20",
                 "Number of blocks in Y    :20",
                 "Number of blocks in Z    :300",
                 dashes(40),
                 data_block,
                 "",
                 "Copy existing EPAR file to EPARINFO and change SREFNUM, VREFNUM",
                 "and set the Local Mean cal to Global Mean",
                 "",
                 dashes(68),
                 "Variogram model used",
                 "File                  :vparA1",
                 "VREFNUM               : 1  2 ",
                 dashes(68),
                 ""};
  // Block B of the one fitting row.
  const auto at = std::find(lines.begin(), lines.end(), "SPAR LISTING");
  const Lines spar = spar_listing(false);
  lines.insert(lines.erase(at), spar.begin(), spar.end());
  return lines;
}

// Blocks I and J of the worked case: sill .2 + .5 + .3 = 1, BVS 1 - .4 = .6, BVL 1 - .7 = .3, the
// information effect `effect` and the dispersion variance `dispersion` as the log shows them.
Lines blocks_i_j(const std::string& typed_effect, const std::string& effect, const std::string& dispersion,
                 const std::string& grid, bool negative) {
  Lines lines = {dashes(49),
                 "Information Effect parameter : " + typed_effect,
                 dashes(49),
                 "",
                 "SK variance  .1   OK variance:  .2 ",
                 "",
                 "data grid :" + grid,
                 dashes(61),
                 "Reef A1 Domain 1Parameter :AU",
                 "",
                 "Nugget                           :  .2 ",
                 "Sill                             :  1 ",
                 "Ffunc > BVs (30x30x1)             :  .4 ",
                 "Ffunc > BVl (10x20x3)            :  .7 ",
                 "BVs (Sill-fBVs)                  :  .6 ",
                 "BVl (Sill-fBVl)                  :  .3 ",
                 "Information Effect               : " + effect,
                 "Dispersion var (BVs-BVl-infoEff) : " + dispersion};
  if (negative) lines.push_back("Negative dispersion var value is set equal to zero");
  lines.push_back("Average grade from vgram         :  2 ");
  lines.push_back("Variance from vgram              :  1.5 ");
  lines.push_back(dashes(64));
  return lines;
}

const Lines kFooter = {"Date :03/14/26   Time :09:30:00", dashes(37) + "end of current run" + dashes(30)};

Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The calculation ends saying so: a run without a word leaves the person to guess whether it ran.
TEST_F(InformationEffectTest, DummyGridGoldenTranscriptResultAndLog) {
  // Prompts off, SK: the information effect is the SK mean .1; dispersion (.6 - .3) - .1 = .2.
  driver.expect_message("Complete");
  driver.click(forms::instance<frm_post>().Command6);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(domain_transcript(), domain_commands(kDummyGrid, kAbsoluteModel));
  EXPECT_EQ(read("ie_A1d1_ALL1.txt"), " .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 ,AU,SK, 0 \r\n");
  EXPECT_EQ(read("ie_data.txt"), "A1, 1 , .1 \r\n");
  EXPECT_EQ(read("ie_log.txt"),
            crlf(joined({log_to_block_h("File type used : Dummy data",
                                        " Use dummy data to select data within info_per"),
                         blocks_i_j(" .1 ", " .1 ", " .2 ", "10 x 10 x 1", false), kFooter})));
  EXPECT_EQ(g_current_reef, "A1");
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
  // The panel still shows and offers its data distribution: a later run reads the option chosen there.
  EXPECT_TRUE(forms::instance<frm_post>().Frame3.visible());
  EXPECT_TRUE(forms::instance<frm_post>().Frame3.enabled());
}

TEST_F(InformationEffectTest, CurrentHolesRotatedAndARelativeModel) {
  // The current holes of the reef USEREEF names; rotated work reads the reef solid and the composites
  // with "rt_" and nothing else. The model has RELATIVE set: it is read with the flag, the result keeps
  // item 13 at 0, and the log and a message say that the variances are used as absolute.
  auto& post = forms::instance<frm_post>();
  post.Option1.set_value(true);
  post.Option5.set_value(true);  // OK: the information effect is the OK mean
  g_rotated = kTrue;
  tinfo = "1,12,B\r\n";
  relative_field = true;
  tvpar = ".2,.5,.3,1\r\n";
  tstats = "4,4,.05,.15,.2,.002\r\n4,4,.1,.3,.1,.005\r\n";
  driver.expect_message(
      "Reef A1 Domain 1: the variogram model is relative (RELATIVE set); its variances are treated as "
      "absolute.\r");
  driver.expect_message("Complete");
  driver.click(post.Command6);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  Lines expected =
      domain_commands({"copy  &IN=rt_compALL1 &OUT=_TMP {REEF='B'}"},
                      {"output  &IN=vparA1_AU_ALL1 *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 *F4=RELATIVE "
                       "@CSV=1 @NODD=1 @ECHO=0 {VREFNUM=12} '_tvpar.csv'"});
  expected[9] = "copy  &IN=rt_reef_tr &OUT=_tmptr {WFVALUE= 1}";
  expected[10] = "copy  &IN=rt_reef_pt &OUT=_tmppt";
  EXPECT_EQ(domain_transcript(), expected);
  // OK mean .1 (SK .2): dispersion .3 - .1 = .2.
  EXPECT_EQ(read("ie_A1d1_ALL1.txt"), " .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 ,AU,OK, 0 \r\n");
  const std::string log_text = read("ie_log.txt");
  EXPECT_NE(log_text.find("File type used : ALL1\r\n"), std::string::npos);
  EXPECT_NE(log_text.find(" Use ALL1 to select data within info_per\r\n"), std::string::npos);
  EXPECT_NE(log_text.find("data grid :not used\r\n"), std::string::npos);
  EXPECT_NE(
      log_text.find("Reef A1 Domain 1: the variogram model is relative (RELATIVE set); its variances are "
                    "treated as absolute.\r\n"),
      std::string::npos);
}

TEST_F(InformationEffectTest, TypedValues) {
  // The worked cases: sill 1, BVS .6, BVL .3, so dispersion = .3 - the effect used.
  struct Case {
    const char* effect;      // typed at the first prompt
    const char* dispersion;  // typed at the second (the offered value)
    const char* result;
    const char* ie_data;
    const char* effect_in_log;  // block J
    bool negative;
  };
  const Case cases[] = {
      {".1", ".2", " .2 , 1 , .4 , .7 , .6 , .3 ,.1,.2, 2 , 1.5 ,AU,SK, 0 \r\n", "A1, 1 ,.1\r\n", ".1",
       false},
      // Below 0: the variances use 0 (dispersion .3); ie_data.txt and block I keep -.05.
      {"-.05", ".3", " .2 , 1 , .4 , .7 , .6 , .3 , 0 ,.3, 2 , 1.5 ,AU,SK, 0 \r\n", "A1, 1 ,-.05\r\n", " 0 ",
       false},
      // .3 - .5 = -.2: the log shows it with the note, the result file 0.
      {".5", "-.2", " .2 , 1 , .4 , .7 , .6 , .3 ,.5, 0 , 2 , 1.5 ,AU,SK, 0 \r\n", "A1, 1 ,.5\r\n", ".5",
       true},
  };
  forms::instance<frm_post>().Check3.set_value(forms::vbUnchecked);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    std::filesystem::remove(base::resolve("C:\\proj\\ie_log.txt"));
    driver.answer_input(c.effect);
    driver.answer_input(c.dispersion);
    driver.expect_message("Complete");
    shell::call_step(post_steps::kInformationEffect);
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
    EXPECT_EQ(read("ie_A1d1_ALL1.txt"), c.result);
    EXPECT_EQ(read("ie_data.txt"), c.ie_data);
    const std::string expected =
        crlf(blocks_i_j(c.effect, c.effect_in_log, c.dispersion, "10 x 10 x 1", c.negative));
    EXPECT_NE(read("ie_log.txt").find(expected), std::string::npos) << read("ie_log.txt");
  }
  const auto& shown = driver.shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Information Effect Value for Reef A1 Domain 1\rvarsk : .1\rvarok : .2");
  EXPECT_EQ(shown[0].title, "");
  EXPECT_EQ(shown[1].text, "Dispersion Variance. Change if required");
  // The third case's offered -.2 is said to be below 0, with what that means and what the result takes.
  ASSERT_GE(shown.size(), 8u);  // each run's two prompts, then its "Complete"
  EXPECT_EQ(
      shown[7].text,
      "Dispersion Variance. Change if required\r\rThe value worked out, BVs - BVl - information effect, "
      "is below 0: the information effect is larger than the variance of the SMU blocks within the "
      "parent block. A variance below 0 is taken as 0 in the result file.");
}

// The package's statistics of a kriged model without an estimate: NRECORDS blocks, none of which has a
// value (NSAMPLES 0), and every statistic the absent value -1E+30. That is no variance: the domain has
// no information effect; nothing is offered as one, nothing is worked out from it, and no result file
// stands for it.
TEST_F(InformationEffectTest, AKrigingThatGaveNoVarianceIsNoInformationEffect) {
  struct Case {
    const char* blocks;
    const char* why;
  };
  const Case cases[] = {
      {"0",
       "reef A1 domain 1 has no information effect: infostm holds no block (no cell of its grid holds the "
       "reef inside the perimeter), so the kriging gave no variance to average and no value was taken for "
       "it"},
      {"4",
       "reef A1 domain 1 has no information effect: none of the 4 blocks of infostm was estimated (no datum "
       "within the search), so the kriging gave no variance to average and no value was taken for it"},
  };
  forms::instance<frm_post>().Check3.set_value(forms::vbUnchecked);  // prompts on: none may come
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    std::filesystem::remove(base::resolve("C:\\proj\\ie_log.txt"));
    const std::string none = std::string(c.blocks) + ",0,-1E+30,-1E+30,-1E+30,-1E+30\r\n";
    tstats = none + none;
    driver.expect_message(std::string("Post Processing > Information Effect Calculation did not finish:\n") +
                          c.why + "\nie_A1d1_ALL1.txt was not written");
    shell::call_step(post_steps::kInformationEffect);
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
    EXPECT_FALSE(exists("ie_A1d1_ALL1.txt"));
    EXPECT_FALSE(exists("ie_data.txt"));
    const std::string log_text = read("ie_log.txt");
    EXPECT_NE(log_text.find(std::string(c.why) + ".\r\n"), std::string::npos) << log_text;
    EXPECT_EQ(log_text.find("Information Effect"), std::string::npos) << log_text;
  }
  for (const auto& shown : driver.shown())
    EXPECT_EQ(shown.text.find("-1E+30"), std::string::npos) << shown.text;
}

TEST_F(InformationEffectTest, AnAnswerThatIsNoNumberIsAskedAgain) {
  // It would go as typed into a comma-separated file.
  forms::instance<frm_post>().Check3.set_value(forms::vbUnchecked);
  for (const char* answer : {"abc", "0,1", ".1", "1,5", ".2"}) driver.answer_input(answer);
  for (int refusal = 0; refusal < 3; ++refusal) driver.answer(dialogs::vbOK);
  driver.expect_message("Complete");
  shell::call_step(post_steps::kInformationEffect);
  EXPECT_EQ(read("ie_A1d1_ALL1.txt"), " .2 , 1 , .4 , .7 , .6 , .3 ,.1,.2, 2 , 1.5 ,AU,SK, 0 \r\n");
  const auto texts = driver.message_texts();
  ASSERT_EQ(texts.size(), 4u);
  const char* refused[] = {"abc", "0,1", "1,5"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].rfind("\"" + std::string(refused[i]) + "\" is no answer to \"", 0), 0u) << texts[i];
    EXPECT_NE(
        texts[i].find("\": it must be a number, with a point for decimals. Type it again, or press Cancel."),
        std::string::npos)
        << texts[i];
  }
}

TEST_F(InformationEffectTest, DomainWithoutSparRowIsLoggedAndSkipped) {
  // Domain 1's REFNUM 13 has no row (the row of SREFNUM 12 has another domain field, which plays no
  // part); domain 2 with REFNUM 12 is processed.
  domains = "1\r\n2\r\n";
  tinfo_of["1"] = "1,13,A1\r\n";
  tinfo_of["2"] = "2,12,A1\r\n";
  write("ie_data.txt", "before\r\n");
  driver.expect_message("Missing data in table. [Reef A1] [Domain 1]. Please add data in Spar table");
  // The calculation, which says "Complete" when it finished, names the domain it did not finish.
  driver.expect_message(
      "Post Processing > Information Effect Calculation did not finish:\nMissing data in table. [Reef A1] "
      "[Domain 1]. Please add data in Spar table\nie_A1d1_ALL1.txt was not written");
  shell::call_step(post_steps::kInformationEffect);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(driver.shown()[0].style, dialogs::vbCritical);
  EXPECT_FALSE(exists("ie_A1d1_ALL1.txt"));
  EXPECT_EQ(read("ie_A1d2_ALL1.txt"), " .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 ,AU,SK, 0 \r\n");
  EXPECT_EQ(read("ie_data.txt"), "A1, 2 , .1 \r\n");
  const std::string block_c =
      crlf({" ", std::string(59, '*'), "*****CRITICAL ERROR!!!!",
            "*****#Missing data in table. [Reef A1] [Domain 1]. Please add data in Spar table",
            std::string(61, '*')});
  EXPECT_NE(
      read("ie_log.txt").find("RefNum      :13\r\nUseReef     :A1\r\n" + dashes(38) + "\r\n\r\n" + block_c),
      std::string::npos);
}

TEST_F(InformationEffectTest, TwoFittingRowsAreBothLoggedAndTheLastUsed) {
  insert_spar(spar_row("A1", 7, 12, 250));
  driver.expect_message("Complete");
  shell::call_step(post_steps::kInformationEffect);
  const std::string log_text = read("ie_log.txt");
  const auto first = log_text.find("# sdist1 :  100 ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log_text.find("# sdist1 :  250 ", first), std::string::npos);
  const auto& t = driver.transcript;
  EXPECT_NE(std::find_if(t.begin(), t.end(),
                         [](const std::string& c) { return c.find("'SDIST1=' '250'") != std::string::npos; }),
            t.end());
}

TEST_F(InformationEffectTest, AMissingExtractStopsTheRunNamingIt) {
  // A file left by an earlier domain is never read as this one's: each extract is removed before its
  // command, so a command that writes nothing stops the run.
  struct Case {
    std::string* content;
    const char* file;
    const char* at;  // the step the message names after the reason
  };
  const std::string ffunc =
      "\rError in reef A1 domain 1 with calculation of the FFUNC process. Check domain perimeters, data etc";
  const Case cases[] = {
      {&tinfo, "_tinfo.csv", "\rError in opening tinfo.csv file. Created by Datamine OUTPUT option."},
      {&tmpstats, "_tmpstats.csv", ""},
      {&tstats, "_tstats.csv", ""},
      {&tffunc, "_tffunc.csv", ffunc.c_str()},
      {&tvpar, "_tvpar.csv", ""},
      {&grades, "_tvpar.csv", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string kept = *c.content;
    for (const char* stale : {"_tinfo.csv", "_tmpstats.csv", "_tstats.csv", "_tffunc.csv", "_tvpar.csv"})
      write(stale, "9,9,9,9,9,9\r\n9,9,9,9,9,9\r\n");
    std::filesystem::remove(base::resolve("C:\\proj\\ie_A1d1_ALL1.txt"));
    *c.content = "";
    const std::string why = std::string(c.file) + " was not written for reef A1 domain 1";
    // The box says what the working file was for.
    driver.expect_message("The information effect calculation stopped: " + in_person_words(why) + "." + c.at);
    shell::call_step(post_steps::kInformationEffect);
    *c.content = kept;
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries().back().error_number, 423);
    EXPECT_EQ(log->entries().back().description, why);
    EXPECT_FALSE(exists("ie_A1d1_ALL1.txt"));
    EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
    log->clear();
  }
}

TEST_F(InformationEffectTest, AReefWithoutDomainsIsSkippedAndTheNextProcessed) {
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  info_perimeters("B");
  insert_spar(spar_row("B", 1, 12));
  domains_of["A1"] = "";
  driver.expect_message("No domains were found for reef A1: it is skipped.");
  driver.expect_message("Complete");
  shell::call_step(post_steps::kInformationEffect);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_FALSE(exists("ie_A1d1_ALL1.txt"));
  EXPECT_EQ(read("ie_Bd1_ALL1.txt"), " .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 ,AU,SK, 0 \r\n");
  EXPECT_EQ(g_current_reef, "B");
}

TEST_F(InformationEffectTest, StopsAreToldAndLogged) {
  struct Case {
    const char* title;
    std::function<void()> set;
    const char* context;
  };
  const Case cases[] = {
      {"no variable", [] { forms::instance<frm_sel_var>().List2.clear(); },
       "No estimation parameters were selected"},
      {"no perimeter file", [] { std::filesystem::remove(base::resolve("C:\\proj\\A1info_per.dm")); },
       "Make sure the Information Effect area perimeter file exists in the project directory or that the "
       "perimeter "
       "is created"},
  };
  forms::instance<frm_post>().Check2.set_value(forms::vbChecked);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    write("ie_log.txt", "an earlier run\r\n");
    auto& variables = forms::instance<frm_sel_var>().List2;
    variables.clear();
    variables.add_item("AU");
    c.set();
    driver.expect_message(std::string("The information effect calculation stopped: ") + c.context + ".");
    shell::call_step(post_steps::kInformationEffect);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].error_number, 423);
    EXPECT_EQ(log->entries()[0].context, c.context);
    EXPECT_EQ(read("ie_log.txt").find("an earlier run"), std::string::npos);  // deleted first
    EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
    log->clear();
  }
  EXPECT_NE(read("ie_log.txt").find("Critical error!!  A1info_per perimeter is missing\r\n\r\n"),
            std::string::npos);
}

TEST_F(InformationEffectTest, NoReefTicked) {
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbUnchecked);
  driver.expect_message("You have not selected any reefs");
  shell::call_step(post_steps::kInformationEffect);
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(exists("ie_log.txt"));
}

}  // namespace
