// "Add Geo and Grade Models": the commands sent per operation code, the report written, the inputs
// looked for, the run modes and every ending, against the recorder with scripted statistics files.
#include "combination/m_op7_p015.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "blockmodels/block_model_operations.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "combination_commands.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using namespace combination_testing;

// The statistics before the merge (profiles 1 to 5, 3D), with g_time_delay 40: a wait is "wait 40",
// a tenth "wait 4", ten delays "wait 100" (the bar moves at most 100 times).
Lines pre_merge(const std::string& geomodel, const std::string& reef, const std::string& ft) {
  // The whole transcript is compared, so this order and these waits are exact. The list holds only
  // while the scratch models do not exist yet: a run that finds one sends a "delete" command
  // before writing it. A test that runs twice therefore has to remove _tmpp25, statsggb and
  // tcompall in between.
  return {"extra  &IN=" + geomodel + " &OUT=_tmpp25 @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'",
          "stats  &IN=_tmpp25 &OUT=STATSGGB" + kSeventeen,
          stats_output("statsggb", "STATSGGB.TXT"),
          "extra  &IN=comp" + ft + " &OUT=tcompall @ECHO=0 'MGT=LENGTH*AU' '' 'GO'",
          "stats  &IN=tcompall &OUT=statsdata '' {REEF='" + reef + "'}",
          "wait 4",
          stats_output("statsdata", "STATSdata.TXT"),
          "wait 40",
          "unload-all-data",
          "wait 40",
          "extra  &IN=" + reef + "stm &OUT=_tmpvol @ECHO=0 'VOL=XINC*YINC*ZINC' '' 'GO'",
          "stats  &IN=_tmpvol &OUT=_tmps *F1=VOL ''",
          "wait 100",
          "output  &IN=_tmps *F1=TOTAL @CSV=1 @NODD=0 @ECHO=0 '_tmps.txt'",
          "wait 40",
          "extra  &IN=" + reef + "_pgrm_ALL1 &OUT=_tmpp50 @ECHO=0 'VOL=XINC*YINC*ZINC*PROPGR' '' 'GO'",
          "stats  &IN=_tmpp50 &OUT=STATSp50" + kSeventeen,
          stats_output("statsp50", "STATSP50.TXT"),
          "wait 100"};
}

// Onto the geological prototype (3D), into the geological model, cells with PROPG kept.
Lines merge(const std::string& prototype, const std::string& geomodel) {
  // Takes up _tmpm2, where the grade model's own commands leave their result, and ends in _tmpm7,
  // which the next command reads: a plain copy for a kriged model, the rescaling of the classes
  // for code 7.
  return {"slimod  &PROTO=" + prototype + " &IN=_tmpm2 &OUT=_tmpm3",
          "sortx  &IN=_tmpm3 &OUT=_tmpm4 *KEY1=IJK @BINS=5 @ORDER=1",
          "wait 40",
          "addmod  &IN1=" + geomodel + " &IN2=_tmpm4 &OUT=_tmpm5a @TOLERNCE=0.01",
          "wait 40",
          "copy  &IN=_tmpm5a &OUT=_tmpm6 {PROPG>0.000001} ",
          "sortx  &IN=_tmpm6 &OUT=_tmpm7 *KEY1=IJK @BINS=5 @ORDER=1"};
}

// The first statistics go back to _tmpm2, the grade model as it was before the merge; the second
// ones read the combined model. STATSGB.TXT and statscom1.txt therefore describe different models,
// although the report labels rows from both "Combined".
Lines post_merge(const std::string& output) {
  return {"stats  &IN=_tmpm2 &OUT=STATSGB ''",
          "wait 40",
          stats_output("statsgb", "STATSGB.TXT", true),
          "wait 100",
          "extra  &IN=" + output + " &OUT=_tmpcom @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'",
          "stats  &IN=_tmpcom &OUT=statscom" + kSeventeen,
          stats_output("statscom", "statscom1.txt"),
          "wait 100"};
}

// Sets up a run that succeeds: profile 3, the kriged operation code, reef A1 ticked, its inputs
// present and every statistics text scripted. A test changes one thing from there, so what differs
// in the transcript or the report comes from that change.
class Combination : public helpers_testing::RecordedProject {
 protected:
  Combination() {
    testing_support::register_shell_windows();
    // A one-digit hour, minute and second show the padding in the report header: 9, 5, 3 becomes
    // 09:05:03.
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
    g_site_profile = 3;
    // Code 30 reads the kriged model A1_krig_ALL1; the tests that set 7 read A1_tpgp_ALL1 instead.
    g_op_code = 30;
    write("OXV.mdb", "");
    // The place in this list is the index of the reef's box: A1 is box 1 and B is box 2, which
    // tick() relies on.
    write("reef_4.txt", "A1\r\nB\r\n");
    // The first line is the count, the others the grades. Six cut-offs bound seven classes, hence
    // TP1 to TP7 and GP1 to GP7 in the expected commands.
    write("cur_cutoff.txt", "6\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n");
    // Empty files are enough, because the run only needs to find them; its figures come from the
    // scripted texts below. Both reefs share sprogeo, while each has its own geological and grade
    // model.
    for (const char* model : {"A1_pgeom", "sprogeo", "A1_krig_ALL1", "A1_tpgp_ALL1", "A1_ldc_ALL1", "B_pgeom",
                              "B_krig_ALL1", "B_tpgp_ALL1"})
      write(std::string(model) + ".dm", "");
    // The files the package writes, scripted; the models a run makes, as the package leaves them.
    recorder.write_outputs("mod", {"PROPG", "AU", "TP1"});  // every reef cell graded
    // Some outputs are looked for on disk after their command, and a missing one ends the reef.
    // The recorder runs no package, so these files have to be scripted even though they are empty.
    recorder.write_file_on("&OUT=_tmpp25 ", "_tmpp25.dm", "");
    recorder.write_file_on("&OUT=STATSGGB", "statsggb.dm", "");
    recorder.write_file_on("&OUT=tcompall ", "tcompall.dm", "");
    // The PROPG row becomes the first "Geo model" row of the report: 38 samples, with 0.0123456789
    // and 0.4567891 cut to six decimals as .012346 and .456789. The last figure of the VOL row,
    // 49380, becomes the geological volume.
    recorder.write_file_on("'STATSGGB.TXT'", "STATSGGB.TXT",
                           std::string(kStatsHead) +
                               "PROPG,40,38,0.0123456789,1,0.4567891,17.36\r\n"
                               "DISSOL,40,40,0,1,0.25,10\r\n"
                               "VOL,40,40,0,2500,1234.5,49380\r\n");
    // The average grade of the data is weighted by length: the MGT total 50 over the LENGTH total
    // 15 gives 3.3333, not the 4.1 that stands as the mean of the MGT row.
    recorder.write_file_on(
        "'STATSdata.TXT'", "STATSdata.TXT",
        std::string(kStatsHead) + "LENGTH,12,12,0.5,2,1.25,15\r\nMGT,12,11,0.005,60,4.1,50\r\n");
    // The total stands under a heading line, and the report gives it as the volume of the start
    // model.
    recorder.write_file_on("'_tmps.txt'", "_tmps.txt", "TOTAL\r\n50000\r\n");
    recorder.write_file_on(
        "'STATSP50.TXT'", "STATSP50.TXT",
        std::string(kStatsHead) + "PROPGR,20,20,0.05,1,0.625,12.5\r\nVOL,20,20,125,2500,1562.5,31250\r\n");
    // One record is enough here, as the command that writes this file asks for RECORDNO=1.
    recorder.write_file_on("'_TMP.CSV'", "_TMP.CSV",
                           "XC,YC,ZC,PROPGR,AUOK,AUSK,OAU,SAU\r\n1,2,3,1,2.5,2.4,.1,.2\r\n");
    // This extract has a VARIANCE column between MEAN and TOTAL. Its minimum lies halfway at the
    // sixth decimal: 0.0500005 is reported as .05, not .050001, and 0.6250004 as .625.
    recorder.write_file_on("'STATSGB.TXT'", "STATSGB.TXT",
                           "FIELD,NRECORDS,NSAMPLES,MINIMUM,MAXIMUM,MEAN,VARIANCE,TOTAL\r\n"
                           "PROPGR,20,20,0.0500005,1,0.6250004,0.08,12.5\r\n"
                           "AU,20,20,0.5,9.5,2.5,1.5,50\r\n");
    // The PROPG minimum tests a very small number: 0.0000125 rounds to 0.000012 at six decimals
    // and is reported as 1.2E-05.
    recorder.write_file_on(
        "'statscom1.txt'", "statscom1.txt",
        std::string(kStatsHead) +
            "PROPG,38,38,0.0000125,1,0.5,19\r\nAU,38,38,0.5,9.5,2.4,91.2\r\nVOL,38,38,0,2500,1300,49400\r\n");
    // Hiding the modal form is what answers it. The code then starts the names of the combined
    // models of a form run, as in rr_A1mod_ALL1; a chain run uses gc instead.
    driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });  // "rr", Ruvessa Ridge
    tick("A1");
  }
  // The clock is shared by the whole process, so the fixed time would otherwise carry over into
  // later tests.
  ~Combination() override { base::reset_clock(); }

  // Binary mode keeps each \r\n as given on every platform. An existing file is replaced, so
  // writing "" also empties the log between two runs of one test.
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const { return project.read_text(name); }
  // A file that is not there is no error, so a case may remove one without checking for it first.
  void remove(const std::string& name) { std::filesystem::remove(base::resolve("C:\\proj\\" + name)); }
  // Every name other than "A1" ticks box 2. A test with another reef list has to set its box
  // itself.
  void tick(const std::string& reef) { forms::instance<frm_reefs>().rcb[reef == "A1" ? 1 : 2].set_value(1); }
  // The lines of log_gg.txt.
  Lines log_lines() const { return crlf_lines(read("log_gg.txt")); }
  // Compares whole lines, so the blanks inside and at the end of a report line count: ".456789 "
  // matches only with its last blank.
  bool logged(const std::string& line) const {
    const Lines lines = log_lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // False when the form is hidden and also when no form of that name is found.
  bool main_window_shown() const {
    const forms::Form* main = forms::find_form("frmMain");
    return main && main->visible();
  }
};

// Follows one kriged reef from the first command to the report. The scripted texts carry different
// figures, so a row filled from the wrong file shows up in the log.
TEST_F(Combination, KrigedModelOfProfile3) {
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  // Each command reads what the previous one wrote, moving between _tmpm1, _tmpm and _tmpm2, and
  // the chain must end in _tmpm2 for the merge. AU starts as absent and then takes the AUOK
  // estimate. A kriged model has one class, so TP1 gets the whole PROPGR, GP1 gets AU and classes
  // 2 to 7 are zero.
  const Lines kriged = {
      "wait 40",
      "extra  &IN=A1_krig_ALL1 &OUT=_tmpm1 @ECHO=0 'REEF;A8=\"A1\"' 'AU=absent()' '' 'GO'",
      "copynr  &IN=_tmpm1 &OUT=_tmpm2",
      "output  &IN=_tmpm2 @CSV=1 @NODD=0 @ECHO=0 {RECORDNO=1} '_TMP.CSV' ''",
      "wait 0",  // a hundredth of 40
      "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'AU=AUOK' '' 'GO'",
      "extra  &IN=_tmpm1 &out=_tmpm @ECHO=0 'ERASE (AUOK,AUSK,AUI,AUEO,AUES,AURS,AULG,AULO,AULS)' '' 'GO'",
      "extra  &IN=_tmpm &out=_tmpm2 @ECHO=0 'ERASE (OAU,SAU)' '' 'GO'",
      "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'TP1=PROPGR' 'TP2=0' 'TP3=0' 'TP4=0' 'TP5=0' 'TP6=0' 'TP7=0' '' "
      "'GO'",
      "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'GP1=AU' 'GP2=0' 'GP3=0' 'GP4=0' 'GP5=0' 'GP6=0' 'GP7=0' '' "
      "'GO'"};
  // The second command lowers each cell to its filled height and keeps its base. With ZC 10, ZINC
  // 4 and PROPG .5 the base ZCB is 8, ZINC becomes 2 and ZC becomes 9. ZCB has to be worked out
  // first, while ZINC is still the full height.
  const Lines finals = {
      "extra  &IN=rr_A1mod_ALL1 &OUT=A1_finmod_p @ECHO=0 "
      "'ERASE(NUMSAMP,MINDIS,SVOL,VT,DIP,FILLVOL,VOIDVOL)' '' "
      "'GO'",
      "extra  &IN=A1_finmod_p &OUT=_tmpm @ECHO=0 'ZCB=ZC-(ZINC/2)' 'ZINC=ZINC*PROPG' 'ZC=ZCB+(ZINC/2)' '' "
      "'GO'",
      "promod  &IN=_tmpm &OUT=A1_finmod_s *KEY1=PROPG @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 "
      "@ACCURACY=0.001 @PRINT=0 @ECHO=0"};
  // Between merge and statistics a kriged model is only copied to its final name. The two
  // A1_finmod models come last, since they are made from that combined model.
  EXPECT_EQ(driver.transcript, joined({{"unload-all-data"},
                                       pre_merge("A1_pgeom", "A1", "all1"),
                                       kriged,
                                       merge("sprogeo", "A1_pgeom"),
                                       {"copy  &IN=_tmpm7 &OUT=rr_A1mod_ALL1"},
                                       post_merge("rr_A1mod_ALL1"),
                                       finals}));
  // Each statistics file feeds its rows.
  const Lines lines = log_lines();
  // Stops the test on a short log, because the next check takes the first eleven lines by
  // iterator.
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 11),
            (Lines{"", "Ruvessa Ridge", "", std::string(71, '_'), "Date :12/31/26   time :09:05:03",
                   std::string(71, '_'), "", std::string(30, '-'), "Reef: A1", std::string(30, '-'), ""}));
  // The two "Combined" proportion rows differ by source: the one with 38 samples is the PROPG row
  // of statscom1.txt, the one with 20 is the PROPGR row of STATSGB.TXT.
  for (const std::string line :
       {"Geo model     | 38           | .012346      | 1            | .456789 ",
        "Combined      | 38           | 1.2E-05      | 1            | .5 ",
        "Grade  model  | 20           | .05          | 1            | .625 ",
        "Combined      | 20           | .05          | 1            | .625 ",
        "Data          |ALL1          | .5           | 2            | 1.25 ",
        "Data          |              |              |              | 3.3333 ",  // 50 / 15
        // The grade rows of a kriged model: its estimate AU, before the merge and combined.
        "Kriged model  |              | .5           | 9.5          | 2.5 ",
        "Combined      |              | .5           | 9.5          | 2.4 ", "Start Model (stmod) : 50000 ",
        "Geo    model        : 49380 ", "Grade  model        : 31250 ", "Combined model      : 49400 ",
        "Final models A1_finmod_p and A1_finmod_s made from rr_A1mod_ALL1 (geological model A1_pgeom)"})
    EXPECT_TRUE(logged(line)) << line;
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(g_current_reef, "A1");
  EXPECT_TRUE(main_window_shown());
  EXPECT_TRUE(log->entries().empty());
}

// Code 7: the grade model copied, then each class of the cut-off list rescaled to the geological
// proportion; the grade rows of the report on the first selected variable.
TEST_F(Combination, PostProcessedModelRescalesTheClassesOfTheCutoffList) {
  // The last member holds only the first 18 characters of the closing report line, up to and
  // including the colon; the figures after it are not compared.
  struct Case {
    const char* cutoffs;
    std::string rescale;
    const char* last_gp_line;
  };
  // Dividing by PROPGR and multiplying by PROPG keeps the shares of the classes while their sum
  // moves from one proportion to the other. With TP1 .2, PROPGR .5 and PROPG 1, TP1 becomes .4.
  const Case cases[] = {
      {"6\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n",
       "extra  &IN=_tmpm7 &OUT=rr_A1mod_ALL1 @ECHO=0 'TP1=TP1/PROPGR*PROPG' 'TP2=TP2/PROPGR*PROPG' "
       "'TP3=TP3/PROPGR*PROPG' 'TP4=TP4/PROPGR*PROPG' 'TP5=TP5/PROPGR*PROPG' 'TP6=TP6/PROPGR*PROPG' "
       "'TP7=TP7/PROPGR*PROPG' 'GO'",
       "GP7      2.0 >   :"},
      // Four cut-offs: TP1..TP5 only, and five GP lines.
      {"4\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n",
       "extra  &IN=_tmpm7 &OUT=rr_A1mod_ALL1 @ECHO=0 'TP1=TP1/PROPGR*PROPG' 'TP2=TP2/PROPGR*PROPG' "
       "'TP3=TP3/PROPGR*PROPG' 'TP4=TP4/PROPGR*PROPG' 'TP5=TP5/PROPGR*PROPG' 'GO'",
       "GP5      1.1 >   :"},
  };
  g_op_code = 7;
  write("rr_A1mod_ALL1.dm", "");  // from an earlier run
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cutoffs);
    // The end of a form run closes the background window and the step forms in it.
    tick("A1");
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.transcript.clear();
    // The first pass leaves these files behind, and the second would then send delete commands
    // that the expected list does not have.
    for (const char* scratch : {"_tmpp25.dm", "statsggb.dm", "tcompall.dm"}) remove(scratch);
    // With an empty log, a line of the first pass cannot satisfy the checks of the second.
    write("log_gg.txt", "");
    write("cur_cutoff.txt", c.cutoffs);
    driver.expect_message("Complete");
    m_op7_p015(CombinationRun::Form);
    // Code 7 ends with the statistics of the combined model; the A1_finmod commands of a kriged
    // run do not follow.
    EXPECT_EQ(driver.transcript, joined({{"unload-all-data"},
                                         pre_merge("A1_pgeom", "A1", "all1"),
                                         {"wait 40", "copy  &IN=A1_tpgp_ALL1 &OUT=_tmpm2 "},
                                         merge("sprogeo", "A1_pgeom"),
                                         {"delete  &IN=rr_A1mod_ALL1 @CONFIRM=0", c.rescale},
                                         post_merge("rr_A1mod_ALL1")}))
        << "the first run's combined model is deleted before it is written again";
    // The report closes with its GP lines, so the last one shows how many classes were written:
    // GP7 for six cut-offs, GP5 for four.
    EXPECT_EQ(log_lines().back().substr(0, 18), c.last_gp_line);
    // The row keeps the label "Kriged model" for a post-processed model too. Its figures are those
    // of the AU row of STATSGB.TXT, AU being the variable selected above.
    EXPECT_TRUE(logged("Kriged model  |              | .5           | 9.5          | 2.5 "));
  }
}

TEST_F(Combination, AMissingInputLeavesItsReefOutAndIsNamed) {
  struct Case {
    const char* missing;
    const char* reason;
  };
  const Case cases[] = {
      {"A1_pgeom.dm", "The geological model A1_pgeom.dm is missing. Geological Block Models makes it."},
      {"sprogeo.dm", "The geological prototype sprogeo.dm is missing. Geological Block Models makes it."},
      {"A1_krig_ALL1.dm", "The grade model A1_krig_ALL1.dm is missing. Grade Estimation makes it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    // Both reefs are ticked again for each case, because a form run closes the step forms and
    // their choices go with them.
    tick("A1");
    tick("B");
    driver.transcript.clear();
    write("log_gg.txt", "");
    // Puts back the input that the previous case removed, so that exactly one is missing at a
    // time.
    for (const char* model : {"A1_pgeom.dm", "sprogeo.dm", "A1_krig_ALL1.dm"}) write(model, "");
    remove(c.missing);
    // The prototype serves both reefs, so without it B is refused as well and the message gets a
    // second line. The other two files belong to A1 alone.
    const bool prototype_missing = std::string(c.missing) == "sprogeo.dm";
    const std::string b_line =
        std::string("B: The geological prototype sprogeo.dm is missing. Geological Block Models makes it.");
    driver.expect_message("These reefs were not combined:\r\nA1: " + std::string(c.reason) +
                              (prototype_missing ? "\r\n" + b_line : ""),
                          dialogs::vbOK);
    m_op7_p015(CombinationRun::Form);
    EXPECT_TRUE(logged("Reef A1 not combined: " + std::string(c.reason)));
    // Not even the statistics before the merge may be sent, so the inputs have to be looked for
    // ahead of the first command of a reef.
    for (const auto& command : driver.transcript)
      EXPECT_EQ(command.find("A1"), std::string::npos) << "nothing is sent for A1: " << command;
    const bool b_combined = std::find(driver.transcript.begin(), driver.transcript.end(),
                                      "copy  &IN=_tmpm7 &OUT=rr_Bmod_ALL1") != driver.transcript.end();
    EXPECT_EQ(b_combined, !prototype_missing) << "the next reef goes on";
    // One reef left out is enough to keep the step from counting as done, even when B was
    // combined.
    EXPECT_EQ(g_step_done, kFalse);
    EXPECT_TRUE(main_window_shown());
  }
}

TEST_F(Combination, ScratchFilesAreDeletedBeforeTheCommandThatWritesThem) {
  g_op_code = 7;
  forms::instance<frm_sel_var>().List2.add_item("AU");
  for (const char* scratch : {"_tmpm2.dm", "_tmpm3.dm", "statsdata.dm"}) write(scratch, "");
  write("statsdata.txt", "an earlier run's statistics");
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  // True only when the second command comes directly after the first occurrence of the first one;
  // a later place does not count. The end checks come before the dereference, so a command that
  // was never sent gives false.
  const auto before = [&](const std::string& first, const std::string& second) {
    const auto a = std::find(driver.transcript.begin(), driver.transcript.end(), first);
    return a != driver.transcript.end() && a + 1 != driver.transcript.end() && *(a + 1) == second;
  };
  EXPECT_TRUE(before("delete  &IN=_tmpm2 @CONFIRM=0", "copy  &IN=A1_tpgp_ALL1 &OUT=_tmpm2 "));
  EXPECT_TRUE(before("delete  &IN=_tmpm3 @CONFIRM=0", "slimod  &PROTO=sprogeo &IN=_tmpm2 &OUT=_tmpm3"));
  EXPECT_NE(read("statsdata.txt"), "an earlier run's statistics");
}

TEST_F(Combination, AStatisticsTextTheOutputDidNotWriteEndsTheRunWithItsContext) {
  // The stale text of an earlier run is removed first, so it cannot be read as this reef's.
  write("statsdata.txt", std::string(kStatsHead) + "LENGTH,1,1,1,1,1,1\r\n");
  // The fixture scripts this same command to write the file. Deleting it here leaves the run with
  // an output command that was sent but produced nothing.
  recorder.on_command("'STATSdata.TXT'",
                      [this](const std::string&) { base::kill("C:\\proj\\STATSdata.TXT"); });
  m_op7_p015(CombinationRun::Form);
  // Asserting that there is exactly one entry also covers the entries()[0] reads that follow.
  ASSERT_EQ(logged_numbers(), std::vector<int>{324});
  EXPECT_EQ(log->entries()[0].context, "Error in composite file");
  EXPECT_EQ(log->entries()[0].unit_name, "m_op7_p015");
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(main_window_shown()) << "a failed run still shows a window";
  EXPECT_FALSE(forms::find_form("frm_message")->loaded());
}

TEST_F(Combination, AFileACommandDidNotWriteEndsTheReefWithItsContext) {
  // A missing statistics model is handled differently from a missing statistics text: the reef is
  // listed in the closing message with the context as its reason, and the run is not stopped by a
  // logged error.
  recorder.on_command("&OUT=STATSGGB", [](const std::string&) { base::kill("C:\\proj\\statsggb.dm"); });
  driver.expect_message(
      "These reefs were not combined:\r\nA1: Error in getting stats for geological model before merge. "
      "Datamine "
      "Stats option (_tmp25.dm)");
  m_op7_p015(CombinationRun::Form);
  // The stats command must be the last one sent, without even a wait after it.
  EXPECT_EQ(driver.transcript.back(), "stats  &IN=_tmpp25 &OUT=STATSGGB" + kSeventeen)
      << "tested once, no poll";
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(Combination, TheCutoffFileIsCheckedBeforeAnythingIsMerged) {
  struct Case {
    const char* content;  // nullptr: no file
    const char* message;  // nullptr: none
  };
  // Both cases leave the same context in the error log, but only the list that does not increase
  // brings up a message.
  const Case cases[] = {
      {nullptr, nullptr},
      {"2\r\n0.7\r\n0.5\r\n",
       "The cut-off file cur_cutoff.txt has cut-off grades that do not increase (0.7 then 0.5)"},
  };
  for (const auto& c : cases) {
    driver.transcript.clear();
    tick("A1");
    // Removed in either case, so that a case without content really runs without the file.
    remove("cur_cutoff.txt");
    if (c.content) write("cur_cutoff.txt", c.content);
    if (c.message) driver.expect_message(c.message);
    m_op7_p015(CombinationRun::Form);
    EXPECT_EQ(driver.transcript, Lines{"unload-all-data"});
    // The log keeps the entries of earlier cases, so the last one is the entry of this case.
    EXPECT_EQ(log->entries().back().context, "No cut-off file (cur_cutff.txt)");
    EXPECT_TRUE(main_window_shown());
  }
}

TEST_F(Combination, TheReportWritesNoCutoffFileWhenItIsGone) {
  // The file disappears at the last statistics output, after the check at the start has passed, so
  // it is the report that finds it gone.
  recorder.on_command("'statscom1.txt'", [](const std::string&) { base::kill("C:\\proj\\cur_cutoff.txt"); });
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  // The GP1 line is still written, with blanks in place of the cut-off and the figures. Looking
  // for the file must not create an empty one either, which the next check covers.
  EXPECT_TRUE(logged("GP1    < :" + std::string(39, ' ')));
  EXPECT_FALSE(base::file_exists("C:\\proj\\cur_cutoff.txt"));
}

TEST_F(Combination, TheRunModeNotALeftBatchFlagDecidesNamesAndEnd) {
  g_batch_flag = kTrue;  // left set by a chain
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  EXPECT_NE(
      std::find(driver.transcript.begin(), driver.transcript.end(), "copy  &IN=_tmpm7 &OUT=rr_A1mod_ALL1"),
      driver.transcript.end());
  EXPECT_TRUE(main_window_shown());

  // A chain run: gc names, no message, the background window back, the model boxes put away.
  forms::instance<frm_geo_num>().show();
  // Hidden beforehand, so that the check after the chain run shows whether that run brought the
  // main window up.
  hide_main_window();
  driver.transcript.clear();
  tick("A1");
  // No message is expected here: a chain run ends without "Complete", and the flag left set above
  // did not make the form run behave that way.
  m_op7_p015(CombinationRun::Chain);
  EXPECT_NE(
      std::find(driver.transcript.begin(), driver.transcript.end(), "copy  &IN=_tmpm7 &OUT=gc_A1mod_ALL1"),
      driver.transcript.end());
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
  EXPECT_FALSE(forms::instance<frm_geo_num>().loaded());
  EXPECT_FALSE(main_window_shown());
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(Combination, SeveralGeologicalModelsSayWhichGaveTheFinalModels) {
  auto& numbers = forms::instance<frm_geo_num>();
  // Adds the second model to the first, whose box is already ticked, so one run makes two passes
  // for reef A1.
  numbers.Check1[2].set_value(1);
  // The three boxes are trimmed and joined into the suffix of the second model: "10", "10" and " 5
  // " give 10105. The same suffix appears in the geological model, the prototype and the combined
  // model.
  for (int box = 4; box <= 6; ++box) numbers.Text1[box].set_text(box == 6 ? " 5 " : "10");
  write("A1_geo_10105.dm", "");
  write("sprogeo10105.dm", "");
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  EXPECT_TRUE(
      logged("Final models A1_finmod_p and A1_finmod_s made from rr_A1mod_ALL1 (geological model A1_pgeom)"));
  EXPECT_TRUE(
      logged("Final models A1_finmod_p and A1_finmod_s made from rr_A1mod10105_ALL1 (geological model "
             "A1_geo_10105)"));
  EXPECT_NE(std::find(driver.transcript.begin(), driver.transcript.end(),
                      "slimod  &PROTO=sprogeo10105 &IN=_tmpm2 &OUT=_tmpm3"),
            driver.transcript.end());
  // The date line is counted because each pass writes its own header, even though both belong to
  // one run and one reef.
  const Lines lines = log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Date :12/31/26   time :09:05:03"), 2)
      << "one header per pass";
}

TEST_F(Combination, Profile6FillsOnlyTheGradeModelRows) {
  g_site_profile = 6;
  g_op_code = 7;
  forms::instance<frm_sel_var>().List2.add_item("AU");
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  EXPECT_EQ(driver.transcript.front(), "unload-all-data");
  EXPECT_EQ(driver.transcript[1], "wait 40") << "no statistics before the merge";
  const Lines lines = log_lines();
  // The pass header (7 lines, no area name), the banner (3), then the table.
  ASSERT_GT(lines.size(), 10u + 41u);
  // Drops the ten lines of header and banner, so table[i] is line i + 1 of the report table.
  const Lines table(lines.begin() + 10, lines.end());
  EXPECT_EQ(table[10], "Combined      | 20           | .05          | 1            | .625 ");
  EXPECT_EQ(table[39], "Kriged model  |              | .5           | 9.5          | 2.5 ");
  // Outside the excepted lines no digit from 1 to 9 may appear. A zero is let through, so this
  // looks for leftover figures and not for empty columns.
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Line 14 carries the composite type, the GP lines their cut-offs.
    if (i == 10 || i == 13 || i == 39 || table[i].rfind("GP", 0) == 0) continue;
    // A TP line starts with its class number, as in "TP3", so the search begins after the third
    // character.
    const std::size_t from = table[i].rfind("TP", 0) == 0 ? 3 : 0;  // past the class number
    EXPECT_EQ(table[i].find_first_of("123456789", from), std::string::npos)
        << "line " << i + 1 << ": " << table[i];
  }
}

TEST_F(Combination, ProfileSixKrigedModelCarriesTheMiningCode) {
  g_site_profile = 6;
  // Replaces the fixture's reef list, so box 1 now stands for HA. It is set directly below because
  // tick() knows just A1 and B.
  write("reef_4.txt", "HA\r\n");
  write("HA_pgeom.dm", "");
  write("HA_krig_ALL1.dm", "");
  forms::instance<frm_reefs>().rcb[1].set_value(1);
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  // Index 2 follows the unload and one wait, since profile 6 sends no statistics before the merge.
  // Here the reef field is twelve characters wide, not eight, and four total fields start as
  // absent in place of AU.
  EXPECT_EQ(driver.transcript[2],
            "extra  &IN=HA_krig_ALL1 &OUT=_tmpm1 @ECHO=0 'REEF;A12=\"HA\"' 'MCODE=4' 'AUTOT=absent()' "
            "'CUTOT=absent()' 'STOT=absent()' 'FETOT=absent()' '' 'GO'");
  EXPECT_EQ(
      std::find(driver.transcript.begin(), driver.transcript.end(),
                "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'TP1=PROPGR' 'TP2=0' 'TP3=0' 'TP4=0' 'TP5=0' 'TP6=0' "
                "'TP7=0' '' 'GO'"),
      driver.transcript.end())
      << "no one-class fields in profile 6";
}

TEST_F(Combination, AReefWithoutDissolShowsNoneOfThePreviousReefs) {
  tick("B");
  // Counts the extracts: the first, for A1, has a DISSOL row, and the second, for B, has only VT.
  // The handler replaces the text that the fixture scripted for this command.
  int call = 0;
  recorder.on_command("'STATSGGB.TXT'", [&](const std::string&) {
    write("STATSGGB.TXT",
          std::string(kStatsHead) + (++call == 1 ? "DISSOL,40,40,0,1,0.25,10\r\n" : "VT,1,1,1,1,1,1\r\n"));
  });
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  const Lines lines = log_lines();
  // Collects the line below each DISSOL heading, one for each reef. For B it must be blank; a 0
  // and a 1 there would be the figures of A1 carried over.
  std::vector<std::string> dissol;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind("DISSOL", 0) == 0) dissol.push_back(lines[i + 1]);
  EXPECT_EQ(dissol, (Lines{"Geo    model  |              | 0            | 1            |",
                           "Geo    model  |              |              |              |"}));
}

TEST_F(Combination, TheOriginsFormApplyRunsTheFormRun) {
  // Starts from an empty registry, so the steps come from the registration below and not from an
  // earlier test. The Apply routine is expected to reach the combination through it.
  shell::clear_step_registry();
  register_combination_steps();
  driver.expect_message("Complete");
  run_block_model_operation();
  ASSERT_FALSE(driver.transcript.empty());
  EXPECT_EQ(driver.transcript.front(), "unload-all-data");
  EXPECT_EQ(g_step_done, kTrue);
}

// With no geological model ticked nothing could be combined: the user is told so, nothing is sent,
// there is no "Complete" and the step is not counted as done. Started from the origins form's Apply,
// the forms come back with the user's choices, so that a model can be ticked.
TEST_F(Combination, NoGeologicalModelTickedIsSaidAndNothingIsCombined) {
  shell::clear_step_registry();
  register_combination_steps();
  const std::string said =
      "No geological model is ticked under \"Number of Models to Process\": nothing was combined. Tick at "
      "least one model and apply again.";
  // The same refusal is checked through both ways of starting the step. The box is unticked again
  // in each pass, so neither depends on the state the other left.
  for (const bool from_origins_form : {false, true}) {
    SCOPED_TRACE(from_origins_form ? "the origins form's Apply" : "the combination itself");
    forms::instance<frm_geo_num>().Check1[1].set_value(forms::vbUnchecked);
    show_background_window();
    g_step_done = kFalse;
    driver.expect_message(said);
    if (from_origins_form) {
      run_block_model_operation();
    } else {
      m_op7_p015(CombinationRun::Form);
    }
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_EQ(g_step_done, kFalse);
    EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
    // The ticked reef must survive the refusal, so that the user only has to tick a model and
    // apply again.
    EXPECT_TRUE(forms::instance<frm_reefs>().rcb[1].value() == forms::vbChecked);
    EXPECT_FALSE(base::file_exists("C:\\proj\\log_gg.txt"));
  }
  // Covers both passes together: the text appears once for each, so starting from Apply does not
  // show it a second time.
  EXPECT_EQ(driver.message_texts(), (Lines{said, said}));
}

}  // namespace
