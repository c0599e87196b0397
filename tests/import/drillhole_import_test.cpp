// The borehole part of the drill-hole import against the recorder: the exact command texts in order,
// the log entry, the messages and the windows at every ending.
#include "import/drillhole_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/channels.h"
#include "base/drives.h"
#include "import/frm_access.h"
#include "import_fixture.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"

namespace import_testing {
namespace {

using dialogs::vbCritical;
using dialogs::vbInformation;
using dialogs::vbOKOnly;
using dialogs::vbSystemModal;
constexpr int kNotice = vbInformation | vbOKOnly | vbSystemModal;
constexpr int kCritical = vbCritical | vbOKOnly;

const std::vector<std::string> kDdFiles{"ddcol.csv", "ddass.csv", "ddsur.csv", "ddzone.csv"};
const std::vector<std::string> kRcFiles{"rccol.csv", "rcass.csv", "rczone.csv"};

const std::vector<std::string> kProfile1DdCommands{
    "inpfil  &OUT=DDCOL @PRINT=0 '' 'BHID' 'A' '8' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' "
    "'' '' "
    "'BHTYPE' 'A' '4' '' '' 'AREA' 'A' '4' '' '' '!' 'Y' 'C:\\proj\\ddcol.csv'",
    "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' "
    "'ASS_USE' "
    "'A' '4' "
    "'' '' '!' 'Y' 'C:\\proj\\ddass.csv'",
    "extra  &IN=_tmp &OUT=DDASS @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'",
    "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '8' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' '' '!' 'Y' "
    "'C:\\proj\\ddsur.csv'",
    "extra  &IN=_tmp &OUT=ddsur @ECHO=0 'IF (DIP<0)' 'DIP=DIP*-1' 'END' '' 'GO'",
    "inpfil  &OUT=DDZONE @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'REEF' 'A' '8' '' '' "
    "'USE' "
    "'A' '4' '' '' '!' 'Y' 'C:\\proj\\ddzone.csv'",
    "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone &OUT=BHADD &HOLESMRY=ddbhsum "
    "&ERRORS=dderror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT "
    "*BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0",
};

const std::vector<std::string> kProfile1RcCommands{
    "inpfil  &OUT=RCCOL @PRINT=0 '' 'BHID' 'A' '8' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' "
    "'' '' "
    "'BHTYPE' 'A' '4' '' '' 'AREA' 'A' '4' '' '' '!' 'Y' 'C:\\proj\\rccol.csv'",
    "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' "
    "'ASS_USE' "
    "'A' '4' '' '' '!' 'Y' 'C:\\proj\\rcass.csv'",
    "extra  &IN=_tmp &OUT=RCASS @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'",
    "inpfil  &OUT=RCZONE @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'REEF' 'A' '8' '' '' "
    "'USE' 'A' '4' '' '' '!' 'Y' 'C:\\proj\\rczone.csv'",
    "holes3d   &COLLAR=rccol &SAMPLE1=rcass &SAMPLE2=rczone &OUT=bharc &HOLESMRY=rcbhsum &ERRORS=rcerror "
    "*BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO @ENDPOINT=1 @PRINT=0 "
    "@ECHO=0",
};

const std::string kAppend = "append  &IN1=bhadd &IN2=bharc &OUT=bha @SEQUENCE=0 @PROTODD=0 @PRINT=0";

const std::vector<std::string> kDdReportCommands{
    "dmedit  &IN=ddbhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'ZONE' 'E'",
    "sortx  &IN=ddcol &OUT=ddcols *KEY1=BHID @BINS=5 @ORDER=1",
    "sortx  &IN=ddbhsum &OUT=ddbhsums *KEY1=BHID @BINS=5 @ORDER=1",
    "join  &IN1=ddcols &IN2=ddbhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
    "seldel  &IN=_tmp &OUT=ddbhsum *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
    "output  &IN=ddbhsum @CSV=1 @NODD=0 @ECHO=0 'ddbhsum.csv' ''",
    "dmedit  &IN=dderror @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'ZONE' 'E'",
    "sortx  &IN=dderror &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1",
    "join  &IN1=ddcols &IN2=_tmpx1 &OUT=_tmpx2 *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
    "seldel  &IN=_tmpx2 &OUT=dderror *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
    "output  &IN=dderror @CSV=1 @NODD=0 @ECHO=0 'dderror.csv' ''",
};

const std::vector<std::string> kRcReportCommands{
    "dmedit  &IN=rcbhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'ZONE' 'E'",
    "sortx  &IN=rccol &OUT=rccols *KEY1=BHID @BINS=5 @ORDER=1",
    "sortx  &IN=rcbhsum &OUT=rcbhsums *KEY1=BHID @BINS=5 @ORDER=1",
    "join  &IN1=rccols &IN2=rcbhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
    "seldel  &IN=_tmp &OUT=rcbhsum *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
    "output  &IN=rcbhsum @CSV=1 @NODD=0 @ECHO=0 'rcbhsum.csv' ''",
    "dmedit  &IN=rcerror @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'ZONE' 'E'",
    "sortx  &IN=rcerror &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1",
    "join  &IN1=rccols &IN2=_tmpx1 &OUT=_tmpx2 *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
    "seldel  &IN=_tmpx2 &OUT=rcerror *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
    "output  &IN=rcerror @CSV=1 @NODD=0 @ECHO=0 'rcerror.csv' ''",
};

const std::vector<std::string> kDdCsvLog{
    kRule,
    "DD data imported from *.csv files",
    "",
    "Imported DD collar data from file - DDCOL.CSV and created Datamine file DDCOL.DM",
    "Imported DD assay data from file ddass.csv and created Datamine file DDASS.DM",
    "DD - Missing AU values (-1) were changed to datamine missing code - (absent)",
    "Imported DD survey data - DDSUR.CSV",
    "DD - Dip has been changed from negative to positive values",
    "Imported DD zone data from file ddzone.csv",
    "Created a desurveyed file BHADD.DM",
};

const std::vector<std::string> kRcCsvLog{
    kRule,
    "Import RC borehole data from *.csv files",
    "",
    " Created RCCOL.DM from rccol.csv",
    "Created RCASS.DM from rcass.csv",
    "RC - If AU<0 then AU = - (datamine missing code) ",
    "Created RCZONE.DM from file rczone.csv.",
    "Created desurveyed file BHARC.DM",
};

const std::vector<std::string> kDdReportLog{
    "",
    "DD - potential errors are reported in DDERROR.DM file. Select view BH Error (DD) from the Main Menu to "
    "view",
    "",
    "",
    "DD - BH summary is reported in DDBHSUM.DM file. Select view BH Summary (DD) from the Main Menu to view",
    "",
};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ImportTest, Profile1WithDdAndRcSendsTheWholeChainAndLogsEveryStep) {
  write_files(concat(kDdFiles, kRcFiles));
  tick({&form().Check1, &form().Check5});
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(
      recorder.commands(),
      concat(concat(concat(concat(kProfile1DdCommands, kProfile1RcCommands), {kAppend}), kDdReportCommands),
             kRcReportCommands));
  EXPECT_EQ(log_lines(), concat(concat(concat(concat(header(), kDdCsvLog), kRcCsvLog),
                                       {"Added BHADD.DM and BHARC.DM to file BHA.DM"}),
                                kDdReportLog));
  EXPECT_EQ(driver.shown().back().style, kNotice);
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(ImportTest, Profile4WithDdReadsItsOwnTemplatesAndCopiesBhaddToBha) {
  g_site_profile = 4;
  write_files(concat(kDdFiles, {"ddstrat.csv"}));
  tick({&form().Check1});
  driver.expect_message("Import complete");

  press_import();

  const std::vector<std::string> dd_commands{
      "inpfil  &OUT=DDCOL @PRINT=0 '' 'BHID' 'A' '8' '' '' 'BHORIG' 'A' '8' '' '' 'DEFL' 'A' '4' '' '' "
      "'XCOLLAR' '' '' "
      "'' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' '' '' 'BHTYPE' 'A' '4' '' '' '!' 'Y' 'C:\\proj\\ddcol.csv'",
      "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' 'U' '' "
      "'' '' "
      "'ASS_USE' 'A' '4' '' '' '!' 'Y' 'C:\\proj\\ddass.csv'",
      "extra  &IN=_tmp &OUT=DDASS @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'",
      kProfile1DdCommands[3],
      kProfile1DdCommands[4],
      "inpfil  &OUT=DDZONE @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'LITH' 'A' '8' '' "
      "'' '!' "
      "'Y' 'C:\\proj\\ddzone.csv'",
      "inpfil  &OUT=DDSTRAT @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'REEF' 'A' '8' '' "
      "'' '!' "
      "'Y' 'ddstrat.csv'",
      "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone &SAMPLE3=ddstrat &OUT=BHADD "
      "&HOLESMRY=ddbhsum &ERRORS=dderror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR "
      "*FROM=FROM "
      "*TO=TO *AT=AT *BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0",
  };
  EXPECT_EQ(recorder.commands(),
            concat(concat(dd_commands, kDdReportCommands), {"copy  &IN=bhadd &OUT=bha"}));
  EXPECT_EQ(log_lines(), concat(concat(header(), kDdCsvLog), kDdReportLog));
}

TEST_F(ImportTest, Profile4IgnoresTheRcBoxAndGivesNoBhaWarning) {
  g_site_profile = 4;
  write_files(concat(concat(kDdFiles, kRcFiles), {"ddstrat.csv"}));
  tick({&form().Check1, &form().Check5});
  driver.expect_message("Import complete");

  press_import();

  const auto commands = recorder.commands();
  for (const auto& rc_command : concat(kProfile1RcCommands, kRcReportCommands))
    EXPECT_FALSE(contains(commands, rc_command)) << rc_command;
  EXPECT_EQ(commands.back(), "copy  &IN=bhadd &OUT=bha");
  EXPECT_FALSE(contains(log_lines(), "Warning - Did not create file BHA.DM."));
}

TEST_F(ImportTest, Profile4WithAMissingDdFileCopiesNoEarlierBhaddToBha) {
  g_site_profile = 4;
  write_files({"ddcol.csv", "ddass.csv", "ddsur.csv"});
  tick({&form().Check1});
  driver.expect_message("File DDZONE.CSV is missing.");
  driver.expect_message(
      "There were errors during the import operation. Check the import log file and correct errors!");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(contains(log_lines(), "Warning - File ddzone is missing"));
}

TEST_F(ImportTest, OnlyDdInProfile1WarnsThatBhaWasNotMadeAndEndsWithTheErrorNotice) {
  write_files(kDdFiles);
  tick({&form().Check1});
  driver.expect_message("Warning - Did not create file BHA.DM");
  driver.expect_message(
      "There were errors during the import operation. Check the import log file and correct errors!");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(recorder.commands(), concat(kProfile1DdCommands, kDdReportCommands));
  const auto lines = log_lines();
  EXPECT_TRUE(contains(lines, "Warning - Did not create file BHA.DM.")) << testing::PrintToString(lines);
  for (const auto& shown : driver.shown()) EXPECT_EQ(shown.style, kNotice) << shown.text;
}

TEST_F(ImportTest, WithoutTheMessageFlagTheWarningsAreCriticalBoxes) {
  g_show_messages = kFalse;
  write_files(kRcFiles);
  tick({&form().Check5});
  driver.expect_message("Warning - Did not create file BHA.DM");
  driver.expect_message(
      "There were errors during the import operation. Check the import log file and correct errors!");
  driver.expect_message("Import complete");

  press_import();

  ASSERT_EQ(driver.shown().size(), 3u);
  EXPECT_EQ(driver.shown()[0].style, kCritical);
  EXPECT_EQ(driver.shown()[1].style, kCritical);
  EXPECT_EQ(driver.shown()[2].style, kNotice);
  // With only RC ticked the log line comes before the message; both are there.
  EXPECT_TRUE(contains(log_lines(), "Warning - Did not create file BHA.DM."));
}

// A missing interchange file: its box, its log line, and what is still imported. A missing DD file
// stops the DD import but not the RC one; BHA is then not made from an earlier run's BHADD. The
// sections after the borehole files (here the topography) run in every case. A pipe at a file's name
// is told as what it is, not as a missing file, and stops the import of its holes the same way.
struct MissingFileCase {
  std::string missing;
  std::string box;
  int box_style;
  std::string log_line;
  bool dd_desurveyed;
  bool rc_desurveyed;
  bool dd_reports;
  bool rc_reports;
  bool pipe_there = false;  // a pipe stands at the name (someone made it with mkfifo)
};

class MissingInterchangeFile : public ImportTest, public testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingInterchangeFile, IsReportedAndTheRunGoesOnWithoutIt) {
  const auto& c = GetParam();
  auto files = concat(concat(kDdFiles, kRcFiles), {"topo_pt.asc", "topo_tr.asc"});
  files.erase(std::find(files.begin(), files.end(), c.missing));
  write_files(files);
  if (c.pipe_there) {
    ASSERT_EQ(::mkfifo(base::resolve("C:\\proj\\" + c.missing).c_str(), 0644), 0);
  }
  tick({&form().Check1, &form().Check5, &form().Check14});
  driver.expect_message(c.box);
  if (!c.dd_desurveyed) driver.expect_message("Warning - Did not create file BHA.DM");
  driver.expect_message(
      "There were errors during the import operation. Check the import log file and correct errors!");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(driver.shown().front().style, c.box_style);
  const auto lines = log_lines();
  EXPECT_TRUE(contains(lines, c.log_line)) << testing::PrintToString(lines);
  const auto commands = recorder.commands();
  EXPECT_EQ(contains(commands, kProfile1DdCommands.back()), c.dd_desurveyed);
  EXPECT_EQ(contains(commands, kProfile1RcCommands.back()), c.rc_desurveyed);
  EXPECT_EQ(contains(commands, kDdReportCommands.front()), c.dd_reports);
  EXPECT_EQ(contains(commands, kRcReportCommands.front()), c.rc_reports);
  EXPECT_FALSE(contains(commands, kAppend));
  EXPECT_TRUE(contains(commands, "inpddf  &OUT=dtopo_tr @PRINT=0 'topo_tr.asc'"));
  EXPECT_EQ(contains(lines,
                     "Warning - BHADD.DM was not made in this run, so BHA.DM was not made from BHADD.DM and "
                     "BHARC.DM."),
            !c.dd_desurveyed);
}

// A missing RC file still leaves the DD reports of this run's DD desurvey, never an earlier run's.
INSTANTIATE_TEST_SUITE_P(
    Profile1, MissingInterchangeFile,
    testing::Values(MissingFileCase{"ddcol.csv", "File DDCOL.CSV is missing.", kCritical,
                                    "Warning - File ddcol.csv is missing", false, true, false, true},
                    MissingFileCase{"ddass.csv", "File DDASS.CSV is missing.", kCritical,
                                    "Warning - File ddass.csv is missing", false, true, false, true},
                    MissingFileCase{"ddsur.csv", "File DDSUR.CSV is missing.", kCritical,
                                    "Warning - File ddsur.csv is missing", false, true, false, true},
                    MissingFileCase{"ddzone.csv", "File DDZONE.CSV is missing.", kCritical,
                                    "Warning - File ddzone is missing", false, true, false, true},
                    MissingFileCase{"rccol.csv", "File RCCOL.CSV is missing.", kCritical,
                                    "Warning - File rccol.csv is missing", true, false, true, false},
                    MissingFileCase{"rcass.csv", "File RCASS.CSV is missing.", vbOKOnly,
                                    "Warning - File rcass.csv is missing", true, false, true, false},
                    MissingFileCase{"rczone.csv", "File RCZONE.CSV is missing.", kCritical,
                                    "Warning - File rczone.csv is missing", true, false, true, false},
                    MissingFileCase{"ddcol.csv", "File DDCOL.CSV cannot be read: it is not a file.",
                                    kCritical, "Warning - File ddcol.csv cannot be read: it is not a file",
                                    false, true, false, true, true},
                    MissingFileCase{"rcass.csv", "File RCASS.CSV cannot be read: it is not a file.", vbOKOnly,
                                    "Warning - File rcass.csv cannot be read: it is not a file", true, false,
                                    true, false, true}),
    [](const testing::TestParamInfo<MissingFileCase>& info) {
      std::string name = info.param.missing;
      name.erase(name.find('.'));
      return name + (info.param.pipe_there ? "_pipe" : "");
    });

// The Access box runs the export form on a client database first; the import then reads the files it
// wrote.
class AccessImport : public ImportTest {
 protected:
  AccessImport() {
    platform::install_data_binding();
    drives.make_dir("C:\\data");
  }
  ~AccessImport() override { forms::set_binder(nullptr); }

  // A client database of one DD and one RC hole.
  void write_client_database() const {
    using platform::FieldType;
    const platform::FieldDef hole{"hole_id", FieldType::Text, 8};
    const auto number = [](const char* name) { return platform::FieldDef{name, FieldType::Double}; };
    const auto text = [](const char* name) { return platform::FieldDef{name, FieldType::Text, 8}; };
    const std::vector<std::pair<platform::TableDef, std::vector<std::vector<platform::Value>>>> tables{
        {{"collar", {hole, number("x"), number("y"), number("z"), text("hole_type"), text("area")}},
         {{"DD1", 100, 200, 50, "DD", "N1"}, {"RC1", 110, 210, 50, "RC", "N1"}}},
        {{"assay", {hole, number("depth_from"), number("depth_to"), number("au"), text("assuse")}},
         {{"DD1", 0, 1.5, 4.25, "Y"}, {"RC1", 0, 1, -1, "Y"}}},
        {{"survey", {hole, number("depth"), number("azimuth"), number("dip")}}, {{"DD1", 0, 45, -60}}},
        {{"zone", {hole, number("depth_from"), number("depth_to"), text("zone"), text("use")}},
         {{"DD1", 0, 1.5, "VCR", "Y"}, {"RC1", 0, 1, "VCR", "Y"}}},
    };
    auto db = platform::create_database(kClientDatabase);
    for (const auto& [definition, rows] : tables) {
      db->create_table(definition);
      auto recordset = db->open_recordset(definition.name);
      for (const auto& row : rows) {
        recordset->add_new();
        for (std::size_t i = 0; i < row.size(); ++i) recordset->set_value(static_cast<int>(i), row[i]);
        recordset->update();
      }
    }
  }

  static constexpr const char* kClientDatabase = "C:\\data\\client.mdb";
};

TEST_F(AccessImport, RunsTheExportFirstAndLeavesOutTheCsvLines) {
  write_client_database();
  tick({&form().Check15});
  driver.expect_message("Select the Access database File");
  driver.answer_open_file(kClientDatabase);
  driver.on_modal<frm_access>([&](frm_access& access) { driver.click(access.Command1); });
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(drives.read("C:\\proj\\rccol.csv"), "RC1, 110 , 210 , 50 ,RC,N1,\r\n");
  EXPECT_EQ(
      recorder.commands(),
      concat(concat(concat(concat(kProfile1DdCommands, kProfile1RcCommands), {kAppend}), kDdReportCommands),
             kRcReportCommands));
  EXPECT_EQ(log_lines(),
            concat(concat(header(),
                          {kRule, "Import DD and RC borehole data from Access Database C:\\data\\client.mdb",
                           "", "DD - Missing AU values (-1) were changed to datamine missing code - (absent)",
                           "DD - Dip has been changed from negative to positive values",
                           "Created a desurveyed file BHADD.DM",
                           "RC - If AU<0 then AU = - (datamine missing code) ",
                           "Created desurveyed file BHARC.DM", "Added BHADD.DM and BHARC.DM to file BHA.DM"}),
                   kDdReportLog));
  // The boxes end unticked and enabled.
  for (auto* box : {&form().Check1, &form().Check5, &form().Check15}) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->name();
    EXPECT_TRUE(box->enabled()) << box->name();
  }
}

TEST_F(AccessImport, AnAbandonedExportStopsTheRunWithoutAMessage) {
  g_current_file = "C:\\data\\earlier.mdb";
  tick({&form().Check15, &form().Check8});
  driver.expect_message("Select the Access database File");
  driver.answer_open_file(std::nullopt);

  press_import();

  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(log_lines(),
            concat(header(),
                   {kRule, "Import DD and RC borehole data from Access Database C:\\data\\earlier.mdb", ""}));
  EXPECT_EQ(form().Check15.value(), forms::vbUnchecked);
  EXPECT_EQ(form().Check8.value(), forms::vbChecked);
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(main_window().visible());
  EXPECT_FALSE(base::channel_open(5));
}

TEST_F(ImportTest, DatamineNotStartedLeavesOnlyTheLogHeader) {
  host->datamine_running = false;
  tick({&form().Check1});
  driver.answer(dialogs::vbNo);

  press_import();

  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(log_lines(), header());
  EXPECT_EQ(form().Check1.value(), forms::vbChecked);
  EXPECT_FALSE(base::channel_open(5));
}

TEST_F(ImportTest, APackageErrorIsLoggedAndBringsTheWindowsBack) {
  write_files(kDdFiles);
  tick({&form().Check1});
  recorder.raise_on("holes3d", "holes3d failed");

  press_import();

  ASSERT_EQ(error_log->entries().size(), 1u);
  const auto& entry = error_log->entries().front();
  EXPECT_EQ(entry.error_number, 1);
  EXPECT_EQ(entry.context, " ");
  EXPECT_EQ(entry.user_id, 7);
  EXPECT_EQ(entry.unit_name, "m_frm_import_p.bas");
  EXPECT_EQ(entry.computer_name, kComputer);
  EXPECT_EQ(entry.database_path, kUsersDatabase);
  EXPECT_TRUE(driver.message_texts().empty());
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_EQ(form().Check1.value(), forms::vbChecked);
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(main_window().visible());
  EXPECT_EQ(log_lines().back(), "Imported DD zone data from file ddzone.csv");
}

TEST_F(ImportTest, TheWindowsAreHiddenWhileTheRunWorksAndShownAtItsEnd) {
  write_files(kDdFiles);
  tick({&form().Check1});
  bool hidden_during_run = false;
  recorder.on_command("holes3d", [&](const std::string&) { hidden_during_run = !form().visible(); });
  driver.expect_message("Warning - Did not create file BHA.DM");
  driver.expect_message(
      "There were errors during the import operation. Check the import log file and correct errors!");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_TRUE(hidden_during_run);
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(main_window().visible());
}

TEST_F(ImportTest, DeleteCurrentLogFileStartsANewLog) {
  drives.write("C:\\proj\\log_import.txt", "an earlier entry\r\n");
  write_files(concat(kDdFiles, kRcFiles));
  tick({&form().Check1, &form().Check5, &form().Check2});
  driver.expect_message("Import complete");

  press_import();

  const auto lines = log_lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), header());
  EXPECT_FALSE(contains(lines, "an earlier entry"));
  EXPECT_EQ(form().Check2.value(), forms::vbChecked);
}

TEST_F(ImportTest, ShowResultsUnloadsTheDisplayAfterEachDesurvey) {
  write_files(concat(kDdFiles, kRcFiles));
  tick({&form().Check1, &form().Check5, &form().Check16});
  driver.expect_message("Import complete");

  press_import();

  const auto commands = recorder.commands();
  const auto dd = std::find(commands.begin(), commands.end(), kProfile1DdCommands.back());
  const auto rc = std::find(commands.begin(), commands.end(), kProfile1RcCommands.back());
  ASSERT_NE(dd, commands.end());
  ASSERT_NE(rc, commands.end());
  EXPECT_EQ(*(dd + 1), "unload-all-data");
  EXPECT_EQ(*(rc + 1), "unload-all-data");
}

TEST_F(ImportTest, AProjectDirectoryHoldingAQuoteIsRefused) {
  drives.make_dir("C:\\o'proj");
  g_project_dir = "C:\\o'proj";
  tick({&form().Check1});
  driver.expect_message(
      "The path C:\\o'proj contains a quote, which cannot be passed to Datamine. Rename the file or "
      "folder and import it again.");

  press_import();

  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(form().Check1.value(), forms::vbChecked);
  EXPECT_TRUE(form().visible());
}

}  // namespace
}  // namespace import_testing
