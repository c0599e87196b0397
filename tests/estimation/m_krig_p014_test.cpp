// The kriging run's frame and selections against the recorder: the golden transcripts of an
// interactive and a batch run, the selections per domain type, the critical lines, the top cut,
// the log's paragraphs, and every ending (stopped, failed dip domains, Word left running).
#include "estimation/m_krig_p014.h"

#include <gtest/gtest.h>

#include <functional>

#include "blockmodels/frm_prop.h"
#include "estimation/domain_selection.h"
#include "krig_fixture.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/step_windows.h"

namespace {

using krig_testing::joined;
using krig_testing::Lines;

const char* const kTmpOutput = "@CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'";
const std::string kHyphens(51, '-');

// The counts of one variable, domain type 1 (with their waits of 40).
Lines domain_counts(const std::string& reef) {
  return {"del  &IN=_tmp",
          "count  &IN=" + reef + "dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
          std::string("output  &IN=_tmp *F1=DOM ") + kTmpOutput,
          "wait 40",
          "del  &IN=_tmp",
          "clear-design-window",
          "wait 40",
          "count  &IN=" + reef + "dom_per &OUT=_tmp *KEY1=DOM {DOM>100}",
          std::string("output  &IN=_tmp *F1=DOM ") + kTmpOutput,
          "wait 40",
          "wait 40",
          "del  &IN=_tmp",
          "count  &IN=" + reef + "dipdom_per &OUT=_tmp *KEY1=COLOUR",
          std::string("output  &IN=_tmp *F1=COLOUR ") + kTmpOutput,
          "wait 40"};
}

std::string stats_output(const std::string& stats, const std::string& extract) {
  return "output  &IN=" + stats +
         " *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '" +
         extract + "'";
}

// The domain selection of domain 3 of type 1 with the top cut `cut`.
Lines domain_3(const std::string& reef, const std::string& comp, const std::string& variable,
               const std::string& cut) {
  return {"del  &IN=_tmpest",
          "del  &IN=_tmpdomper",
          "del  &IN=_tmpdompers",
          "copy  &IN=" + reef + "dom_per &OUT=_tmpdompers {DOM=103}",
          "copy  &IN=" + reef + "dom_per &OUT=_tmpdomper {DOM=3}",
          "selexy  &IN=" + comp + " &PERIM=_tmpdompers &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='" +
              reef + "'}",
          "del  &IN=_tmpcut",
          "extra  &IN=_tmpest &OUT=_tmpcut @ECHO=0 'IF (" + variable + ">" + cut + ")' '" + variable + "=" +
              cut + "' 'END' '' 'GO'",
          "copy  &IN=_tmpcut &OUT=_tmpest",
          "del  &IN=_tstats",
          "del  &IN=_tmpest2",
          "selexy  &IN=_tmpest &PERIM=_tmpdomper &OUT=_tmpest2 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 ",
          "del  &IN=_tstats2",
          "stats  &IN=_tmpest2 &OUT=_tstats2 *F1=" + variable,
          stats_output("_tstats2", "_tmpstats2.csv"),
          "wait 40",
          "del  &IN=_tstats",
          "stats  &IN=_tmpest &OUT=_tstats *F1=" + variable,
          stats_output("_tstats", "_tmpstats1.csv"),
          "wait 40",
          "wait 40",
          "del  &IN=" + reef + "d3m",
          "del  &IN=_tdomm",
          "selexy  &IN=_tkrig &PERIM=_tmpdomper &OUT=_tdomm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 "};
}

Lines dip_domain(const std::string& reef, int dip) {
  const std::string k = std::to_string(dip);
  return {"del  &IN=_tmpm1",
          "selexy  &IN=_tdomm &PERIM=" + reef + "dipdom_per &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PERIM=" + k +
              " @PRINT=0",
          "del  &IN=_tmpm",
          "sortx  &IN=_tmpm1 &OUT=_tmpm *KEY1=IJK @BINS=5 @ORDER=1",
          "count  &IN=_tmpm &OUT=_tmpc *KEY1=IJK",
          "output  &IN=_tmpc @CSV=1 @NODD=1 @ECHO=0 '_Tcount.TXT'",
          "wait 40"};
}

class KrigRun : public krig_testing::KrigProject {
 protected:
  KrigRun() {
    // Two rows match reef A1, domain 3 and AU: the later one wins; the others differ in a key.
    insert("Ktop_cut", {"A1", 3, "AU", 30});
    insert("Ktop_cut", {"a1", 3, "AU", 1});
    insert("Ktop_cut", {"A1", 3, "AU", 25.5});
    insert("Ktop_cut", {"A1", 4, "AU", 2});
    insert("Ktop_cut", {"A1", 3, "CW", 3});
    // Search parameters only for a dip domain the runs do not reach.
    insert("Spar", {"A1", 3, 9, "AU", 39, 2, 100, 50, 10, 0, 0, 0, 3, 1, 3, 5, 20, 2, 4, 20, 3, 2, 20, 4});
  }
  static void write_file(const std::string& name, const std::string& content) {
    drives_write("C:\\proj\\" + name, content);
  }
  // "Apply" of the kriging form, as the user presses it.
  void apply() {
    auto& krig = forms::instance<frm_krig>();
    krig.show();
    driver.click(krig.Command2);
  }
};

TEST_F(KrigRun, InteractiveRunAsksPerDomainAndSelectsSamplesAndCells) {
  choose({13}, {"AU", "CW"});  // A1
  forms::instance<frm_krig>().Check3.set_value(forms::vbChecked);
  // Dip domain 1 has three cells, dip domain 2 none.
  cell_counts = {"1\r\n1\r\n1\r\n", ""};
  driver.expect_message("Estimate Domain  3 Reef A1", dialogs::vbYes);
  driver.expect_message("Estimate Domain  3 Reef A1", dialogs::vbNo);
  // The domain answered No is named after the closing words.
  driver.expect_message("Complete\n\nAnswered No: reef A1, CW, domain 3");
  apply();

  const Lines expected = joined({{"copy  &IN=A1_pgrm_ALL1 &OUT=_tkrig"},
                                 domain_counts("A1"),
                                 domain_3("A1", "compALL1", "AU", "25.5"),
                                 dip_domain("A1", 1),
                                 dip_domain("A1", 2),
                                 {"copy  &IN=_tkrig &OUT=A1d3m_ALL1"},
                                 domain_counts("A1"),
                                 {"copy  &IN=_tkrig &OUT=A1_krig_ALL1"}});
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(g_current_reef, "A1");
  // The run ends on the main window, its windows put away.
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
  EXPECT_FALSE(forms::find_form("MDIForm1")->loaded());
  EXPECT_FALSE(forms::find_form(frm_message::form_name)->loaded());
  EXPECT_EQ(driver.shown().back().style, dialogs::vbInformation | dialogs::vbSystemModal);
}

TEST_F(KrigRun, BatchRunOfProfileTwoKrigesTwoPassesUntilReefW) {
  g_site_profile = 2;
  g_batch_flag = kTrue;
  write_file("reef_4.txt", "A\r\nW\r\nB\r\n");
  choose({1, 2, 3}, {"AU"});
  domains = "";  // no domain: only the counts, per variable and pass
  soft_domains = "";
  dip_domains = "";
  m_krig_p014();  // as the chain calls it

  const Lines expected = joined({{"copy  &IN=A_pgrm_all1 &OUT=_tkrig"},
                                 domain_counts("A"),
                                 domain_counts("A"),
                                 {"copy  &IN=_tkrig &OUT=A_krig_all1", "copy  &IN=W_pgrm_all1 &OUT=_tkrig"},
                                 domain_counts("W"),
                                 {"copy  &IN=_tkrig &OUT=W_krig_all1", "copy  &IN=B_pgrm_all1 &OUT=_tkrig"},
                                 domain_counts("B"),
                                 {"copy  &IN=_tkrig &OUT=B_krig_all1"}});
  EXPECT_EQ(driver.transcript, expected);
  // A chain run ends without a box, on the progress window, and returns to the chain.
  EXPECT_TRUE(driver.message_texts().empty());
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "Kriging Complete");
  EXPECT_FALSE(forms::find_form(frm_krig::form_name)->loaded());
  EXPECT_FALSE(forms::find_form("frmMain")->visible());
  EXPECT_EQ(g_step_done, kTrue);
}

// The log of a run over one domain whose dip domains have no cells: header, the reef's entries,
// the domain's entries and the closing lines, headings 14-point bold and the rest 11-point.
TEST_F(KrigRun, LogHoldsHeaderDomainAndClosing) {
  choose({13}, {"AU"});
  cell_counts = {"", ""};
  driver.expect_message("Complete");
  apply();

  const std::string stars(59, '*');
  const std::string underscores(71, '_');
  const Lines expected = {
      "",  // the break that opens the first heading
      "Grade Estimation", "Date \t03/14/26  Time 09:30:00", "Composite File type selected is :[COMPALL1]", "",
      "Selected to use the Local/Global mean model for estimation.", "Rotation =False", underscores,
      "Reef      - A1", "Parameter - AU", underscores, "Number of domain perimeters          :1",
      "Number of soft domain perimeters :1", "Number of dip domain perimeters  :2", "", "", "AU  domain :3",
      "", "Select composited data from filecompALL1", "using perimeter file A1dom_per",
      "using DOM = 103 (Soft boundary is used)", "retrieval criteria : REEF=A1", "parameter :AU",
      "output file :_tmpest", "", " Statistics for the selected composite samples within the hard boundary",
      "Parameter \t\t\tAU", "Total number of records :\t12", "Total number of samples :\t11",
      "Minimum value :\t\t0.5", "Maximum value  :\t\t9.5",
      "Mean :\t\t\t\t2.346",       // 2.34567 to 3 places
      "Variance :\t\t\t1.000012",  // 1.0000125 to 6 places, the half to the even 2
      "", " Statistics for the selected composite samples within the soft boundary", "Parameter \t\t\tAU",
      "Total number of records :\t20", "Total number of samples :\t18", "Minimum value :\t\t0.1",
      "Maximum value:\t\t12", "Mean:\t\t\t\t2.5", "Variance:\t\t\t1.5", "", "", "Select",
      "Select cells form proportional model file - A1_pgrm_ALL1", "using perimeter file - A1dom_per",
      "using DOM = 3", "output file - dommodAU_ALL1", "Dip domain - 1",
      "Select cells within dip domain 1 from file - A1d3m_ALL1 using perimeter file - A1dipdom_per using "
      "PVALUE = 1",
      "The number of cells selected for estimation : 0", "Dip domain - 2",
      "Select cells within dip domain 2 from file - A1d3m_ALL1 using perimeter file - A1dipdom_per using "
      "PVALUE = 2",
      // A line typed after a text ends the text's paragraph.
      "The number of cells selected for estimation : 0" + kHyphens,
      "Kriging Run completed 03/14/26  09:30:00", kHyphens, "", ""};
  EXPECT_EQ(log_paragraphs(), expected);

  const auto paragraphs = office::Document::read("C:\\proj\\log_krig.doc").paragraphs();
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const bool heading = expected[i] == "Grade Estimation" || expected[i] == "Select" ||
                         expected[i].rfind("Dip domain - ", 0) == 0 ||
                         expected[i].rfind(" Statistics", 0) == 0;
    for (const auto& run : paragraphs[i].runs) {
      SCOPED_TRACE(expected[i]);
      if (run.text.empty()) continue;
      EXPECT_EQ(run.bold, heading);
      if (i > 0) {
        EXPECT_EQ(run.size, heading ? 14 : 11);
      }
    }
    EXPECT_EQ(paragraphs[i].space_after, 0);
  }
}

TEST_F(KrigRun, NextRunAppendsUnlessTheLogIsDeleted) {
  // A reef without domains: each run estimates nothing and writes its log.
  domains = "";
  soft_domains = "";
  dip_domains = "";
  choose({13}, {"AU"});
  driver.expect_message("Complete");
  apply();
  const Lines one_run = log_paragraphs();
  ASSERT_GT(one_run.size(), 5u);
  EXPECT_EQ(one_run[5], "Selected to use the Local/Global mean model for estimation.");

  // The run ended on the main window; the user opens the step again.
  choose({13}, {"AU"});
  driver.expect_message("Complete");
  apply();
  const Lines two_runs = log_paragraphs();
  // The second header goes on from the open last paragraph of the first run.
  ASSERT_EQ(two_runs.size(), 2 * one_run.size() - 1);
  EXPECT_EQ(two_runs[one_run.size()], "Grade Estimation");

  choose({13}, {"AU"});
  forms::instance<frm_krig>().Check2.set_value(forms::vbChecked);
  driver.expect_message("Complete");
  apply();
  EXPECT_EQ(log_paragraphs(), one_run);
}

TEST_F(KrigRun, NoReefTickedRunsNothing) {
  apply();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(forms::instance<frm_krig>().visible() || forms::instance<frm_krig>().loaded());
  EXPECT_EQ(read_file("C:\\proj\\log_krig.doc"), "");
}

TEST_F(KrigRun, WordStillRunningAsksAgainUntilCancelled) {
  choose({13}, {"AU"});
  krig_host->word_running = 5;
  driver.expect_message("Please exit Microsoft Word before continuing with this process", dialogs::vbOK);
  driver.expect_message("Please exit Microsoft Word before continuing with this process", dialogs::vbCancel);
  apply();
  EXPECT_TRUE(driver.transcript.empty());  // nothing sent, nothing unloaded
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(read_file("C:\\proj\\log_krig.doc"), "");
}

// The mended ending: a failure outside the dip domains (here the start model cannot be copied) still
// closes the log with a line saying why, saves it, and hands the main window back with a message.
TEST_F(KrigRun, StoppedRunSavesItsLogAndShowsTheMainWindow) {
  choose({13}, {"AU"});
  recorder.raise_on("copy  &IN=A1_pgrm_ALL1", "File A1_pgrm_ALL1 not found");
  driver.expect_message(
      "The kriging run stopped: File A1_pgrm_ALL1 not found\nThe log of the run so far is saved in "
      "log_krig.doc.",
      dialogs::vbOK);
  apply();
  const Lines log = log_paragraphs();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 4], "Kriging Run stopped 03/14/26  09:30:00 : File A1_pgrm_ALL1 not found");
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
  EXPECT_FALSE(forms::find_form("MDIForm1")->loaded());
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(logged_numbers(), std::vector<int>{293});
}

// The mended unit of failure: a dip domain whose cell count cannot be read between two good ones
// gets its critical lines and no estimate; the others go on and the end counts the failure.
TEST_F(KrigRun, FailingDipDomainBetweenTwoGoodOnesIsCountedAndTheRunGoesOn) {
  choose({13}, {"AU"});
  dip_domains = "1\r\n2\r\n3\r\n";
  cell_counts = {"", std::nullopt, ""};  // the package writes no count for dip domain 2
  // The box gives the first critical error itself.
  driver.expect_message(
      "Grade Estimation did not finish:\n1 dip domains could not be estimated (the first: dip domain 2 of "
      "domain 3 of reef A1, AU: cell count of dip domain 2 of domain 3: the package wrote nothing back)",
      dialogs::vbOK);
  apply();
  const Lines log = log_paragraphs();
  const auto failed =
      std::find(log.begin(), log.end(),
                "*****Critical error! - dip domain 2 of domain 3 of reef A1, AU: cell count of dip "
                "domain 2 of domain 3: no _Tcount.TXT was written");
  ASSERT_NE(failed, log.end());
  EXPECT_EQ(*(failed + 1), "*****Its cells are left as they were.");
  EXPECT_NE(std::find(log.begin(), log.end(), "Dip domain - 3"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Dip domains not estimated because of errors : 1"), log.end());
  // Dip domain 3 was selected and counted after the failure.
  EXPECT_EQ(std::count(driver.transcript.begin(), driver.transcript.end(),
                       "output  &IN=_tmpc @CSV=1 @NODD=1 @ECHO=0 '_Tcount.TXT'"),
            3);
  EXPECT_EQ(driver.transcript.back(), "copy  &IN=_tkrig &OUT=A1_krig_ALL1");
  EXPECT_EQ(g_step_done, kFalse);

  // A chain run shows no box: the chain's summary takes the same words.
  choose({13}, {"AU"});
  cell_counts = {"", std::nullopt, ""};
  g_batch_flag = kTrue;
  clear_last_failure_reason();
  m_krig_p014();
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(last_failure_reason(),
            "1 dip domains could not be estimated (the first: dip domain 2 of domain 3 of reef A1, AU: cell "
            "count of dip domain 2 of domain 3: the package wrote nothing back)");
}

struct BoxCase {
  const char* name;
  std::function<void()> type;
  std::string message;
};

// A discretisation box of the kriging form or a grade cell-size box of the origins form that breaks
// its rule stops the run before anything is sent, naming the box by its caption; also in a chain run,
// which starts without the form's Apply.
TEST_F(KrigRun, BoxesThatBreakTheirRulesRefuseTheRun) {
  auto& krig = forms::instance<frm_krig>();
  auto& prop = forms::instance<FRM_PROP>();
  const std::string points = "\" of the Kriging form must hold a whole number from 1 to 100 (it holds \"";
  const std::string cell =
      "\" of the Select Block Model Origins form must hold a number above 0 and at most 10000 "
      "(it holds \"";
  const std::string tail = "\"). The kriging run did not start.";
  const BoxCase cases[] = {
      {"letter", [&] { krig.Text1.set_text("5a"); }, "The box \"Xpoints" + points + "5a" + tail},
      {"empty", [&] { krig.Text3.set_text(" "); }, "The box \"Zpoints" + points + " " + tail},
      {"zero", [&] { krig.Text2.set_text("0"); }, "The box \"Ypoints" + points + "0" + tail},
      {"fraction", [&] { krig.Text2.set_text("2.5"); }, "The box \"Ypoints" + points + "2.5" + tail},
      {"past any range", [&] { krig.Text1.set_text("1e308"); },
       "The box \"Xpoints" + points + "1e308" + tail},
      {"cell size", [&] { prop.Text1[45].set_text("-2.5"); },
       "The box \"Y Cell Size (Grade Unrotated)" + cell + "-2.5" + tail},
      {"rotated cell size", [&] { prop.Text1[56].set_text("x"); },
       "The box \"Z Cell Size (Grade Rotated)" + cell + "x" + tail},
      {"chain run",
       [&] {
         g_batch_flag = kTrue;
         krig.Text3.set_text("abc");
       },
       "The box \"Zpoints" + points + "abc" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    choose({13}, {"AU"});
    krig.show();
    c.type();
    driver.expect_message(c.message);
    if (g_batch_flag != 0)
      m_krig_p014();
    else
      apply();
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_EQ(g_step_done, kFalse);
    krig.unload();
    prop.unload();
    g_batch_flag = kFalse;
  }
}

TEST_F(KrigRun, BoxesGoIntoTheCommandsTrimmed) {
  insert("Spar", {"A1", 3, 1, "AU", 31, 2, 100, 50, 10, 0, 0, 0, 3, 1, 3, 5, 20, 2, 4, 20, 3, 2, 20, 4});
  choose({13}, {"AU"});
  dip_domains = "1\r\n";
  cell_counts = {"1\r\n"};
  auto& krig = forms::instance<frm_krig>();
  krig.show();
  krig.Text1.set_text(" 5 ");
  forms::instance<FRM_PROP>().Text1[44].set_text("2 ");
  // The variogram extracts are not scripted: the dip domain fails after the estimation was sent.
  driver.expect_message(
      "Grade Estimation did not finish:\n1 dip domains could not be estimated (the first: dip domain 1 of "
      "domain 3 of reef A1, AU: F of the variogram model 31 of vparA1_AU_ALL1: the package wrote nothing "
      "back)");
  apply();
  const auto ffunc = std::find_if(driver.transcript.begin(), driver.transcript.end(),
                                  [](const std::string& c) { return c.rfind("ffunc ", 0) == 0; });
  ASSERT_NE(ffunc, driver.transcript.end());
  EXPECT_EQ(*ffunc,
            "ffunc  &VMODPARM=_vmod &OUT=_tffunc @VMODNUM=31 @LOG=0 @IPOINTS=5 @JPOINTS=5 @KPOINTS=3 '2' "
            "'2.5' '10' '!'");
}

}  // namespace
