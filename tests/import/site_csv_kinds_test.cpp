// The site CSV kinds: header and record checks across the kinds, the conversion into the
// intermediate files, and the commands and log lines of a loaded kind.
#include "import/site_csv_kinds.h"

#include <gtest/gtest.h>

#include "base/channels.h"
#include "import/site_fixture.h"
#include "platform/datamine/table.h"
#include "shared/procedure_failure.h"

namespace {

using namespace site_import;
using site_testing::SiteImportTest;

// Each header constant ends in CRLF, so a test can append its records directly. The cases that
// change column names, order or count spell out their own header instead.
const std::string kCollarHeader = "HOLEID,VDK_EAST,VDK_NORTH,VDK_RL,PROJECTCODE,DRILL_TYPE\r\n";
const std::string kAssayHeader =
    "HOLEID,SAMPLEID,SAMPFROM,SAMPTO,Au_ppm_BEST,PROJECTCODE,Res_Zone,Res_Flag,Res_Use,SAMPLETYPE\r\n";
const std::string kStratHeader = "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Strat_ID\r\n";
const std::string kGeologyHeader =
    "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,LITHOLOGY,Peb_max_size,CBA,WEATHERING\r\n";
const std::string kMagsusHeader = "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Mag_Sus\r\n";

// Shared by all the load tests below: each passes the text of a source file and then inspects the
// outcome, the intermediate file, the commands sent and the log.
class SiteKindTest : public SiteImportTest {
 protected:
  // Loads one kind from `content` with the import log open on channel 5.
  KindOutcome load(SiteKind kind, const std::string& content) {
    write("source.csv", content);
    // The log has to be open before the load starts, because the header and record checks write
    // their lines to it. Append mode keeps whatever the file already holds.
    base::open_channel(5, "log_import.txt", base::OpenMode::Append);
    KindOutcome outcome = KindOutcome::Loaded;
    run_procedure({268, " ", "m_import_kelbrun_p022.bas"}, [&](Procedure& p) {
      auto& dm = p.create_datamine();
      // Cleared after create_datamine and just before the load, so that the exact command lists in
      // the tests begin with the first command of load_site_kind.
      recorder.clear();
      outcome = load_site_kind(kind, "source.csv", dm, p);
    });
    // The channel is closed before returning because the tests read log_import.txt straight
    // afterwards and need the complete text on disk.
    base::close_all();
    return outcome;
  }
};

// One input that must be stopped, with the message box text expected in full. The outcome
// separates a fault found in the header from one found in a record.
struct CheckCase {
  const char* name;
  SiteKind kind;
  std::string content;
  KindOutcome outcome;
  std::string message;
  // Only the tail is compared, so a case may leave out the separator and title that precede it, or
  // include them to show that nothing else was logged in between.
  std::string log_ending;  // the last lines of the log
};

class SiteKindChecks : public SiteKindTest, public ::testing::WithParamInterface<CheckCase> {};

// The message is registered before the load because the box appears while the load is running.
// Message and log text are compared character for character, so the double blanks and the
// differences in spelling between kinds are part of what is expected.
TEST_P(SiteKindChecks, StopWithTheKindsMessageAndLogLine) {
  const CheckCase& c = GetParam();
  driver.expect_message(c.message);
  EXPECT_EQ(load(c.kind, c.content), c.outcome);
  const std::string log = read("log_import.txt");
  // Without this guard a log shorter than the expected ending would make the unsigned subtraction
  // below wrap round, and substr would throw instead of reporting the log.
  ASSERT_GE(log.size(), c.log_ending.size()) << log;
  EXPECT_EQ(log.substr(log.size() - c.log_ending.size()), c.log_ending) << log;
  EXPECT_EQ(driver.shown().back().style, 16);  // critical icon
  EXPECT_TRUE(commands().empty()) << "nothing of a stopped kind is loaded";
}

// One name more than the six collar columns. The collar check wants the exact count, whereas
// survey and structure files with an additional column are loaded further down.
const std::string kSevenCollarNames = "HOLEID,VDK_EAST,VDK_NORTH,VDK_RL,PROJECTCODE,DRILL_TYPE,COMMENT";

// Records are counted from 0 in the message box but from 1 in the log, header excluded: the bad
// third assay record gives "line  2" in the box and "line  3" in the log. A trailing comma counts
// as one more field, and quotes do not protect a comma, so the geology record with "SH,ST" splits
// into 9 fields against 8 names. Geology and magnetic susceptibility log nothing for a bad record,
// so their endings stop at the title. The stratigraphy message lists BHID, yet a five-column
// header with BHID is still refused for lacking HOLEID.
INSTANTIATE_TEST_SUITE_P(
    AcrossKinds, SiteKindChecks,
    ::testing::Values(
        CheckCase{
            "CollarHeaderCount", SiteKind::Collar, kSevenCollarNames + "\r\nDH1,1,2,3,P1,DD,x\r\n",
            KindOutcome::StoppedAtHeader,
            "Wrong number of fields for COLLAR. Should have the following fields: HOLEID VDK_EAST VDK_NORTH "
            "VDK_RL PROJECTCODE  DRILL_TYPE",
            "COLLAR IMPORT\r\n\r\nCritical error!! Wrong number of fields for COLLAR. Should have the "
            "following "
            "fields: HOLEID VDK_EAST VDK_NORTH VDK_RL PROJECTCODE  DRILL_TYPE\r\n"},
        CheckCase{
            "AssayHeaderCountNamesTheHeader", SiteKind::Assay, "HOLEID,SAMPFROM\r\nDH1,0\r\n",
            KindOutcome::StoppedAtHeader,
            "Wrong number of fields for ASSAY file. Current fields in file is HOLEID,SAMPFROM Should have "
            "the "
            "following fields: HOLEID SAMPLEID SAMPFROM SAMPTO  Au_ppm_BEST PROJECTCODE  Res_Zone Res_Flag  "
            "Res_Use SAMPLETYPE",
            "Critical error. Wrong number of fields for ASSAY file. Current fields in file is "
            "HOLEID,SAMPFROM. "
            "Should have the following fields: HOLEID SAMPLEID SAMPFROM SAMPTO  Au_ppm_BEST PROJECTCODE  "
            "Res_Zone Res_Flag  Res_Use SAMPLETYPE\r\n"},
        CheckCase{
            "StratHeaderCount", SiteKind::Stratigraphy, "BHID,GEOLFROM,GEOLTO,PROJECTCODE\r\n",
            KindOutcome::StoppedAtHeader,
            "Wrong number of fields for Starigraphy file. Current fields in file is BHID,GEOLFROM,GEOLTO,"
            "PROJECTCODE Should have the following fields: BHID GEOLFROM GEOLTO  PROJECTCODE  Strat_ID",
            "Current fields in file is BHID,GEOLFROM,GEOLTO,PROJECTCODE Should have the following fields: "
            "BHID "
            "GEOLFROM GEOLTO  PROJECTCODE  Strat_ID\r\n"},
        CheckCase{
            "StratWithBhidInsteadOfHoleid", SiteKind::Stratigraphy,
            "BHID,GEOLFROM,GEOLTO,PROJECTCODE,Strat_ID\r\nDH1,0,1,P1,R1\r\n", KindOutcome::StoppedAtHeader,
            "The header of the stratigraphy file lacks the column HOLEID. Correct file!",
            "Critical error. The header of the stratigraphy file lacks the column HOLEID. Correct file!\r\n"},
        CheckCase{"SurveyMissingColumns", SiteKind::Survey,
                  "HOLEID,DEPTH,AZIMUTH,PROJECTCODE\r\nDH1,0,10,P1\r\n", KindOutcome::StoppedAtHeader,
                  "The header of the survey file lacks the columns VDK_AZIMUTH, DIP. Correct file!",
                  "SURVEY IMPORT\r\n\r\nCritical error. The header of the survey file lacks the columns "
                  "VDK_AZIMUTH, "
                  "DIP. Correct file!\r\n"},
        CheckCase{"CollarFirstLineShort", SiteKind::Collar, kCollarHeader + "DH1,1,2,3,P1\r\n",
                  KindOutcome::StoppedAtLine,
                  "Wrong number of fields in line of the collar file  0\nCorrect problem.",
                  "Critical error in Collar file in line  1  Correct file!\r\n"},
        CheckCase{"AssayThirdLineExtraComma", SiteKind::Assay,
                  kAssayHeader +
                      "DH1,S1,0,1,2.5,P1,Z,F,U,T\r\nDH1,S2,1,2,3,P1,Z,F,U,T\r\nDH1,S3,2,3,1,P1,Z,F,U,T,\r\n",
                  KindOutcome::StoppedAtLine, "Wrong number of fields in line  2\nCorrect Problem.",
                  "ASSAY IMPORT\r\n\r\nCritical error in line  3  Correct file!!\r\n"},
        CheckCase{"StratLine", SiteKind::Stratigraphy, kStratHeader + "DH1,0,1,P1\r\n",
                  KindOutcome::StoppedAtLine, "Wrong number of fields in line  0\nCorrect Problem.",
                  "Critical error in line  1  . Coorect file!!\r\n"},
        CheckCase{"QuotedCommaFailsTheCount", SiteKind::Geology,
                  kGeologyHeader + "DH1,0,1,P1,\"SH,ST\",2,3,4\r\n", KindOutcome::StoppedAtLine,
                  "Wrong number of fields in line  0\nCorrect problem.", "GEOLOGY IMPORT\r\n\r\n"},
        CheckCase{"MagsusLineHasNoLogLine", SiteKind::MagneticSusceptibility,
                  kMagsusHeader + "DH1,0,1,P1,5\r\nDH1,1,2\r\n", KindOutcome::StoppedAtLine,
                  "Wrong number of fields in line  1\nCorrect problem",
                  "\r\n" + std::string(100, '_') + "\r\nMagnetic Susceptibility IMPORT\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Header names match after blanks are removed, even inside a name as in "VDK_ RL". The drill type
// is replaced only on an exact match: Core becomes DD, while core passes through unchanged.
TEST_F(SiteKindTest, CollarMatchesNamesWithoutBlanksAndWritesDrillTypeCoreAsDD) {
  const std::string header = " HOLEID , VDK_EAST,VDK_NORTH ,VDK_ RL,PROJECTCODE,DRILL_TYPE\r\n";
  EXPECT_EQ(load(SiteKind::Collar, header + "DH1,25.5,8.25,100,P1,Core\r\nDH2,-3,0.5,,P1,core\r\n"),
            KindOutcome::Loaded);
  // Numbers are written with a trailing blank and a leading place for the sign, and without a zero
  // before the decimal point: 25.5 becomes " 25.5 ", -3 becomes "-3 " and 0.5 becomes " .5 ". The
  // empty VDK_RL of DH2 stays empty with no blanks.
  EXPECT_EQ(read("xcol.csv"), "DH1, 25.5 , 8.25 , 100 ,P1,DD\r\nDH2,-3 , .5 ,,P1,core\r\n");
  EXPECT_EQ(commands(), (std::vector<std::string>{
                            "unload-all-data",
                            "inpfil  &OUT=col @PRINT=0 '' 'BHID' 'A' '16' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' "
                            "'' '' '' 'ZCOLLAR' '' "
                            "'' '' 'PROJECT' 'A' '12' '' '' 'BHTYPE' 'A' '8' '' '' '!' 'Y' 'xcol.csv'",
                            "unload-all-data", "count  &IN=col &OUT=_tmp *KEY1=BHID",
                            "output  &IN=_tmp *F1=BHID *F2=COUNT @CSV=1 @NODD=0 @ECHO=0 'numbhid.csv'",
                            "copy  &IN=_tmp &OUT=_tmpo"}));
  // The one value reported as absent is the empty VDK_RL of DH2.
  EXPECT_EQ(read("log_import.txt"),
            "\r\n" + std::string(73, '_') +
                "\r\nCOLLAR IMPORT\r\n\r\nNumber Fields in Collar file -  6 \r\n"
                "Total number of records in collar file:  2 \r\n\r\nNumber of BHID -  2 \r\n"
                "Empty or non-numeric values loaded as absent:  1 \r\n");
}

// Absent grades arise in two places. The conversion blanks the empty grade of S1 and the n/a of
// S2, which gives the logged count of 2. The -1 of S3 is written out as a number and only becomes
// absent through the expression sent after loading, so it is not in that count.
TEST_F(SiteKindTest, AssayLoadsEmptyAndTextGradesAsAbsentAndNegativeGradesThroughTheExpression) {
  EXPECT_EQ(load(SiteKind::Assay, kAssayHeader + "DH1,S1,0,1,,P1,Z,F,U,T\r\nDH1,S2,1,2,n/a,P1,Z,F,U,T\r\n"
                                                 "DH1,S3,2,3,-1,P1,Z,F,U,T\r\nDH2,S4,0,1,0,P1, Z ,F,U,T\r\n"),
            KindOutcome::Loaded);
  EXPECT_EQ(read("xass.csv"),
            "DH1,S1, 0 , 1 ,,P1,Z,F,U,T\r\nDH1,S2, 1 , 2 ,,P1,Z,F,U,T\r\n"
            "DH1,S3, 2 , 3 ,-1 ,P1,Z,F,U,T\r\nDH2,S4, 0 , 1 , 0 ,P1,Z,F,U,T\r\n");
  const auto sent = commands();
  // Stops the test here if fewer commands were sent, since the checks below index up to sent[4].
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[0],
            "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '16' '' '' 'SAMPID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' "
            "'' '' '' "
            "'AU' '' '' '' 'PROJECT' 'A' '12' '' '' 'RESZONE' 'A' '8' '' '' 'RESFLAG' 'A' '8' '' '' 'RESUSE' "
            "'A' '4' "
            "'' '' 'STYPE' 'A' '8' '' '' '!' 'Y' 'xASS.csv'");
  // The condition is strictly below zero, so the grade 0 of S4 survives as a real value, while any
  // negative grade, not just -1, becomes absent.
  EXPECT_EQ(sent[3], "extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'");
  // Sorting reads _tmp1, the output of the expression, so it has to follow it. The final table ass
  // is ordered by hole and then by start depth.
  EXPECT_EQ(sent[4], "sortx  &IN=_tmp1 &OUT=ass *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1");
  const std::string log = read("log_import.txt");
  EXPECT_NE(log.find("Total Number of records in Assay file : 4 \r\nNumber of BHID -  2 \r\n\r\n"
                     "Imported assay data and changed -1 values to datamine missing code -\r\n"
                     "Empty or non-numeric values loaded as absent:  2 \r\n"),
            std::string::npos)
      << log;
}

// The columns arrive in a different order with an unknown EXTRA among them, so values must be
// picked by header name. A negative depth does not stop the load: -12.5 is logged with its hole
// and written as 12.5. The dip changes sign both ways, 60 to -60 and -90 to 90.
TEST_F(SiteKindTest, SurveyReportsNegativeDepthsAndReversesTheDip) {
  const std::string content =
      "PROJECTCODE,DIP,HOLEID,EXTRA,DEPTH,VDK_AZIMUTH\r\nP1,60,DH1,x,-12.5,45\r\n"
      "P1,-90,DH2,y,0,0\r\n";
  EXPECT_EQ(load(SiteKind::Survey, content), KindOutcome::Loaded);
  EXPECT_EQ(read("xsur.csv"), "DH1, 12.5 , 45 ,-60 ,P1\r\nDH2, 0 , 0 , 90 ,P1\r\n");
  EXPECT_NE(read("log_import.txt").find("Survey depth error: BHID - DH1 depth: -12.5 \r\n"),
            std::string::npos);
  // Unlike the collar and plain kinds, the survey load sends unload-all-data last rather than
  // first. The records go into tsur and are sorted from there into sur by hole and depth.
  EXPECT_EQ(commands(),
            (std::vector<std::string>{
                "inpfil  &OUT=tsur @PRINT=0 '' 'BHID' 'A' '16' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' "
                "'' '' '' 'PROJECT' 'A' '12' '' '' '!' 'Y' 'xSUR.csv'",
                "sortx  &IN=tsur &OUT=sur *KEY1=BHID *KEY2=AT @BINS=5 @ORDER=1", "unload-all-data"}));
}

// The kinds without log lines of their own: their intermediate file and their load commands.
struct PlainKindCase {
  const char* name;
  SiteKind kind;
  std::string content;
  std::string intermediate_file;
  std::string intermediate;
  // The complete load command, expected directly after unload-all-data with nothing following it,
  // so these kinds are neither sorted nor counted.
  std::string inpfil;
};

class PlainKindLoads : public SiteKindTest, public ::testing::WithParamInterface<PlainKindCase> {};

TEST_P(PlainKindLoads, WriteTheIntermediateFileAndLoadItWithTheKindsTemplate) {
  const PlainKindCase& c = GetParam();
  EXPECT_EQ(load(c.kind, c.content), KindOutcome::Loaded);
  EXPECT_EQ(read(c.intermediate_file), c.intermediate);
  EXPECT_EQ(commands(), (std::vector<std::string>{"unload-all-data", c.inpfil}));
}

// The geology header starts with WEATHERING, so the leading 2 of its record must end up in the
// last column of xgeo.csv. The structure file carries a COMMENT column that must be dropped from
// the output rather than counted as an error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlainKindLoads,
    ::testing::Values(
        PlainKindCase{
            "Geology", SiteKind::Geology,
            "WEATHERING,HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,LITHOLOGY,Peb_max_size,CBA\r\n"
            "2,DH1,0,1.5,P1,SH,12,45\r\n",
            "xgeo.csv", "DH1, 0 , 1.5 ,P1,SH, 12 , 45 , 2 \r\n",
            "inpfil  &OUT=geo @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' "
            "'PROJECT' 'A' '12' '' '' 'LITH' 'A' '4' '' '' 'MAXPEB' '' '' '' 'CBA' '' '' '' 'WCODE' "
            "'' '' '' '!' 'Y' 'xgeo.csv'"},
        PlainKindCase{"MagneticSusceptibility", SiteKind::MagneticSusceptibility,
                      kMagsusHeader + "DH1,0,1,P1,0.25\r\n", "xmag.csv", "DH1, 0 , 1 ,P1, .25 \r\n",
                      "inpfil  &OUT=magsus @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' "
                      "'PROJECT' 'A' '12' '' '' 'MAGSUS' '' '' '' '!' 'Y' 'xmag.csv'"},
        PlainKindCase{"Structure", SiteKind::Structure,
                      "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Vn_Selv_Min1,Vn_dip,Vn_dip_dir,COMMENT\r\n"
                      "DH1,0,1,P1,QZ,60,120,none\r\n",
                      "xstruct.csv", "DH1, 0 , 1 ,P1,QZ, 60 , 120 \r\n",
                      "inpfil  &OUT=struct @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' "
                      "'PROJECT' 'A' '12' '' '' 'ALT' 'A' '8' '' '' 'VDIP' '' '' '' 'VDIR' '' '' '' '!' 'Y' "
                      "'xstruct.csv'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The package itself (the stand-in) loads what the conversion writes: an empty last column must
// not make the line one value short.
TEST_F(SiteKindTest, ThePackageLoadsEmptyNumbersAsAbsentEvenInTheLastColumn) {
  // Has to come before load, which creates the Datamine object that receives the commands.
  platform::use_standin();
  EXPECT_EQ(load(SiteKind::Geology, kGeologyHeader + "DH1,0,1,P1,SH,2,x,\r\nDH1,1,2,P1,,,3,4\r\n"),
            KindOutcome::Loaded);
  // An empty value in the last column is written as a pair of quotes, while one further left, such
  // as the x in CBA, is simply left empty between its commas.
  EXPECT_EQ(read("xgeo.csv"), "DH1, 0 , 1 ,P1,SH, 2 ,,\"\"\r\nDH1, 1 , 2 ,P1,,, 3 , 4 \r\n");
  // The streamed description is evaluated only when the check fails, that is when there is at
  // least one entry, so front() is never called on an empty list.
  EXPECT_TRUE(log->entries().empty()) << log->entries().front().description;
  const auto geo = platform::dm::read_table_file(base::resolve("C:\\proj\\geo.dm"));
  // An assertion rather than an expectation, because the checks below read rows 0 and 1.
  ASSERT_EQ(geo.rows(), 2u);
  const int cba = geo.find("CBA");
  const int wcode = geo.find("WCODE");
  EXPECT_TRUE(platform::dm::is_absent(geo.number(cba, 0)));
  EXPECT_TRUE(platform::dm::is_absent(geo.number(wcode, 0)));
  // The second record has LITHOLOGY and Peb_max_size empty. Finding 4 in WCODE shows that the gaps
  // did not shift the later values to the left.
  EXPECT_EQ(geo.number(wcode, 1), 4);
  EXPECT_TRUE(platform::dm::is_absent(geo.number(geo.find("MAXPEB"), 1)));
}

// An empty name between two commas is kept, so positions in the result still match the fields of a
// record. An empty line therefore gives one empty name, not an empty list.
TEST(SiteKindHeader, NamesAreSplitAtCommasWithEveryBlankRemoved) {
  EXPECT_EQ(header_names(" HOLE ID ,,VDK_EAST"), (std::vector<std::string>{"HOLEID", "", "VDK_EAST"}));
  EXPECT_EQ(header_names(""), (std::vector<std::string>{""}));
}

}  // namespace
