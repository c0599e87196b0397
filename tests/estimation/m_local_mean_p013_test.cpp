// The global and local means against the recorder: the golden transcripts of an interactive run and
// a chain run of one reef, one domain and two slabs (one declustered, one without data), the two logs
// byte for byte, the questions, and the refusals and endings.
#include "estimation/m_local_mean_p013.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "blockmodels/frm_prop.h"
#include "estimation/Frm_LM.h"
#include "krig_fixture.h"
#include "shared/FRM_GM_LM.h"
#include "shared/failure_reason.h"
#include "shared/frm_message.h"
#include "shared/frm_sel_var.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "support/reef_check_files.h"

namespace {

using krig_testing::joined;
using krig_testing::Lines;

const std::string kEstima =
    " &SRCPARM=spardec &ESTPARM=epardec &MODEL=_tmpm *X=X *Y=Y *Z=Z @DISCMETH=1 @XPOINTS=1 @YPOINTS=1 "
    "@ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 "
    "@UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0";

// g_time_delay is 40: a wait of 1 shows as "wait 40"; waits of 10 and 100 move the bar 100 times.
const std::string kWait = "wait 40";
const std::string kLongWait = "wait 100";

Lines start(const std::string& spacing, const std::string& protom) {
  Lines lines{"unload-all-data"};
  const char* names[] = {"SDIST1", "SDIST2", "SDIST3"};
  std::size_t at = 0;
  for (const char* name : names) {
    const std::size_t end = spacing.find(',', at);
    lines.push_back("setval    &IN=spardec &OUT=spardec @MULTIFLD=0 '" + std::string(name) + "' '" +
                    spacing.substr(at, end - at) + " '");
    at = end + 1;
  }
  lines.push_back("protom  &OUT=spro_lm @ROTMOD=0 'N' 'Y' " + protom);
  return lines;
}

Lines domain_list() {
  return {"del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
          "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", kWait};
}

// The samples of domain 3 between `low` and `high`, capped at 25.5, and their count.
Lines samples(const std::string& comp, const std::string& low, const std::string& high) {
  return {"copy  &IN=A1dom_per &OUT=_tmpdomper {DOM=3}",
          "selexy  &IN=" + comp +
              " &PERIM=_tmpdomper &OUT=_tdata3 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1',Z>" + low + ",Z<" +
              high + "}",
          kWait,
          "unload-all-data",
          "extra  &IN=_tdata3 &OUT=_tmpcut @ECHO=0 'IF (AU>25.5)' 'AU=25.5' 'END' '' 'GO'",
          "copy  &IN=_tmpcut &OUT=_tdata3",
          "del  &IN=_tmpcut",
          kWait,
          "count  &IN=_tdata3 &OUT=_tmp *KEY1=AU {AU>0.000001}",
          "output  &IN=_tmp @CSV=1 @NODD=1 @ECHO=0 '_Tcount.TXT'",
          kLongWait};
}

// Declustering, the local mean and the cells of the slab, up to the global-mean question.
Lines declustered(const std::string& cells, const std::string& low, const std::string& high) {
  return {kWait,
          "declust   &IN=_tdata3 &OUT=_tc3 *X=X *Y=Y *Z=Z @METHOD=4 " + cells +
              " @XORIG=1000 @YORIG=2000 @ZORIG=1100 @CENTRE=1",
          kWait,
          "output  &IN=_tc3 *F1=AU @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT' ''",
          kWait,
          kWait,
          "setval    &IN=epardec &OUT=epardec @MULTIFLD=0 'VALUE_IN' 'AU '",
          "setval    &IN=epardec &OUT=epardec @MULTIFLD=0 'VALUE_OU' 'LM_AU '",
          "estima  &PROTO=spro_lm &IN=_TDATA3" + kEstima,
          kLongWait,
          "selexy  &IN=_tmpdom &PERIM=_tmpdomper &OUT=_tmpm2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>" + low +
              ", ZC<" + high + "}",
          kWait,
          "regmod  &IN1=sprogr &IN2=_tmpm &OUT=_tmp *F1=LM_AU *F2=NUMSAMP @PRINT=0",
          kLongWait,
          "addmod  &IN1=_tmpm2 &IN2=_tmp &OUT=_TMP1 @TOLERNCE=0.0001",
          "copy  &IN=_tmp1 &OUT=_tmp {PROPGR>0}",
          kWait};
}

// The global mean `gm` (as the extra carries it) given to the declustered slab's cells.
Lines given_mean(const std::string& gm) {
  return {kWait,
          "extra  &IN=_tmp &OUT=_tmpout @ECHO=0 'GM_AU=" + gm + "' 'IF (NUMSAMP<20)' 'LM_AU=" + gm +
              "' 'END' 'IF (LM_AU==absent())' 'LM_AU=" + gm + "' 'END' '' 'GO'",
          kWait,
          "addmod  &IN1=_tmpdom &IN2=_tmpout &OUT=_tmp1 @TOLERNCE=0.0001",
          "copy  &IN=_tmp1 &OUT=_tmpdom {PROPGR>0}",
          kWait};
}

// A slab without samples: the cells take the answer `gm` for both means.
Lines without_data(const std::string& low, const std::string& high, const std::string& gm) {
  return {"selexy  &IN=_tmpdom &PERIM=_tmpdomper &OUT=_tmpm2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>" + low +
              ", ZC<" + high + "}",
          "extra  &IN=_tmpm2 &OUT=_tmpout @ECHO=0 'GM_AU=" + gm + "' 'LM_AU=" + gm +
              "' 'IF (LM_AU==absent())' 'LM_AU=" + gm + "' 'END' '' 'GO'",
          "addmod  &IN1=_tmpdom &IN2=_tmpout &OUT=_tmp1 @TOLERNCE=0.0001",
          "copy  &IN=_tmp1 &OUT=_tmpdom {PROPGR>0}", kWait};
}

const std::string kAskAbout = "Global Mean for Reef A1 parameter AU Domain 3 between level ";

class LocalMeans : public krig_testing::KrigProject {
 protected:
  LocalMeans() {
    recorder.write_outputs("_pgrm_", {"GM_AU", "LM_AU"});  // the grade models, as the package leaves them
    insert("Ktop_cut", {"A1", 3, "AU", 25.5});
    // Each declustering says what the next '_TMP.TXT' of its output holds.
    recorder.on_command("'_TMP.TXT' ''", [this](const std::string&) {
      project_file("_TMP.TXT", declustered_values.front());
      declustered_values.pop_front();
    });
    recorder.on_command("'_countblk.txt'", [this](const std::string&) {
      project_file("_countblk.txt", block_counts.front());
      block_counts.pop_front();
    });
    // Grid: origin 1000, 2000, 1100; cells 2 x 2.5 x 10; 700 x 600 x 2 cells (two slabs).
    set_boxes({"1000", "2000", "1100", "2", "2.5", "10", "700", "600", "2"});
    // The reef the grid must hold: A1stm's one 10 x 10 x 10 m cell, X 1000 to 1010, Y 2000 to 2010, Z
    // 1100 to 1110, in the corner the grid (X 1000 to 2400, Y 2000 to 3500, Z 1100 to 1120) starts from.
    testing_support::write_start_model("A1stm", {{1005, 2005, 1105, 10, 10, 10}});
    choose({13}, {"AU"});  // A1
  }
  static void set_boxes(const std::array<std::string, 9>& texts) {
    auto& prop = forms::instance<FRM_PROP>();
    for (int k = 1; k <= 9; ++k) prop.Text1[60 + k].set_text(texts[static_cast<std::size_t>(k - 1)]);
  }
  std::deque<std::string> declustered_values;
  std::deque<std::string> block_counts;
};

TEST_F(LocalMeans, InteractiveRunDeclustersOneSlabAndAsksForTheMeanOfTheSlabWithoutData) {
  cell_counts = {"1\r\n1\r\n1\r\n", ""};  // three samples in the lower slab, none in the upper
  declustered_values = {".00005\r\n2\r\n4\r\n"};
  driver.answer_input("1.5");
  driver.answer_input(".25");
  driver.expect_message("Complete");
  m_local_mean_p013(LocalMeanMode::Interactive);

  const Lines expected = joined({start("1,1.25,5", "'1000' '2000' '1100' '2' '2.5' '10' '700' '600' '2'"),
                                 {"copy  &IN=A1_pgrm &OUT=_tmpdom", kWait},
                                 domain_list(),
                                 {kWait},
                                 samples("compALL1", "1100", "1110"),
                                 declustered("@XGRID=2 @YGRID=2.5 @ZGRID=10", "1100", "1110"),
                                 given_mean(" 1.5"),
                                 samples("compALL1", "1110", "1120"),
                                 without_data("1110", "1120", " .25"),
                                 {"copy  &IN=_tmpdom &OUT=A1_pgrm_ALL1", kWait}});
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_TRUE(log->entries().empty());
  // The mean computed is offered as the default: (.00005 + 2 + 4) / 2 = 3.000025 in single precision.
  const auto& shown = driver.shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, kAskAbout + " 1100 -  1110 is  3.000025 . Change value if required.");
  EXPECT_EQ(shown[0].title, "Global Mean");
  EXPECT_EQ(shown[1].text, kAskAbout + " 1110 -  1120 is 0. Change value if required.");

  const std::string dashes44(44, '-');
  EXPECT_EQ(read_file("C:\\proj\\log_gm.txt"),
            std::string(48, '-') + "\r\n03-14-2026\r\n" + std::string(49, '-') +
                "\r\n"
                "X origin : 1000 \r\nY origin : 2000 \r\nZ origin : 1100 \r\n"
                "X cell size : 2 \r\nY cell size : 2.5 \r\nZ cell size : 10 \r\n"
                "Num X : 700 \r\nNum Y : 600 \r\nNum Z : 2 \r\n" +
                dashes44 + "\r\nMinimum number of samples for Local mean : 20 \r\n" + dashes44 +
                "\r\n\r\n"
                "Reef = ;A1\r\nNumber of parameters selected : 1 \r\n" +
                std::string(45, '-') + "\r\nparameter :AU\r\nNumber of geozones : 1 \r\n" + dashes44 +
                "\r\nGeozone : 1 \r\n"
                "used krig top cut values for global/local mean calculation\r\n"
                "Number of sample points : 3 \r\n"
                "Decluster using datamine decluster command with option 4 (average within a block)\r\n"
                "calculated Global mean value : 3.000025 \r\n"
                "final selected global mean value1.5\r\n"
                "used krig top cut values for global/local mean calculation\r\n"
                "Number of sample points : 0 \r\n"
                "no data - selected Global mean :.25\r\n");
  EXPECT_EQ(read_file("C:\\proj\\log2_gm.csv"),
            "DATE,REEF, PARAMETER, DOMAIN, XCELL, YCELL, ZCELL, DECLUSTER, GM_USED\r\n"
            "03-14-2026,A1,AU, 3, 2, 2.5, 10, 3.000025, 1.5\r\n");
  // The run ends on the main window, its windows put away.
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
  EXPECT_FALSE(forms::find_form(frm_message::form_name)->loaded());
  EXPECT_EQ(g_current_reef, "A1");
}

TEST_F(LocalMeans, ChainRunWorksOnTheCoarseGridInOneSlabWithoutQuestions) {
  g_batch_flag = kTrue;
  set_boxes({"1000", "2000", "1100", "2", "2.5", "10", "700", "600", "70"});
  cell_counts = {"1\r\n1\r\n1\r\n"};
  declustered_values = {".1\r\n.2\r\n.7\r\n"};
  driver.expect_message("Complete");
  shell::call_step("m_local_mean_p013");

  // Cells of 3 x 2 = 6 m by 3 x 2.5 = 7.5 m, 700 / 3 -> 234 of them in X (234 x 6 = 1404 m covers the
  // boxes' 700 x 2 = 1400 m) and 600 / 3 = 200 in Y. One slab from 1100 to 1100 + 2000; the mean
  // (.1 + .2 + .7) / 3 = .3333333 goes in unasked.
  const Lines expected =
      joined({start("3,3.75,1000", "'1000' '2000' '1100' '6' '7.5' '2000' '234' '200' '1'"),
              {"copy  &IN=A1_pgrm &OUT=_tmpdom", kWait},
              domain_list(),
              {kWait},
              samples("compall1", "1100", "3100"),
              declustered("@XGRID=6 @YGRID=7.5 @ZGRID=2000", "1100", "3100"),
              given_mean(" .3333333"),
              {"copy  &IN=_tmpdom &OUT=A1_pgrm_all1", kWait}});
  EXPECT_EQ(driver.transcript, expected);
  // Only the header reaches the CSV log; log_gm.txt has no computed or chosen mean.
  EXPECT_EQ(read_file("C:\\proj\\log2_gm.csv"),
            "DATE,REEF, PARAMETER, DOMAIN, XCELL, YCELL, ZCELL, DECLUSTER, GM_USED\r\n");
  const std::string log_text = read_file("C:\\proj\\log_gm.txt");
  EXPECT_NE(log_text.find("X cell size : 6 \r\nY cell size : 7.5 \r\nZ cell size : 2000 \r\n"
                          "Num X : 234 \r\nNum Y : 200 \r\nNum Z : 1 \r\n"),
            std::string::npos);
  EXPECT_EQ(log_text.find("global mean value"), std::string::npos);
  // The chain goes on with the background window and the message window.
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "Completed Local Mean Model");
}

TEST_F(LocalMeans, QuestionsKeepTheOfferedMeanOnCancelAndAskAgainForANumber) {
  cell_counts = {"1\r\n1\r\n", "1\r\n1\r\n"};
  // The upper slab's declustered values are all at most .0001: it is a slab without data.
  declustered_values = {"2\r\n4\r\n", ".0001\r\n.00005\r\n"};
  driver.answer_input(std::nullopt);  // Cancel: the offered 3 stays
  for (const char* refused : {"abc", "", "-1"}) {
    driver.answer_input(refused);
    driver.answer(dialogs::vbOK);
  }
  driver.answer_input("2");
  driver.expect_message("Complete");
  m_local_mean_p013(LocalMeanMode::Interactive);
  // Each refusal says what the mean must be, then the box comes again.
  const auto texts = driver.message_texts();
  ASSERT_EQ(texts.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NE(
        texts[i].find("\": it must be a number from 0 to 1000000000000. Type it again, or press Cancel."),
        std::string::npos)
        << texts[i];

  EXPECT_TRUE(log->entries().empty());
  const Lines& t = driver.transcript;
  const auto sent = [&](const std::string& command) {
    return std::find(t.begin(), t.end(), command) != t.end();
  };
  EXPECT_TRUE(
      sent("extra  &IN=_tmp &OUT=_tmpout @ECHO=0 'GM_AU= 3' 'IF (NUMSAMP<20)' 'LM_AU= 3' 'END' "
           "'IF (LM_AU==absent())' 'LM_AU= 3' 'END' '' 'GO'"));
  EXPECT_TRUE(
      sent("extra  &IN=_tmpm2 &OUT=_tmpout @ECHO=0 'GM_AU= 2' 'LM_AU= 2' 'IF (LM_AU==absent())' "
           "'LM_AU= 2' 'END' '' 'GO'"));
  EXPECT_EQ(read_file("C:\\proj\\log2_gm.csv"),
            "DATE,REEF, PARAMETER, DOMAIN, XCELL, YCELL, ZCELL, DECLUSTER, GM_USED\r\n"
            "03-14-2026,A1,AU, 3, 2, 2.5, 10, 3, 3\r\n");
  const std::string log_text = read_file("C:\\proj\\log_gm.txt");
  EXPECT_NE(log_text.find("final selected global mean value 3\r\n"), std::string::npos);
  EXPECT_NE(log_text.find("no data - selected Global mean :2\r\n"), std::string::npos);
}

TEST_F(LocalMeans, OneSampleKeepsTheLocalMeansOfCellsWithEnoughSamples) {
  cell_counts = {"1\r\n", ""};
  driver.answer_input("4");
  driver.answer_input("0");
  driver.expect_message("Complete");
  m_local_mean_p013(LocalMeanMode::Interactive);
  const Lines& t = driver.transcript;
  EXPECT_NE(std::find(t.begin(), t.end(),
                      "extra  &IN=_tmpm2 &OUT=_tmpout @ECHO=0 'GM_AU= 4' 'IF (NUMSAMP<20)' 'LM_AU= 4' 'END' "
                      "'IF (LM_AU==absent())' 'LM_AU= 4' 'END' '' 'GO'"),
            t.end());
  EXPECT_EQ(
      std::count_if(t.begin(), t.end(), [](const std::string& c) { return c.rfind("declust", 0) == 0; }), 0);
}

TEST_F(LocalMeans, AStaleSampleCountIsNeverReadForAnother) {
  project_file("_Tcount.TXT", "1\r\n1\r\n1\r\n");  // left by an earlier run
  cell_counts = {std::nullopt};                    // the package writes nothing this time
  m_local_mean_p013(LocalMeanMode::Interactive);
  ASSERT_EQ(logged_numbers(), (std::vector<int>{294}));
  EXPECT_NE(log->entries().front().description.find("reef A1, domain 3, AU, level 1100 to 1110"),
            std::string::npos)
      << log->entries().front().description;
  // Nothing was declustered and no output model written; the logs are closed.
  for (const auto& c : driver.transcript) {
    EXPECT_NE(c.rfind("declust", 0), 0u);
    EXPECT_EQ(c.find("&OUT=A1_pgrm_ALL1"), std::string::npos);
  }
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_FALSE(base::channel_open(6));
  EXPECT_FALSE(forms::find_form(frm_message::form_name)->loaded());
}

TEST_F(LocalMeans, RefusalsBeforeAnythingIsSent) {
  struct Case {
    std::function<void()> arrange;
    std::string message_start;
  };
  const Case cases[] = {
      {[] { g_domain_type = 3; },
       "Global and local means cannot be calculated for stacked domain perimeters"},
      {[] { forms::instance<FRM_PROP>().Text1[61].set_text("1000m"); },
       "The box \"X Origin (Global Mean Unrotated)\" of the Select Block Model Origins form must hold a "
       "number from -100000000 to 100000000 (it holds \"1000m\"). The global and local means were not "
       "calculated."},
      {[] { forms::instance<FRM_PROP>().Text1[65].set_text("abc"); },
       "The box \"Y Cell Size (Global Mean Unrotated)\" of the Select Block Model Origins form must hold"},
      {[] { forms::instance<Frm_LM>().Text10.set_text("20 samples"); },
       "The box \"Minimum number of samples per Local Mean Block\" of the Local Mean form must hold a whole "
       "number from 1 to 10000 (it holds \"20 samples\"). The global and local means were not calculated."},
      {[] { forms::instance<Frm_LM>().Text10.set_text("0"); },
       "The box \"Minimum number of samples per Local Mean Block\" of the Local Mean form must hold"},
  };
  for (const auto& c : cases) {
    c.arrange();
    driver.answer(dialogs::vbOK);
    m_local_mean_p013(LocalMeanMode::Interactive);
    ASSERT_FALSE(driver.shown().empty());
    EXPECT_EQ(driver.shown().back().text.rfind(c.message_start, 0), 0u) << driver.shown().back().text;
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\log_gm.txt")));
    g_domain_type = 1;
    set_boxes({"1000", "2000", "1100", "2", "2.5", "10", "700", "600", "2"});
    forms::instance<Frm_LM>().Text10.set_text("20");
  }
  // A chain's Global Mean box without a cell is refused as the person's run refuses it.
  g_batch_flag = kTrue;
  forms::instance<FRM_PROP>().Text1[68].set_text("0");
  driver.answer(dialogs::vbOK);
  m_local_mean_p013();
  EXPECT_EQ(driver.shown().back().text.rfind("The box \"No cells in Y (Global Mean Unrotated)\"", 0), 0u)
      << driver.shown().back().text;
  EXPECT_TRUE(driver.transcript.empty());
}

// A chain run with no estimation variable chosen stops at the reef and gives the chains its reason in
// words that say what to choose (not the bare "Application-defined or object-defined error").
TEST_F(LocalMeans, AChainRunWithoutVariablesSaysWhatToChoose) {
  g_batch_flag = kTrue;
  set_boxes({"1000", "2000", "1100", "2", "2.5", "10", "700", "600", "70"});
  forms::instance<frm_sel_var>().List2.clear();
  clear_last_failure_reason();
  shell::call_step("m_local_mean_p013");
  EXPECT_EQ(last_failure_reason(),
            "no estimation variable is chosen: choose the variables to estimate under Selected Parameters "
            "(Estimation Variables)");
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(LocalMeans, AddingToTheExistingModelChecksTheFileTheRunStartsFrom) {
  g_rotated = kTrue;
  forms::instance<FRM_GM_LM>().Check2.set_value(forms::vbChecked);
  project_file("A1_pgrm_ALL1.dm", "");  // the unrotated model does not stand in for the rotated one
  driver.expect_message("Reef rt_A1_pgrm_ALL1 does not exists");
  set_boxes({"1000", "2000", "1100", "2", "2.5", "10", "700", "600", "2"});
  forms::instance<FRM_PROP>();
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 1; k <= 9; ++k) prop.Text1[70 + k].set_text(prop.Text1[60 + k].text());
  m_local_mean_p013(LocalMeanMode::Interactive);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{294}));
  for (const auto& c : driver.transcript) EXPECT_EQ(c.find("_tmpdom"), std::string::npos) << c;
}

TEST_F(LocalMeans, DomainSolidsInTwoDimensionsAreRestrictedByTheProjectPerimeterOnly) {
  g_domain_type = 2;
  forms::instance<FRM_PROP>().Option3.set_value(true);
  domains = "";
  recorder.on_command("*F1=COLOUR", [this](const std::string&) { project_file("_TMP.TXT", "3\r\n"); });
  cell_counts = {"1\r\n1\r\n", ""};
  declustered_values = {"1\r\n3\r\n"};
  driver.answer_input("2");
  driver.answer_input("0");
  driver.expect_message("Complete");
  m_local_mean_p013(LocalMeanMode::Interactive);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Lines& t = driver.transcript;
  const auto has = [&](const std::string& command) {
    return std::find(t.begin(), t.end(), command) != t.end();
  };
  // One comma between the domain's colour and the reef.
  EXPECT_TRUE(
      has("seltri  &IN=compALL1 &OUT=_tdata3 &WIRETR=A1dom_tr &WIREPT=A1dom_pt *X=X *Y=Y *Z=Z "
          "@SELECT=3 @TOLERANC=0.001 {COLOUR=3,REEF='A1',Z>1100,Z<1110}"));
  EXPECT_TRUE(
      has("seltri  &IN=_tmpdom &OUT=_tmpm2 &WIRETR=A1dom_tr &WIREPT=A1dom_pt *X=XC *Y=YC *Z=ZC "
          "@SELECT=3 @TOLERANC=0.001 {WFVALUE=3,Z>1100,Z<1110}"));
  EXPECT_TRUE(has("copy  &IN=_tmp &OUT=_tmpd"));
  EXPECT_TRUE(
      has("selexy  &IN=_tmpd &PERIM=PROJECT_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>1100, "
          "ZC<1110}"));
  for (const auto& c : t) EXPECT_EQ(c.find("_tmpdomper"), std::string::npos) << c;
}

TEST_F(LocalMeans, GradeControlChainCountsTheBlocksOfEveryDomainAndSkipsEmptyOnes) {
  // The general grade-control chain runs the step interactively with operation code 2.
  g_op_code = 2;
  domains = "3\r\n4\r\n5\r\n";
  forms::instance<FRM_GM_LM>().Check1.set_value(forms::vbChecked);  // "Promt for domains"
  block_counts = {"1\r\n1\r\n", "", "1\r\n"};
  driver.answer_input("y");  // domain 3: processed, its two slabs without data
  driver.answer_input("0");
  driver.answer_input("0");
  driver.answer_input("Y");    // domain 4: no blocks, skipped after the question
  driver.answer_input("yes");  // domain 5: asked again, never taken for a No
  driver.expect_message(
      "\"yes\" is no answer to \"Process domain:5 parameter :AU\": it must be Y or N. Type it again, or "
      "press "
      "Cancel.");
  driver.answer_input("N");  // domain 5: skipped though it has a block
  cell_counts = {"", ""};
  driver.expect_message("Complete\n\nAnswered No: reef A1, AU, domain 5");
  m_local_mean_p013(LocalMeanMode::Interactive);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const std::string log_text = read_file("C:\\proj\\log_gm.txt");
  EXPECT_NE(
      log_text.find("Domain :3  Number of blocks : 2 \r\n" + std::string(44, '-') + "\r\nGeozone : 1 \r\n"),
      std::string::npos);
  EXPECT_NE(log_text.find("Domain :4  Number of blocks : 0 \r\nDomain :5  Number of blocks : 1 \r\n"),
            std::string::npos);
  EXPECT_EQ(log_text.find("Geozone : 2"), std::string::npos);
  EXPECT_EQ(log_text.find("Geozone : 3"), std::string::npos);
  const Lines& t = driver.transcript;
  EXPECT_NE(
      std::find(t.begin(), t.end(),
                "selexy  &IN=A1stm &PERIM=A1dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=4}"),
      t.end());
  EXPECT_EQ(driver.shown()[0].text, "Process domain:3 parameter :AU");
  EXPECT_EQ(driver.shown()[0].title, "Use domain");
}

}  // namespace
