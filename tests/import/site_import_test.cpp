// The site import as a whole: a batch run and an interactive run as golden transcripts with their log
// entries, and the ways a run ends early or fails.
#include "import/site_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/channels.h"
#include "gradecontrol/frm_flag.h"
#include "import/site_fixture.h"
#include "shared/frm_message.h"

namespace {

using site_testing::log_header;

// Two holes, DH1 cored and DH2 RC, with six fields a record. The counts in the expected log come
// from these files, so a row or field added here changes the golden texts too.
const std::string kCollar =
    "HOLEID,VDK_EAST,VDK_NORTH,VDK_RL,PROJECTCODE,DRILL_TYPE\r\nDH1,100,200,1000,P1,Core\r\nDH2,110,210,1001,"
    "P1,RC\r\n";
// Ten fields a record. The tests of a short record and of a wrong header both break this layout.
const std::string kAssay =
    "HOLEID,SAMPLEID,SAMPFROM,SAMPTO,Au_ppm_BEST,PROJECTCODE,Res_Zone,Res_Flag,Res_Use,SAMPLETYPE\r\n"
    "DH1,S1,0,1,2.5,P1,Z,F,U,T\r\nDH2,S2,0,1,0.5,P1,Z,F,U,T\r\n";
const std::string kSurvey =
    "HOLEID,DEPTH,VDK_AZIMUTH,DIP,PROJECTCODE\r\nDH1,0,0,-90,P1\r\nDH2,0,0,-90,P1\r\n";
const std::string kStrat =
    "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Strat_ID\r\nDH1,0,1,P1,R1\r\nDH2,0,1,P1,R1\r\n";

using Lines = std::vector<std::string>;

// Lets the golden transcripts be put together from the blocks below in the order of sending. The
// left side is taken by value, so the named blocks stay unchanged.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The fixture answers the output to numbhid.csv with a header and the lines of DH1 and DH2, which
// gives the "Number of BHID -  2" in the log. The collar, assay and stratigraphy tables are
// counted this way, the survey is not.
Lines hole_count(const std::string& table) {
  return {"count  &IN=" + table + " &OUT=_tmp *KEY1=BHID",
          "output  &IN=_tmp *F1=BHID *F2=COUNT @CSV=1 @NODD=0 @ECHO=0 'numbhid.csv'",
          "copy  &IN=_tmp &OUT=_tmpo"};
}

// The commands of the four kinds the chain's "Update BHA File" step ticks.
Lines four_kinds() {
  // The batch and the interactive run share this list, because the package is given the rewritten
  // x files and not the files the user chose. Two kinds take a detour: the assay goes through _tmp
  // and _tmp1, where AU below 0 becomes absent, before it is sorted into ass, and the survey is
  // loaded as tsur and sorted into sur.
  return Lines{"unload-all-data",
               "inpfil  &OUT=col @PRINT=0 '' 'BHID' 'A' '16' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' "
               "'ZCOLLAR' '' "
               "'' '' 'PROJECT' 'A' '12' '' '' 'BHTYPE' 'A' '8' '' '' '!' 'Y' 'xcol.csv'",
               "unload-all-data"} +
         hole_count("col") +
         Lines{
             "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '16' '' '' 'SAMPID' 'A' '8' '' '' 'FROM' '' '' '' "
             "'TO' '' "
             "'' '' 'AU' '' '' '' 'PROJECT' 'A' '12' '' '' 'RESZONE' 'A' '8' '' '' 'RESFLAG' 'A' '8' '' '' "
             "'RESUSE' 'A' '4' '' '' 'STYPE' 'A' '8' '' '' '!' 'Y' 'xASS.csv'",
             "unload-all-data", "unload-all-data",
             "extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'",
             "sortx  &IN=_tmp1 &OUT=ass *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1"} +
         hole_count("ass") +
         Lines{
             "inpfil  &OUT=tsur @PRINT=0 '' 'BHID' 'A' '16' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' "
             "'' "
             "'PROJECT' 'A' '12' '' '' '!' 'Y' 'xSUR.csv'",
             "sortx  &IN=tsur &OUT=sur *KEY1=BHID *KEY2=AT @BINS=5 @ORDER=1", "unload-all-data",
             "unload-all-data",
             "inpfil  &OUT=strat @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'PROJECT' "
             "'A' "
             "'12' '' '' 'REEF' 'A' '8' '' '' '!' 'Y' 'xstrat.csv'"} +
         hole_count("strat");
}

// The package's count of the records of a file, with its two waits.
Lines counted(const std::string& file) {
  // The waits stand in driver.transcript but not in commands(), so this list and reports() fit
  // only comparisons with the transcript.
  return {"output  &IN=" + file + " @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "wait 0",
          "copy  &IN=" + file + " &OUT=_tmpo", "wait 2"};
}

// The summary and error reports, with their two waits.
Lines reports() {
  // Collars, summary and errors are each sorted by BHID before the joins on that key. The last
  // output, to _tmp.csv, is the one the fixture answers with kErrorOutput, from which the run
  // makes bherror.csv.
  return {
      "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1",
      "sortx  &IN=bhsum &OUT=bhsums *KEY1=BHID @BINS=5 @ORDER=1",
      "join  &IN1=cols &IN2=bhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
      "seldel  &IN=_tmp &OUT=_tmp1 *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
      "sortx  &IN=_tmp1 &OUT=bhsum *KEY1=PROJECT *KEY2=BHID @BINS=5 @ORDER=1",
      "output  &IN=bhsum @CSV=1 @NODD=0 @ECHO=0 'bhsum.csv' ''",
      "copy  &IN=bhsum &OUT=_tmpo",
      "sortx  &IN=bherror &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1",
      "join  &IN1=cols &IN2=_tmpx1 &OUT=_tmpx2 *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
      "seldel  &IN=_tmpx2 &OUT=_tmpx3 *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
      "sortx  &IN=_tmpx3 &OUT=BHERROR *KEY1=PROJECT *KEY2=BHTYPE *KEY3=BHID *KEY4=FILE *KEY5=PROBLEM @BINS=5 "
      "@ORDER=1",
      "output  &IN=bherror @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv' ''",
      "wait 2",
      "copy  &IN=bherror &OUT=_tmpout",
      "wait 2"};
}

// The width belongs to the golden text: these kinds use 73 characters, while the log header uses
// 66, the flag import 61 and the magnetic susceptibility block 100.
std::string rule73() {
  return std::string(73, '_');
}

// The log blocks of the four kinds.
std::string four_kind_blocks() {
  // The 6 is the field count of kCollar, and each 2 is a count of records or holes in the files
  // above. The survey block has a title and nothing else. Double spaces and the blanks before line
  // ends are part of what is compared.
  return "\r\n" + rule73() +
         "\r\nCOLLAR IMPORT\r\n\r\nNumber Fields in Collar file -  6 \r\nTotal number of records in collar "
         "file:  2 "
         "\r\n\r\nNumber of BHID -  2 \r\n" +
         "\r\n" + rule73() +
         "\r\nASSAY IMPORT\r\n\r\nTotal Number of records in Assay file : 2 \r\nNumber of BHID -  2 \r\n\r\n"
         "Imported assay data and changed -1 values to datamine missing code -\r\n" +
         "\r\n" + rule73() + "\r\nSURVEY IMPORT\r\n\r\n" + "\r\n" + rule73() +
         "\r\nSTRATIGRAPHY IMPORT\r\n\r\nTotal number of record in Stratigraphy file  2 \r\nNumber of BHID - "
         " 2 \r\n";
}

// Adds the input files and the two ways to start a run: by the routine itself, as a chain does, or
// by the Apply button with the file dialogs answered beforehand.
class SiteImportRun : public site_testing::SiteImportTest {
 protected:
  // The package leaves BHA (and the files split from it) as the desurvey writes it: a run is read from it.
  SiteImportRun() { recorder.write_outputs("bha"); }
  // A batch run finds these kinds by fixed names in the project directory, so no dialog has to be
  // answered for them.
  void write_batch_files() {
    write("collar file.csv", kCollar);
    write("assay file.csv", kAssay);
    write("survey file.csv", kSurvey);
    write("stratigraphy file.csv", kStrat);
  }
  // The files lie outside the project under other names, so an interactive log must show the full
  // path that was chosen and cannot match a batch name by chance.
  void write_data_files() {
    std::filesystem::create_directories(base::resolve("C:\\data"));
    // Only the first entry spells out std::pair: the element type is deduced from it and the
    // braced entries after it are converted to it.
    for (const auto& [name, content] : {std::pair{"collar.csv", kCollar},
                                        {"assay.csv", kAssay},
                                        {"survey.csv", kSurvey},
                                        {"strat.csv", kStrat}})
      std::ofstream(base::resolve(std::string("C:\\data\\") + name), std::ios::binary) << content;
  }
  // An interactive run's choice: the collar, assay and stratigraphy boxes ticked and their files of
  // C:\data answered in the dialogs.
  void choose_collar_assay_and_strat() {
    // The answers are queued in the order in which the run asks for the files: collar, assay,
    // stratigraphy. A further box needs its answer at the right place in this list. The survey is
    // left out on purpose of the name, so these runs need no survey file.
    form().show();
    tick(form().Check1);
    tick(form().Check2);
    tick(form().Check4);
    for (const char* file : {"collar.csv", "assay.csv", "strat.csv"})
      driver.answer_open_file(std::string("C:\\data\\") + file);
  }
  // The chain's way: the form shown, its boxes ticked, the routine called.
  void run_batch(std::initializer_list<forms::CheckBox*> boxes) {
    // The flag is set before the form is shown and the routine called, so both see a batch run.
    // Calling the routine directly also passes by the check that Apply makes for a chosen table.
    g_batch_flag = kTrue;
    form().show();
    for (auto* box : boxes) tick(*box);
    m_import_kelbrun_p022();
  }
  forms::Form& main_window() { return *forms::find_form("frmMain"); }
};

TEST_F(SiteImportRun, BatchRunOfTheChainsUpdateStep) {
  write_batch_files();
  // Starts from the opposite value, so that kTrue at the end can only come from this run.
  g_step_done = kFalse;
  run_batch({&form().Check1, &form().Check2, &form().Check3, &form().Check4});

  // Against the interactive run, the batch command has no *AT, *BRG and *DIP, and no split by
  // BHTYPE and no dmedit follow it. Instead the run ends with the level band, Z<966 and then
  // Z>939. The fixture answers each count with one sample, so neither selection comes out empty.
  const Lines expected =
      Lines{"zoom-all-graphics"} + four_kinds() +
      Lines{
          "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=strat &OUT=BHA &HOLESMRY=bhsum "
          "&ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM "
          "*TO=TO @ENDPOINT=1 @PRINT=0 @ECHO=0"} +
      reports() + Lines{"copy  &IN=bha &OUT=_tmp {Z<966}"} + counted("_tmp") +
      Lines{"copy  &IN=_tmp &OUT=bha {Z>939}"} + counted("bha");
  // The whole transcript is compared, so an additional wait or a changed order fails as well as a
  // changed command.
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_EQ(read("log_import.txt"),
            log_header() +
                "The following files were selected for import:\r\n"
                "Collar - collar file.csv\r\nAssay - assay file.csv\r\n"
                "Survey file - survey file.csv\r\nStratigraphy - stratigraphy file.csv\r\n" +
                four_kind_blocks());
  // The rewritten collar file has no header, carries its numbers with a blank on either side, and
  // turns the drill type Core into DD. RC stays as it is.
  EXPECT_EQ(read("xcol.csv"), "DH1, 100 , 200 , 1000 ,P1,DD\r\nDH2, 110 , 210 , 1001 ,P1,RC\r\n");
  // The fixture's error output names SAMPLE2, which becomes STRAT because stratigraphy is the
  // second sample of this run. SAMPLE6 has no table in a four-kind run and keeps its name.
  EXPECT_EQ(read("bherror.csv"),
            "BHID,FROM,TO,FILE,PROBLEM,PROJECT,BHTYPE\r\nDH1,0,1,STRAT,Overlap,P1,DD\r\n"
            "DH2,3,4,SAMPLE6,Gap,P1,RC\r\n");
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(driver.shown().empty()) << "a batch run shows no message";
  // The options form is unloaded, and the status form stays on screen with the closing caption.
  EXPECT_FALSE(form().loaded());
  auto& status = forms::instance<frm_message>();
  EXPECT_TRUE(status.visible());
  EXPECT_EQ(status.Label1.caption(), "Data Import and Desurvey Complete");
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(SiteImportRun, InteractiveRunFromApply) {
  write_data_files();
  form().show();
  tick(form().Check1);
  tick(form().Check2);
  tick(form().Check3);
  tick(form().Check4);
  // Must follow the order in which the run asks for the files, because the answers are given in
  // turn.
  for (const char* file : {"collar.csv", "assay.csv", "survey.csv", "strat.csv"})
    driver.answer_open_file(std::string("C:\\data\\") + file);
  driver.expect_message("Import complete");
  driver.click(form().Command2);

  // An interactive run adds the survey fields to holes3d, splits BHA into bhadd, for DD or Core,
  // and BHARC, and renames the samples in bhsum before the reports. It sends no level band.
  const Lines expected =
      Lines{"zoom-all-graphics"} + four_kinds() +
      Lines{
          "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=strat &OUT=BHA &HOLESMRY=bhsum "
          "&ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO "
          "*AT=AT *BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0",
          "copy  &IN=bha &OUT=bhadd {BHTYPE='DD'}{BHTYPE='Core'}", "copy  &IN=BHA &OUT=BHARC {BHTYPE='RC'}",
          "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ass' 'C' 'SAMPLE2' 'strat' 'E'"} +
      reports();
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_EQ(read("log_import.txt"),
            log_header() +
                "The following files were selected for import:\r\n"
                "Collar - C:\\data\\collar.csv\r\nAssay - C:\\data\\assay.csv\r\n"
                "Survey - C:\\data\\survey.csv\r\nStratigraphy - C:\\data\\strat.csv\r\n" +
                four_kind_blocks());
  // The grade-control options were loaded only to read "View Results in Display Window": they and
  // the origins form their load shows are closed again.
  for (const char* name : {"frm_flag", "FRM_PROP"}) EXPECT_FALSE(forms::find_form(name)->loaded()) << name;
  const auto& shown = driver.shown();
  // Four file dialogs and the closing message. An ASSERT, since the entries are read by index
  // below.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text, "Select Collar File");
  EXPECT_EQ(shown[3].text, "Select Strat File");
  EXPECT_EQ(shown[4].style, 64 | 4096);  // information, system-modal
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(main_window().visible());
  EXPECT_FALSE(forms::instance<frm_flag>().visible()) << "read hidden for its display box";
}

// The desurvey went through, but the package left no BHA: the run is not complete, and a chain would not
// carry on with the samples of an earlier import.
TEST_F(SiteImportRun, ADesurveyThatLeavesNoBhaIsNotComplete) {
  write_data_files();
  // The fixture has the package leave a bha. This removes it at the moment of the desurvey, so the
  // command succeeds and only its result is missing.
  recorder.on_command("holes3d",
                      [](const std::string&) { std::filesystem::remove(base::resolve("C:\\proj\\bha.dm")); });
  choose_collar_assay_and_strat();
  driver.expect_message("Import Options for Kelbrun did not finish:\nbha was not written");
  // Set as if an earlier step had succeeded: the run itself has to take the mark back.
  g_step_done = kTrue;
  driver.click(form().Command2);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_TRUE(main_window().visible());
}

// With only Check10 ticked, the run loads gflag.csv and hflag.csv and builds bha from the tables
// already in the project instead of sending holes3d.
TEST_F(SiteImportRun, ChainsFlagRunLoadsTheFlagsAndTakesTheFlagPath) {
  write_batch_files();
  run_batch({&form().Check10});
  const auto sent = commands();
  const Lines flags{"zoom-all-graphics",
                    "unload-all-data",
                    "inpfil  &OUT=gflag @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' "
                    "'GFLAG' '' '' '' '!' 'Y' "
                    "'gflag.csv'",
                    "unload-all-data",
                    "inpfil  &OUT=hflag @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' "
                    "'HFLAG' '' '' '' '!' 'Y' "
                    "'hflag.csv'",
                    "copy  &IN=hflag &OUT=_tmpo",
                    "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1"};
  // Keeps the range taken from the front of the list within its bounds.
  ASSERT_GT(sent.size(), flags.size());
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + flags.size()), flags);
  // The last command of the flag path sets HFLAG and GFLAG to 0 wherever they are not 1. The
  // commands between the opening list and this one are not compared here.
  EXPECT_EQ(sent[16],
            "extra  &IN=tbha &OUT=bha @ECHO=0 'IF (HFLAG<>1)' 'HFLAG=0' 'END' 'IF (GFLAG<>1)' 'GFLAG=0' "
            "'END' '' 'GO'");
  EXPECT_EQ(sent[17], "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1") << "the reports follow";
  for (const auto& command : sent) EXPECT_EQ(command.find("dmedit"), std::string::npos);
  // No file is chosen in such a run, so blank lines follow the heading where the selection lines
  // would stand.
  EXPECT_EQ(read("log_import.txt"),
            log_header() + "The following files were selected for import:\r\n\r\n\r\n" +
                std::string(61, '_') + "\r\nImport Low grade envelope flag file.\r\n\r\n");
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(SiteImportRun, InAnInteractiveFlagRunTheSplitFollowsTheFlagPathButNoRenaming) {
  write_data_files();
  form().show();
  tick(form().Check1);
  tick(form().Check10);
  driver.answer_open_file("C:\\data\\collar.csv");
  driver.expect_message("Import complete");
  driver.click(form().Command2);
  const auto sent = commands();
  // The end of the flag path is found by how its last command begins, so the test does not depend
  // on how many commands the collar import sends before it.
  const auto flag_path_end = std::find_if(sent.begin(), sent.end(), [](const std::string& command) {
    return command.rfind("extra  &IN=tbha", 0) == 0;
  });
  // More than three left means at least four, which keeps flag_path_end + 4 within the list. It
  // also fails when the command was not found, as the distance is then 0.
  ASSERT_GT(std::distance(flag_path_end, sent.end()), std::ptrdiff_t{3});
  // The expected list stands in an extra pair of parentheses because the macro would otherwise
  // split its arguments at the commas inside the braces.
  EXPECT_EQ(Lines(flag_path_end + 1, flag_path_end + 4),
            (Lines{"copy  &IN=bha &OUT=bhadd {BHTYPE='DD'}{BHTYPE='Core'}",
                   "copy  &IN=BHA &OUT=BHARC {BHTYPE='RC'}",
                   "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1"}));
  for (const auto& command : sent) EXPECT_EQ(command.find("dmedit"), std::string::npos);
  for (const auto& command : sent) EXPECT_EQ(command.find("holes3d"), std::string::npos);
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(SiteImportRun, ARecordWithTheWrongFieldCountStopsTheRunWithoutMarkingItDone) {
  write_data_files();
  std::ofstream(base::resolve("C:\\data\\assay.csv"), std::ios::binary) << kAssay + "DH3,S3,0,1\r\n";
  choose_collar_assay_and_strat();
  // Two messages in this order: the first from reading the record, the second from the common
  // ending, which also puts its reason in the log.
  driver.expect_message("Wrong number of fields in line  2\nCorrect Problem.");
  driver.expect_message(
      "Import Options for Kelbrun did not finish:\nImport stopped: a record of the assay file has the wrong "
      "number of fields. Nothing was desurveyed.");
  // The mark has to be taken back by the run. A wrong header, tested next, leaves it alone.
  g_step_done = kTrue;
  driver.click(form().Command2);

  for (const auto& command : commands()) {
    EXPECT_EQ(command.find("holes3d"), std::string::npos);
    EXPECT_EQ(command.find("STRAT"), std::string::npos);
  }
  const std::string log = read("log_import.txt");
  EXPECT_NE(log.find("Critical error in line  3  Correct file!!\r\n"
                     "Import stopped: a record of the assay file has the wrong number of fields. Nothing was "
                     "desurveyed.\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("STRATIGRAPHY IMPORT"), std::string::npos);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_TRUE(main_window().visible());
  EXPECT_FALSE(base::channel_open(5));
}

TEST_F(SiteImportRun, AWrongHeaderEndsTheRunAtOnceWithoutTheCommonEnding) {
  write_batch_files();
  // Replaces the good assay file written just before, so the order of the two calls matters. The
  // collar file stays good and is imported first.
  write("assay file.csv", "HOLEID,SAMPFROM\r\nDH1,0\r\n");
  driver.expect_message(
      "Wrong number of fields for ASSAY file. Current fields in file is HOLEID,SAMPFROM Should have the "
      "following fields: HOLEID SAMPLEID SAMPFROM SAMPTO  Au_ppm_BEST PROJECTCODE  Res_Zone Res_Flag  "
      "Res_Use SAMPLETYPE");
  // With kTrue beforehand, an untouched mark can be told from one that the common ending has
  // cleared.
  g_step_done = kTrue;
  run_batch({&form().Check1, &form().Check2, &form().Check3, &form().Check4});
  // tsur is the table the survey is loaded into, so its absence shows that the run went no further
  // than the assay.
  for (const auto& command : commands()) EXPECT_EQ(command.find("tsur"), std::string::npos);
  const std::string entry = read("log_import.txt");
  EXPECT_EQ(entry.find("SURVEY IMPORT"), std::string::npos) << entry;
  EXPECT_EQ(g_step_done, kTrue) << "left as it was";
  EXPECT_TRUE(form().loaded()) << "the options form stays loaded";
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(SiteImportRun, BatchRunWithoutTheSurveyFileStopsAtTheFourthTest) {
  write_batch_files();
  // The other three files are there, yet none of them is loaded: the files are looked for before
  // the first import, and the log gets the missing name without the selection heading.
  std::filesystem::remove(base::resolve("C:\\proj\\survey file.csv"));
  driver.expect_message("survey file.csv is not in current directory. Please make sure the file exists");
  run_batch({&form().Check1, &form().Check2, &form().Check3, &form().Check4});
  EXPECT_EQ(driver.shown().back().title, "Error Finding File");
  EXPECT_EQ(commands(), Lines{"zoom-all-graphics"});
  EXPECT_EQ(
      read("log_import.txt"),
      log_header() + "The survey file.csv does not exists. Make sure the file exists or check filename.\r\n");
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(SiteImportRun, AnAutomationErrorGoesToTheErrorLogAndLeavesTheStepUndone) {
  write_batch_files();
  // The four kinds load normally and the error comes only at the desurvey. The run must then end
  // with holes3d as its last command, without reports, and put the error in the log without a
  // message box.
  recorder.raise_on("holes3d", "BHA: sample table strat not found");
  g_step_done = kTrue;
  run_batch({&form().Check1, &form().Check2, &form().Check3, &form().Check4});
  ASSERT_EQ(log->entries().size(), 1u);
  const auto& entry = log->entries()[0];
  EXPECT_EQ(entry.error_number, 268);
  EXPECT_EQ(entry.context, " ");
  EXPECT_EQ(entry.unit_name, "m_import_kelbrun_p022.bas");
  EXPECT_EQ(entry.description, "BHA: sample table strat not found");
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_TRUE(driver.shown().empty());
  // Seven characters are the length of the command name, so the parameters are not compared.
  EXPECT_EQ(commands().back().substr(0, 7), "holes3d");
}

TEST_F(SiteImportRun, ACancelledFileDialogStopsBeforeAnythingIsLoaded) {
  // A value from an earlier choice, which a cancelled dialog must leave as it is.
  g_current_file = "C:\\data\\earlier.csv";
  form().show();
  tick(form().Check1);
  // No value stands for a cancelled dialog. The selection heading is already in the log by then,
  // so the reason for stopping comes below it.
  driver.answer_open_file(std::nullopt);
  driver.click(form().Command2);
  EXPECT_EQ(commands(), Lines{"zoom-all-graphics"});
  EXPECT_EQ(read("log_import.txt"), log_header() +
                                        "The following files were selected for import:\r\n"
                                        "No collar file was chosen: the import stopped.\r\n");
  EXPECT_EQ(g_current_file, "C:\\data\\earlier.csv");
  EXPECT_TRUE(main_window().visible());
}

TEST_F(SiteImportRun, DeclinedDatamineLeavesTheHeaderOnly) {
  host->running = false;
  // The package is not running and the user declines the question about it. The log header is
  // written before that question, so it is there although no command was sent.
  driver.answer(dialogs::vbNo);
  form().show();
  tick(form().Check1);
  driver.click(form().Command2);
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(read("log_import.txt"), log_header());
  EXPECT_EQ(driver.shown().size(), 1u);
}

TEST_F(SiteImportRun, TheGradeControlFormsDisplayBoxShowsBhaInThePackage) {
  write_batch_files();
  // This box belongs to the grade-control form, while the Check9 ticked in the run belongs to the
  // import form. The first one decides that the finished BHA is shown by the last three commands.
  tick(forms::instance<frm_flag>().Check9);
  driver.expect_message("Pres ankey to Continue");
  run_batch({&form().Check9});
  const auto sent = commands();
  EXPECT_EQ(Lines(sent.end() - 3, sent.end()),
            (Lines{"get-drillholes &bha '' 'yes'", "zoom-all-graphics", "get-all-strings &project_per ''"}));
}

TEST_F(SiteImportRun, TheConversionBoxShowsTheOriginsPanelAndApplyConvertsTheChosenModel) {
  // Two values other than 0, so that the test can tell the reset of the left position from the top
  // position that is kept.
  g_next_left = 3000;
  g_next_top = 500;
  form().show();
  // Check1 is ticked because Apply refuses to go on with Check11 alone, as ApplyWithoutTable
  // shows. The conversion still goes first: no collar dialog is answered here and no holes3d may
  // be sent.
  tick(form().Check1);
  tick(form().Check11);
  EXPECT_EQ(g_next_left, 0);
  EXPECT_EQ(g_next_top, 500);
  auto& origins = *forms::find_form("FRM_PROP");
  EXPECT_TRUE(origins.visible());
  EXPECT_FALSE(origins.control("Command15")->enabled());

  driver.answer_open_file("C:\\proj\\mik_model.dm");
  // The field list the conversion reads after its first commands. Without it the conversion fails,
  // which the next test relies on.
  recorder.write_file_on("'_tmp1.csv'", "_tmp1.csv", "East,North,Rl,Prop1\r\n1,2,3,0.5\r\n");
  recorder.write_outputs("_mik");  // the converted model, as the package leaves it
  driver.expect_message("Complete: the converted model is mik_model_mik");
  driver.click(form().Command2);
  const auto sent = commands();
  ASSERT_FALSE(sent.empty());
  // The chosen path is cut down to the model name, and the result gets _mik appended:
  // C:\proj\mik_model.dm gives mik_model and then mik_model_mik.
  EXPECT_EQ(sent.front(), "copynr  &IN=mik_model &OUT=_tmp1");
  EXPECT_EQ(sent.back(), "sort  &IN=_tmp2 &OUT=mik_model_mik *KEY1=IJK @BINS=5 @ORDER=1");
  for (const auto& command : sent)
    EXPECT_EQ(command.find("holes3d"), std::string::npos) << "nothing imported";
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(main_window().visible());
  EXPECT_TRUE(log->entries().empty());
}

// A stale field list is removed before the package writes it again; without a new one the conversion
// fails, and the user is told so besides the error log.
TEST_F(SiteImportRun, AFailedConversionIsToldAndNoStaleFieldListIsRead) {
  form().show();
  tick(form().Check1);
  tick(form().Check11);
  // The stale list has the same header as a good one, so reading it would let the conversion go on
  // and send more than two commands.
  write("_tmp1.csv", "East,North,Rl,Prop1\r\n");
  driver.answer_open_file("C:\\proj\\mik_model.dm");
  driver.expect_message("The MIK model mik_model could not be converted: see the error log.");
  driver.click(form().Command2);
  EXPECT_EQ(commands().size(), 2u) << "nothing sent after the field list was missing";
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 234);
  EXPECT_TRUE(main_window().visible());
}

TEST_F(SiteImportRun, ExitClosesTheFormAndGoesBackToTheMainWindow) {
  form().show();
  tick(form().Check1);
  driver.click(form().Command1);
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(main_window().visible());
  // Leaving by the exit button sends nothing and does not even create the log, which an import
  // starts with its header.
  EXPECT_TRUE(commands().empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\log_import.txt"));
}

TEST_F(SiteImportRun, ACancelledModelDialogConvertsNothing) {
  form().show();
  tick(form().Check1);
  tick(form().Check11);
  // As with the import's file dialog, cancelling keeps the earlier choice. Here no command at all
  // is sent, not even the zoom with which an import begins.
  g_current_file = "earlier_model";
  driver.answer_open_file(std::nullopt);
  driver.click(form().Command2);
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(g_current_file, "earlier_model");
}

// The selection line of each kind that has its own spelling, in either mode, and the kind's block
// that follows it.
struct SelectionCase {
  const char* name;
  bool batch;
  // A pointer to the member and not to a box, because the table is built without a form. The test
  // applies it to the form it has shown.
  forms::CheckBox frm_import2::*box;
  std::string file;  // the file the kind reads (the dialog's answer, or the batch name)
  std::string content;
  std::string log_part;  // from the heading to the kind's title
};

// The parameter comes in through WithParamInterface because SiteImportRun is already a test class,
// and TestWithParam would bring in a second Test base.
class SelectionLines : public SiteImportRun, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionLines, NameTheFileAsTheKindSpellsIt) {
  const SelectionCase& c = GetParam();
  write_batch_files();
  std::filesystem::create_directories(base::resolve("C:\\data"));
  // Written after the batch files, so a case may also replace one of them.
  std::ofstream(base::resolve(c.file), std::ios::binary) << c.content;
  // The file's place, not the mode, decides whether a dialog is answered: the batch run for
  // magnetic susceptibility still asks for its file, while geology is read under its fixed name.
  if (c.file.rfind("C:\\data", 0) == 0) driver.answer_open_file(c.file);
  if (c.batch) {
    run_batch({&(form().*c.box)});
  } else {
    form().show();
    tick(form().*c.box);
    driver.expect_message("Import complete");
    driver.click(form().Command2);
  }
  const std::string log = read("log_import.txt");
  // The log header is part of the text looked for, so the selection line must stand directly below
  // the heading and the kind's block directly after it.
  EXPECT_NE(log.find(log_header() + "The following files were selected for import:\r\n" + c.log_part),
            std::string::npos)
      << log;
  EXPECT_EQ(g_step_done, kTrue);
}

const std::string kMagsusFile = "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Mag_Sus\r\nDH1,0,1,P1,5\r\n";
const std::string kMagsusBlock = "\r\n" + std::string(100, '_') + "\r\nMagnetic Susceptibility IMPORT\r\n";

// Magnetic susceptibility gives the same line in both modes, without a blank before the path.
// Structure leaves an empty line where the file name would be. Geology in a batch run names the
// fixed file without its directory.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectionLines,
    ::testing::Values(
        SelectionCase{"InteractiveMagsus", false, &frm_import2::Check6, "C:\\data\\mag.csv", kMagsusFile,
                      "Magnetic Suceptability -C:\\data\\mag.csv\r\n" + kMagsusBlock},
        SelectionCase{"BatchMagsusStillAsks", true, &frm_import2::Check6, "C:\\data\\mag.csv", kMagsusFile,
                      "Magnetic Suceptability -C:\\data\\mag.csv\r\n" + kMagsusBlock},
        SelectionCase{"InteractiveStructureAnEmptyLine", false, &frm_import2::Check8, "C:\\data\\struct.csv",
                      "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Vn_Selv_Min1,Vn_dip,Vn_dip_dir\r\n"
                      "DH1,0,1,P1,QZ,60,120\r\n",
                      "\r\n\r\n" + std::string(73, '_') + "\r\nSTRUCTURE IMPORT\r\n"},
        SelectionCase{
            "BatchGeologyFixedName", true, &frm_import2::Check5, "C:\\proj\\geology file.csv",
            "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,LITHOLOGY,Peb_max_size,CBA,WEATHERING\r\n"
            "DH1,0,1,P1,SH,2,3,4\r\n",
            "Geology - geology file.csv\r\n\r\n" + std::string(73, '_') + "\r\nGEOLOGY IMPORT\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ApplyCase {
  const char* name;
  forms::CheckBox frm_import2::*box;
};

// Needs neither input files nor a bha from the package, so it builds on the plain fixture.
class ApplyWithoutTable : public site_testing::SiteImportTest,
                          public ::testing::WithParamInterface<ApplyCase> {};

// Apply stops before the import starts: nothing is sent and the form stays open, so a table can
// still be ticked.
TEST_P(ApplyWithoutTable, SaysSoAndRunsNothing) {
  form().show();
  tick(form().*GetParam().box);
  driver.expect_message("You have not selected an Acquire Data Table to import");
  driver.click(form().Command2);
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(form().visible());
}

// These four boxes only change what is done with the tables and do not count as a choice of one.
// The check belongs to Apply: the batch tests above call the routine with Check9 or Check10 alone
// and it runs.
INSTANTIATE_TEST_SUITE_P(OptionBoxesOnly, ApplyWithoutTable,
                         ::testing::Values(ApplyCase{"StratFlag", &frm_import2::Check7},
                                           ApplyCase{"DesurveyOnly", &frm_import2::Check9},
                                           ApplyCase{"GradeFlags", &frm_import2::Check10},
                                           ApplyCase{"MikConversion", &frm_import2::Check11}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
