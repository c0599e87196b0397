// The site import: the CSV files and log lines of the extraction, the collars chosen by hole type,
// the package's commands for each choice of boxes, and the failure path.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine/recorder.h"
#include "platform/datamine/table.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/m_qy_bha_p032.h"
#include "sitesuite/menu_import/site_database.h"
#include "suite_fixture.h"

namespace {

using platform::Value;
constexpr const char* kDatabase = site_testing::kSiteDatabase;
// Serves as the database Null in the rows below. The expected files show two outcomes: a Null text
// or date is written as the word Null, while a Null number leaves its column empty.
const Value kNull;

using site_testing::add_rows;

// Shared ground for the tests that look at what the import writes and sends. A test fills the site
// database, ticks boxes on the form and runs m_qy_bha_p032, then compares the CSV files and log in
// C:\proj or the command list held by the recorder. The form is the import's only source for the
// choice of hole types, so the boxes must be set before the call.
class SiteImport : public site_testing::SuiteTest {
 protected:
  // The tables have to exist before add_rows can fill them, so they are created here for each
  // test.
  SiteImport() {
    create_site_database(kDatabase);
    // The log header prints the current date and time, so the clock is held still to let the whole
    // log be compared as text.
    base::set_clock([] { return base::DateTime{2026, 7, 3, 14, 5, 9}; });
  }

  // Two rows in each table. 46206 is 3 July 2026 (see bh_database_test.cpp).
  static void fill_database() {
    // The fifth and seventh values (11.5 and a Null in the first row) have no column in col.csv.
    // The second hole has a Null status, which must produce a log line, and a Null date, which
    // must not.
    add_rows("COLLAR", {{"BH0000001", 1000.0, 2000.0, 3970.0, 11.5, 1.5, kNull, "A", "BH", 46206.0},
                        {"DD0000001", 1010.5, 2000.0, 3970.0, 100.0, -1.0, kNull, kNull, "DDH", kNull}});
    // The first row ends in a text with a comma to force quoting. The second has both ways of
    // saying "no assay": -1, which stays -1 in the CSV until the package's extra command makes it
    // absent, and Null, which is already an empty column.
    add_rows("ASSAY", {{"BH0000001", 0.0, 5.0, "S1", "FA", 2.5, "RC", "Y", 0.5, 0.1, 0.2, 0.05, 0.01, 3.0,
                        1.5, 7.0, "LAB,A"},
                       {"BH0000001", 5.0, 10.0, "S2", "FA", 2.5, "RC", "N", -1.0, kNull, 0.2, 0.05, 0.01, 3.0,
                        1.5, -1.0, "LAB"}});
    // A dip of 91 is just beyond vertical: it must be logged, yet the row is still written to
    // sur.csv. The 60 passes without a message.
    add_rows("SURVEY", {{"BH0000001", 0.0, 90.0, 60.0}, {"DD0000001", 0.0, 45.0, 91.0}});
    add_rows("GEOLOGY", {{"BH0000001", 0.0, 10.0, "OX"}, {"DD0000001", 0.0, 100.0, kNull}});
    add_rows("DH Collar", {{"DD001", 900.0, 1900.0, 3990.0, "DDH"}, {"RC001", 950.0, 1950.0, 3985.0, "RCD"}});
    // The AUTOT of 0.0024 must be reported as incorrect. The -1 beside it in AUCN must not be.
    add_rows("DH Assay", {{"DD001", 0.0, 2.0, "D1", "HQ", "Y", 1.2, 0.5, 0.3, 0.1, 0.05, 4.0, 2.0},
                          {"RC001", 0.0, 1.0, "R1", "RC", "Y", 0.0024, -1.0, 0.3, 0.1, 0.05, 4.0, 2.0}});
    // These dips have the opposite sign to those in SURVEY. The import reverses them, so -60
    // becomes 60, and 10 becomes -10, which is then logged as incorrect.
    add_rows("DH Survey", {{"DD001", 0.0, 45.0, -60.0}, {"RC001", 0.0, 90.0, 10.0}});
    add_rows("DH Litho", {{"DD001", 0.0, 2.0, "FR"}, {"RC001", 0.0, 1.0, "OX"}});
  }

  bh_database& form() { return forms::instance<bh_database>(); }
  // Sets all three boxes, ticked or not, so the outcome does not depend on how the form starts. A
  // test that skips this call runs with the form's own initial choice.
  void tick(bool bh, bool dd, bool rc) {
    form().Check1.set_value(bh ? forms::vbChecked : forms::vbUnchecked);
    form().Check2.set_value(dd ? forms::vbChecked : forms::vbUnchecked);
    form().Check3.set_value(rc ? forms::vbChecked : forms::vbUnchecked);
  }
  // Returns the file as one string with its line ends, so the comparisons also cover the CR LF
  // after each row.
  std::string csv(const char* name) { return drives.read(std::string("C:\\proj\\") + name); }
  // The import uses Windows paths; base::resolve turns one into the real location that
  // std::filesystem can look up.
  bool exists(const char* name) {
    return std::filesystem::exists(base::resolve(std::string("C:\\proj\\") + name));
  }

  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  // Keeps the commands in the order they were sent, and can be told to raise an error on a given
  // one, which is how the failure path is reached.
  platform::DatamineRecorder recorder;
};

// All three boxes are ticked so that both stages run and col.csv takes in the DDH collar as well
// as the BH one. Whole files are compared, so row order, blanks and line ends count too.
TEST_F(SiteImport, WritesEachTableAsItsCsvLayout) {
  fill_database();
  tick(true, true, true);
  ASSERT_TRUE(m_qy_bha_p032().finished);
  // col.csv: numbers with their sign blank, DATE in the short date form, every line ending in a comma.
  EXPECT_EQ(csv("col.csv"),
            "BH0000001, 1000, 2000, 3970, 1.5,A,BH,07/03/26,\r\n"
            "DD0000001, 1010.5, 2000, 3970,-1,Null,DDH,Null,\r\n");
  // ass.csv: 21 columns, 17 to 20 empty; an empty number is an empty column; a comma in a text is quoted.
  EXPECT_EQ(csv("ass.csv"),
            "BH0000001, 0, 5,S1,FA, 2.5,RC,Y, .5, .1, .2, .05, .01, 3, 1.5, 7,,,,,\"LAB,A\"\r\n"
            "BH0000001, 5, 10,S2,FA, 2.5,RC,N,-1,, .2, .05, .01, 3, 1.5,-1,,,,,LAB\r\n");
  // The blast-hole dips keep their sign, and the faulty 91 is written all the same: the check only
  // adds a log line and drops no row.
  EXPECT_EQ(csv("sur.csv"), "BH0000001, 0, 90, 60\r\nDD0000001, 0, 45, 91\r\n");
  EXPECT_EQ(csv("geo.csv"), "BH0000001, 0, 10,OX\r\nDD0000001, 0, 100,Null\r\n");
  // DATE, which the drill-hole collars lack, is an empty sixth column: the package refuses a short line.
  EXPECT_EQ(csv("col_dd.csv"), "DD001, 900, 1900, 3990,DDH,,\r\nRC001, 950, 1950, 3985,RCD,,\r\n");
  // The rejected 0.0024 and the -1 both go out unchanged. Turning -1 into an absent value is left
  // to the package.
  EXPECT_EQ(csv("ass_dd.csv"),
            "DD001, 0, 2,D1,HQ,Y, 1.2, .5, .3, .1, .05, 4, 2\r\n"
            "RC001, 0, 1,R1,RC,Y, .0024,-1, .3, .1, .05, 4, 2\r\n");
  // The stored dips were -60 and 10, so this line checks the change of sign.
  EXPECT_EQ(csv("sur_dd.csv"), "DD001, 0, 45, 60\r\nRC001, 0, 90,-10\r\n");
  EXPECT_EQ(csv("geo_dd.csv"), "DD001, 0, 2,FR\r\nRC001, 0, 1,OX\r\n");
}

// The RC box is left off, yet RC001 is still logged: either drill-hole box runs the stage for the
// whole of the DH tables, and only the collars of col.csv are chosen by type.
TEST_F(SiteImport, LogsTheEntryHeaderAndWhatIsWrong) {
  fill_database();
  tick(true, true, false);
  ASSERT_TRUE(m_qy_bha_p032().finished);
  const std::string rule(100, '_');
  // The lines stand in the order they are written, with the blast-hole stage finished before the
  // drill-hole stage starts. Values in brackets have the same form as in the CSV files, a blank in
  // place of a plus sign: ( 91) but (-10).
  const std::vector<std::string> expected{
      rule,
      "date 07-03-2026  Time: 14:05:09",
      rule,
      "",
      rule,
      "Import collar table from gcs_database.mdb",
      "Borehole DD0000001 status is missing or incorrect. (Null)",
      "Import Assay table from gcs_database.mdb",
      rule,
      "",
      "Import Survey table from gsc_database.mdb",
      "Borehole DD0000001 Incorrect DIP value ( 91)",
      rule,
      "",
      "Import Geological Table from gcs_database.mdb",
      "",
      "BH - potential errors are reported in BHERROR.DM file. Select view BH Error "
      "from the Main Menu to view",
      "",
      "",
      "BH summary is reported in BHSUM.DM file. Select view BH Summary from the Main "
      "Menu to view",
      "",
      rule,
      "Import DD/RC collar table from gcs_database.mdb",
      "Import DD Assay table from gcs_database.mdb",
      "Borehole RC001 - Incorrect AUTOT value. ( .0024)",
      rule,
      "",
      "Import DD Survey table from gsc_database.mdb",
      "Borehole RC001 Incorrect DIP value (-10)",
      rule,
      "",
      "Import DD Geological Table from gcs_database.mdb"};
  // The full list is compared, so an extra message fails the test too, for example one for the
  // AUTOT of -1 in the second ASSAY row.
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\log_import.txt"), expected);
}

struct SelectionCase {
  const char* name;
  bool bh, dd, rc;
  // Holds the first two letters of each hole name, each pair followed by a blank, in file order:
  // "BH DD " for two collars. It is empty when the blast-hole stage does not run.
  std::string collars;  // the holes written to col.csv
};

class CollarSelection : public SiteImport, public ::testing::WithParamInterface<SelectionCase> {};

// One collar of each type, plus one typed "bh" in small letters. That last one appears in no
// expected result, so the type must match in case as well. The other tables stay empty, which does
// not stop the import from finishing.
TEST_P(CollarSelection, WritesTheCollarsOfTheTypesAskedFor) {
  const SelectionCase& c = GetParam();
  add_rows("COLLAR", {{"BH0000001", 1.0, 1.0, 1.0, 1.0, 1.0, kNull, "A", "BH", kNull},
                      {"DD0000001", 1.0, 1.0, 1.0, 1.0, 1.0, kNull, "A", "DDH", kNull},
                      {"RC0000001", 1.0, 1.0, 1.0, 1.0, 1.0, kNull, "A", "RCD", kNull},
                      {"XX0000001", 1.0, 1.0, 1.0, 1.0, 1.0, kNull, "A", "bh", kNull}});
  tick(c.bh, c.dd, c.rc);
  ASSERT_TRUE(m_qy_bha_p032().finished);
  std::string holes;
  // The holes are named after their type, so two letters are enough to tell which were written.
  // Without a col.csv the loop has no lines to add and the result stays empty.
  for (const auto& line : testing_support::file_lines(drives, "C:\\proj\\col.csv"))
    holes += line.substr(0, 2) + " ";
  EXPECT_EQ(holes, c.collars);
}

// The blast-hole stage runs only with "Blastholes (BH)" ticked; without it col.csv is not written.
INSTANTIATE_TEST_SUITE_P(Cases, CollarSelection,
                         ::testing::Values(SelectionCase{"bh", true, false, false, "BH "},
                                           SelectionCase{"bh_dd", true, true, false, "BH DD "},
                                           SelectionCase{"dd", false, true, false, ""},
                                           SelectionCase{"rc", false, false, true, ""},
                                           SelectionCase{"bh_dd_rc", true, true, true, "BH DD RC "}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each comma ends one command; neighbouring literals without a comma are one string, so a lost
// comma would merge two commands. The order follows the data: four CSV loads, -1 made absent,
// holes3d on the four tables, then the copy that keeps ASS_USE='Y' as bhabl. The rest adds the
// collar coordinates to bhsum and bherror. Both joins read the sorted collars cols, so that sort
// must come before them. In inpfil a text field gives 'A' and a length, while a numeric field has
// three empty answers.
const std::vector<std::string> kBlastHoleCommands{
    "inpfil  &OUT=col @PRINT=0 '' 'BHID' 'A' '16' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' "
    "'' '' "
    "'SUBDRILL' '' '' '' 'STATUS' 'A' '4' '' '' 'BHTYPE' 'A' '4' '' '' 'DATE' 'A' '8' '' '' '!' 'Y' "
    "'col.csv'",
    "inpfil  &OUT=_tass @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'SAMPLEID' 'A' '16' "
    "'' '' "
    "'METHOD' 'A' '8' '' '' 'SIZE' '' '' '' 'STYPE' 'A' '8' '' '' 'ASS_USE' 'A' '4' '' '' 'AUTOT' '' '' '' "
    "'AUCN' '' "
    "'' '' 'CUTOT' '' '' '' 'CUCN' '' '' '' 'CUAS' '' '' '' 'FETOT' '' '' '' 'STOT' '' '' '' 'PH' '' '' '' "
    "'TL' '' '' "
    "'' 'SB' '' '' '' 'AS' '' '' '' 'MO' '' '' '' 'LAB' 'A' '16' '' '' '!' 'Y' 'ass.csv'",
    "extra  &IN=_tass &OUT=ass @ECHO=0 'IF (AUTOT==-1)' 'AUTOT=absent()' 'END' 'IF (AUCN==-1)' "
    "'AUCN=absent()' 'END' "
    "'IF (CUTOT==-1)' 'CUTOT=absent()' 'END' 'IF (CUCN==-1)' 'CUCN=absent()' 'END' 'IF (CUAS==-1)' "
    "'CUAS=absent()' "
    "'END' 'IF (FETOT==-1)' 'FETOT=absent()' 'END' 'IF (STOT==-1)' 'STOT=absent()' 'END' 'IF (PH==-1)' "
    "'PH=absent()' "
    "'END' '' 'GO'",
    "inpfil  &OUT=sur @PRINT=0 '' 'BHID' 'A' '16' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' '' '!' 'Y' "
    "'sur.csv'",
    "inpfil  &OUT=geo @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'LITH' 'A' '8' '' '' "
    "'!' 'Y' "
    "'geo.csv'",
    "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=geo &OUT=_tbha &HOLESMRY=bhsum &ERRORS=bherror "
    "*BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT *BRG=BRG "
    "*DIP=DIP "
    "@ENDPOINT=1 @PRINT=0 @ECHO=0",
    "copy  &IN=_tbha &OUT=bhabl {ASS_USE='Y'}",
    "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'GEO' 'E'",
    "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1",
    "sortx  &IN=bhsum &OUT=bhsums *KEY1=BHID @BINS=5 @ORDER=1",
    "join  &IN1=cols &IN2=bhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
    "seldel  &IN=_tmp &OUT=bhsum *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
    "output  &IN=bhsum @CSV=1 @NODD=0 @ECHO=0 'bhsum.csv' ''",
    "sortx  &IN=bherror &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1",
    "join  &IN1=cols &IN2=_tmpx1 &OUT=_tmpx2 *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
    "seldel  &IN=_tmpx2 &OUT=bherror *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
    "output  &IN=bherror @CSV=1 @NODD=0 @ECHO=0 'bherror.csv' ''"};

// The same chain for the drill holes, without the summary and error tables joined to the collars.
// The extra command has no PH test because ass_dd.csv has no such column. The desurveyed samples
// pass through _tmp, a name the blast-hole stage also uses, then _tbha_ddrc keeps the used ones,
// and bha_dd and bha_rc are split from it by BHTYPE.
const std::vector<std::string> kDrillHoleCommands{
    "inpfil  &OUT=col_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' "
    "'' '' '' "
    "'BHTYPE' 'A' '4' '' '' 'DATE' 'A' '8' '' '' '!' 'Y' 'col_dd.csv'",
    "inpfil  &OUT=_tass_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'SAMPLEID' 'A' "
    "'16' '' '' "
    "'STYPE' 'A' '8' '' '' 'ASS_USE' 'A' '4' '' '' 'AUTOT' '' '' '' 'AUCN' '' '' '' 'CUTOT' '' '' '' 'CUCN' "
    "'' '' '' "
    "'CUAS' '' '' '' 'FETOT' '' '' '' 'STOT' '' '' '' '!' 'Y' 'ass_dd.csv'",
    "extra  &IN=_tass_dd &OUT=ass_dd @ECHO=0 'IF (AUTOT==-1)' 'AUTOT=absent()' 'END' 'IF (AUCN==-1)' "
    "'AUCN=absent()' "
    "'END' 'IF (CUTOT==-1)' 'CUTOT=absent()' 'END' 'IF (CUCN==-1)' 'CUCN=absent()' 'END' 'IF (CUAS==-1)' "
    "'CUAS=absent()' 'END' 'IF (FETOT==-1)' 'FETOT=absent()' 'END' 'IF (STOT==-1)' 'STOT=absent()' 'END' '' "
    "'GO'",
    "inpfil  &OUT=sur_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' '' '!' "
    "'Y' "
    "'sur_dd.csv'",
    "inpfil  &OUT=geo_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'LITH' 'A' '8' '' "
    "'' '!' 'Y' "
    "'geo_dd.csv'",
    "holes3d   &COLLAR=col_dd &SURVEY=sur_dd &SAMPLE1=ass_dd &SAMPLE2=geo_dd &OUT=_tmp &HOLESMRY=bhsumdd "
    "&ERRORS=bherrordd *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO "
    "*AT=AT "
    "*BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0",
    "copy  &IN=_tmp &OUT=_tbha_ddrc {ASS_USE='Y'}",
    "copy  &IN=_tbha_ddrc &OUT=bha_dd {BHTYPE='DDH'}",
    "copy  &IN=_tbha_ddrc &OUT=bha_rc {BHTYPE='RCD'}"};

// Sent only when both stages have run, since it needs the output of each. It takes _tbha_ddrc, not
// the split tables, so bha holds the diamond and reverse-circulation samples together after the
// blast holes.
const std::string kCombination =
    "append  &IN1=bhabl &IN2=_tbha_ddrc &OUT=bha @SEQUENCE=0 @PROTODD=0 @PRINT=0";

// Strings the stages together in the order given, which matters because the recorded commands are
// compared in sequence.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The commands are a vector since their order is checked; the file names are a set since only
// their presence is.
struct BoxCase {
  const char* name;
  bool bh, dd, rc;
  std::vector<std::string> commands;
  std::set<std::string> csv_files;
};

class ImportBoxes : public SiteImport, public ::testing::WithParamInterface<BoxCase> {};

// Checks the choice of boxes from both ends: the exact sequence of commands sent, and the CSV
// files left in the project folder.
TEST_P(ImportBoxes, SendsTheStagesOfTheBoxesTicked) {
  const BoxCase& c = GetParam();
  fill_database();
  tick(c.bh, c.dd, c.rc);
  ASSERT_TRUE(m_qy_bha_p032().finished);
  EXPECT_EQ(recorder.commands(), c.commands);
  std::set<std::string> written;
  // Goes through the files of both stages, not just the expected ones, so a CSV from a stage that
  // should not run is also caught.
  for (const char* name :
       {"col.csv", "ass.csv", "sur.csv", "geo.csv", "col_dd.csv", "ass_dd.csv", "sur_dd.csv", "geo_dd.csv"})
    if (exists(name)) written.insert(name);
  EXPECT_EQ(written, c.csv_files);
}

const std::set<std::string> kBlastCsv{"col.csv", "ass.csv", "sur.csv", "geo.csv"};
const std::set<std::string> kDrillCsv{"col_dd.csv", "ass_dd.csv", "sur_dd.csv", "geo_dd.csv"};

// With no box ticked the import still finishes, sending and writing nothing. Diamond and reverse
// circulation expect the same list, as either box starts the one drill-hole stage. The append
// comes last, and only where blast holes are ticked as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportBoxes,
    ::testing::Values(BoxCase{"none", false, false, false, {}, {}},
                      BoxCase{"blast_holes", true, false, false, kBlastHoleCommands, kBlastCsv},
                      BoxCase{"diamond", false, true, false, kDrillHoleCommands, kDrillCsv},
                      BoxCase{"reverse_circulation", false, false, true, kDrillHoleCommands, kDrillCsv},
                      BoxCase{"blast_and_diamond",
                              true,
                              true,
                              false,
                              joined({kBlastHoleCommands, kDrillHoleCommands, {kCombination}}),
                              {"col.csv", "ass.csv", "sur.csv", "geo.csv", "col_dd.csv", "ass_dd.csv",
                               "sur_dd.csv", "geo_dd.csv"}},
                      BoxCase{"all",
                              true,
                              true,
                              true,
                              joined({kBlastHoleCommands, kDrillHoleCommands, {kCombination}}),
                              {"col.csv", "ass.csv", "sur.csv", "geo.csv", "col_dd.csv", "ass_dd.csv",
                               "sur_dd.csv", "geo_dd.csv"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A table without rows still gives a CSV file, with nothing in it, and the command list is the
// same as for a full table.
TEST_F(SiteImport, AnEmptyTableIsLoggedAndTheImportGoesOn) {
  fill_database();
  auto db = platform::open_database(kDatabase);
  // The name contains a blank, so the SQL needs the square brackets.
  db->execute("DELETE FROM [DH Litho]");
  tick(false, true, false);
  ASSERT_TRUE(m_qy_bha_p032().finished);
  EXPECT_EQ(csv("geo_dd.csv"), "");
  EXPECT_TRUE(exists("geo_dd.csv"));
  const auto log = testing_support::file_lines(drives, "C:\\proj\\log_import.txt");
  // DH Litho is the last table the drill-hole stage reads, so its message closes the log.
  EXPECT_EQ(log.back(), "Table DH Litho has no rows");
  EXPECT_EQ(recorder.commands(), kDrillHoleCommands);
}

// The boxes are not set here: the test relies on the form's initial choice starting a stage that
// sends holes3d.
TEST_F(SiteImport, AFailedDesurveyIsLoggedAndReported) {
  fill_database();
  // holes3d comes after the CSV loads, so the error strikes midway, with the log already begun.
  // That makes the channel checks below meaningful.
  recorder.raise_on("holes3d");
  const SiteImportResult result = m_qy_bha_p032();
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(result.failed_step, "Unknown error");
  // Exactly one entry: the failure must be recorded once, with the same step name that the result
  // carries.
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 319);
  EXPECT_EQ(error_log->entries()[0].context, "Unknown error");
  EXPECT_EQ(error_log->entries()[0].unit_name, "m_qy_bha_p032.bas");
  // A channel left open here would still be taken when the import is next run in the same session.
  EXPECT_FALSE(base::channel_open(5)) << "the log is closed on the failure path";
  EXPECT_FALSE(base::channel_open(1));
}

// The refusal must come before anything is touched: no command is sent and not even the log is
// created. The database needs no rows for this.
TEST_F(SiteImport, PackageNotRunningAndDeclinedSendsNothing) {
  // The host and the recorder each hold their own running state, so both are switched off to
  // agree.
  host->datamine_running = false;
  recorder.set_package_running(false);
  // The answer has to be in place before the import runs, because the question comes up during the
  // call.
  driver.answer(dialogs::vbNo);
  EXPECT_FALSE(m_qy_bha_p032().finished);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_FALSE(exists("log_import.txt"));
}

}  // namespace

// The import carried out by the stand-in engine: the package loads the CSV files (empty numbers,
// quoted commas), desurveys the holes and keeps the samples marked for use.
class SiteImportThroughTheEngine : public site_testing::SuiteTest {
 protected:
  // There is no recorder in this fixture, so the commands are carried out and leave .dm tables to
  // read. The clock is not fixed, as the log is not compared.
  SiteImportThroughTheEngine() { create_site_database(kDatabase); }
  // Reads the table file again on each call, so it gives the state after the latest command. The
  // field must exist: find gives a negative index for an unknown name, and the cast would turn
  // that into a huge one.
  double number(const std::string& table, const std::string& field, std::size_t row) {
    const auto t = platform::dm::read_table_file(base::resolve("C:\\proj\\" + table + ".dm"));
    return t.number(static_cast<std::size_t>(t.find(field)), row);
  }
  std::size_t rows(const std::string& table) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + table + ".dm")).rows();
  }
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

TEST_F(SiteImportThroughTheEngine, BhablHoldsTheUsedSamplesWhereTheSurveyPutsThem) {
  add_rows("COLLAR", {{"BH0000001", 1000.0, 2000.0, 3970.0, 11.5, 1.5, kNull, "A", "BH", 46206.0}});
  // S1 is marked "Y" with a pH of -1, and S2 is marked "N" with a pH of 7. The two also differ in
  // AUTOT, 0.5 against 0.7, so the checks can tell which one was kept.
  add_rows("ASSAY", {{"BH0000001", 0.0, 5.0, "S1", "FA", 2.5, "RC", "Y", 0.5, 0.1, 0.2, 0.05, 0.01, 3.0, 1.5,
                      -1.0, "LAB,A"},
                     {"BH0000001", 5.0, 10.0, "S2", "FA", 2.5, "RC", "N", 0.7, kNull, 0.2, 0.05, 0.01, 3.0,
                      1.5, 7.0, "LAB"}});
  add_rows("SURVEY", {{"BH0000001", 0.0, 90.0, 60.0}});
  add_rows("GEOLOGY", {{"BH0000001", 0.0, 10.0, "OX"}});
  add_rows("DH Collar", {{"DD001", 900.0, 1900.0, 3990.0, "DDH"}});
  add_rows("DH Assay", {{"DD001", 0.0, 2.0, "D1", "HQ", "Y", 1.2, 0.5, 0.3, 0.1, 0.05, 4.0, 2.0}});
  // A dip of -90 becomes 90 once the import reverses the sign, which is a vertical hole.
  add_rows("DH Survey", {{"DD001", 0.0, 0.0, -90.0}});
  add_rows("DH Litho", {{"DD001", 0.0, 2.0, "FR"}});
  // Only the diamond box is set. The blast-hole box must be ticked from the start, or bhabl and
  // the combined bha would not be made.
  forms::instance<bh_database>().Check2.set_value(forms::vbChecked);
  const SiteImportResult result = m_qy_bha_p032();
  ASSERT_TRUE(result.finished) << result.failed_step << ": "
                               << (error_log->entries().empty() ? "" : error_log->entries()[0].description);
  // Only the sample marked "Y" is in bhabl; its pH of -1 became the absent value.
  ASSERT_EQ(rows("bhabl"), 1u);
  EXPECT_EQ(number("bhabl", "AUTOT", 0), 0.5);
  // An absent number is stored as a value near -1e30, hence the limit instead of an exact
  // comparison. A -1 left unconverted would fail here.
  EXPECT_LT(number("bhabl", "PH", 0), -1e29);
  // Bearing 90 and dip 60 from the collar: the middle of 0-5 m lies 2.5 m down the hole,
  // X = 1000 + 2.5 cos 60 = 1001.25, Y = 2000, Z = 3970 - 2.5 sin 60 = 3967.8349365.
  EXPECT_NEAR(number("bhabl", "X", 0), 1001.25, 1e-6);
  EXPECT_NEAR(number("bhabl", "Y", 0), 2000, 1e-6);
  EXPECT_NEAR(number("bhabl", "Z", 0), 3967.8349365, 1e-6);
  EXPECT_EQ(rows("bha_dd"), 1u);
  // With no RCD hole the copy still makes the table, with no records in it.
  EXPECT_EQ(rows("bha_rc"), 0u);
  // One used blast-hole sample and one drill-hole sample: 1 + 1 = 2.
  EXPECT_EQ(rows("bha"), 2u) << "bhabl followed by the drill holes";
  EXPECT_TRUE(std::filesystem::exists(base::resolve("C:\\proj\\bhsum.csv")));
  EXPECT_TRUE(std::filesystem::exists(base::resolve("C:\\proj\\bherror.csv")));
}
