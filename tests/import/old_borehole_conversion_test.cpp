// The conversion of an old Ondrel borehole file into the four CSV templates.
#include "import/old_borehole_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "base/drives.h"
#include "import/frm_kwv.h"
#include "platform/companions/recording_error_log.h"
#include "platform/dialogs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

constexpr const char* kProject = "C:\\proj";

// Two holes: the first with two intervals (start depth 10, depths to 12.5 and 13), the second with none
// and empty texts, its remarks among them.
constexpr const char* kTwoHoles =
    "2,BH1,1000.5,2000,1500,10,1,VCR,PRJ1,2001/01/02,2001/02/03,Loc A,Pos 1,NQ,-90,0,5,JS,cored\r\n"
    "0,2.5,12.5,2.4,VS5,1,4.5,.2,S1,QPC,massive,fine,sharp,grey,2,well,tight,mature,16,3,qtz,py,none,ok\r\n"
    "0,.5,13,.5,VS6,2,0,0,S2,QZ,bedded,coarse,gradational,green,1,poor,loose,immature,8,2,chert,none,trace,"
    "\r\n"
    "0,BH2,1100,2100,1510,0,1,VCR,PRJ1,,,,,,-85,90,5,JS,\r\n";

constexpr const char* kCollarHeader =
    "BHID,XCOLLAR,YCOLLAR,  ZCOLLAR,Start Depth,Corr Factor,Reef,Project,Start Date,End "
    "Date,Locality,Position,"
    "Core Size,Dip,Bearing,Code,Observer,Remarks\r\n";
constexpr const char* kAssayHeader = "BHID,Samp ID,Depth From,Depth To,Thickness,True Thick,Gold,Uranium\r\n";
constexpr const char* kLithologyHeader =
    "BHID,Depth From,Depth To,Thickness,True Thick,CBA,Lithology,Bedding,Grading,Bottom Contact,Colour,Grain "
    "Size,"
    "Sorting,Packing,Maturity,Max peb,Roundness,Peb Ass,Mineralisation,Carbon,Remarks\r\n";
constexpr const char* kStratigraphyHeader = "BHID,Depth From,Depth To,Thickness,True Thick,Stratigraphy\r\n";

class OldBoreholeConversionTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    reset_shared_state();
    drives.make_dir(kProject);
    base::ch_dir(kProject);
    g_project_dir = kProject;
    form.show();
  }
  std::string file(const std::string& name) const { return drives.read(std::string(kProject) + "\\" + name); }
  void write_input(const std::string& content) const {
    drives.write(std::string(kProject) + "\\old.dat", content);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  frm_kwv& form = forms::instance<frm_kwv>();
};

TEST_F(OldBoreholeConversionTest, TwoHolesBecomeTheFourTemplatesByteForByte) {
  write_input(kTwoHoles);
  form.Text1.set_text("old.dat");
  form.Text2.set_text("TMP");  // typed: every key changes the names
  form.Text2.set_text("TMP.");
  driver.expect_message(
      "Export of ondrel files to standard templates completed.\rFiles created TMP._lth.csv TMP._col.csv "
      "TMP._sta.csv TMP._ass.csv");
  driver.click(form.Command2);

  EXPECT_EQ(
      file("TMP._col.csv"),
      std::string(kCollarHeader) +
          "BH1, 1000.5 , 2000 , 1500 , 10 , 1 ,VCR,PRJ1,2001/01/02,2001/02/03,Loc A,Pos 1,NQ,-90 , 0 , 5 ,JS,"
          "cored\r\n"
          "BH2, 1100 , 2100 , 1510 , 0 , 1 ,VCR,PRJ1,,,,,,-85 , 90 , 5 ,JS,\r\n");
  // Each interval starts where the one before it ended, the first at the hole's start depth.
  EXPECT_EQ(
      file("TMP._lth.csv"),
      std::string(kLithologyHeader) +
          "BH1, 10 , 12.5 , 2.5 , 2.4 , 1 ,QPC,massive,fine,sharp,grey, 2 ,well,tight,mature, 16 , 3 ,qtz,py,"
          "none,ok\r\n"
          "BH1, 12.5 , 13 , .5 , .5 , 2 ,QZ,bedded,coarse,gradational,green, 1 ,poor,loose,immature, 8 , 2 ,"
          "chert,none,trace,\r\n");
  EXPECT_EQ(file("TMP._sta.csv"), std::string(kStratigraphyHeader) +
                                      "BH1, 10 , 12.5 , 2.5 , 2.4 ,VS5\r\n"
                                      "BH1, 12.5 , 13 , .5 , .5 ,VS6\r\n");
  EXPECT_EQ(file("TMP._ass.csv"), std::string(kAssayHeader) +
                                      "BH1,S1, 10 , 12.5 , 2.5 , 2.4 , 4.5 , .2 \r\n"
                                      "BH1,S2, 12.5 , 13 , .5 , .5 , 0 , 0 \r\n");
  EXPECT_EQ(form.Label7.caption(), " 2");
  EXPECT_TRUE(error_log->entries().empty());
  EXPECT_FALSE(base::channel_open(1));
}

TEST_F(OldBoreholeConversionTest, UntouchedNamesAreTheDefaultsWithoutExtension) {
  write_input("0,BH9,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n");
  form.Text1.set_text("old.dat");
  driver.expect_message(
      "Export of ondrel files to standard templates completed.\rFiles created lth col sta ass");
  driver.click(form.Command2);
  EXPECT_EQ(file("col"),
            std::string(kCollarHeader) + "BH9, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , 7 , 8 ,o,r\r\n");
  EXPECT_EQ(file("ass"), kAssayHeader);
  EXPECT_EQ(file("lth"), kLithologyHeader);
  EXPECT_EQ(file("sta"), kStratigraphyHeader);
}

// Each hole's first interval starts at its own start depth, not where the hole before it ended.
TEST_F(OldBoreholeConversionTest, EveryHoleStartsAtItsOwnStartDepth) {
  const std::string interval = ",S1,QPC,a,b,c,d,1,e,f,g,2,3,h,i,j,k\r\n";
  write_input("1,BH1,1,2,3,10,1,R,P,a,b,c,d,e,6,7,8,o,r\r\n0,2.5,12.5,2.4,VS5,1,4.5,.2" + interval +
              "1,BH2,1,2,3,20,1,R,P,a,b,c,d,e,6,7,8,o,r\r\n0,1,21,1,VS6,1,3,0" + interval);
  form.Text1.set_text("old.dat");
  driver.expect_message(
      "Export of ondrel files to standard templates completed.\rFiles created lth col sta ass");
  driver.click(form.Command2);
  EXPECT_EQ(file("sta"), std::string(kStratigraphyHeader) +
                             "BH1, 10 , 12.5 , 2.5 , 2.4 ,VS5\r\n"
                             "BH2, 20 , 21 , 1 , 1 ,VS6\r\n");
  EXPECT_EQ(file("ass"), std::string(kAssayHeader) +
                             "BH1,S1, 10 , 12.5 , 2.5 , 2.4 , 4.5 , .2 \r\n"
                             "BH2,S1, 20 , 21 , 1 , 1 , 3 , 0 \r\n");
}

TEST_F(OldBoreholeConversionTest, AnEmptyInputBoxAsksForAFile) {
  form.Text1.set_text("");
  driver.expect_message("No File Selected");
  driver.click(form.Command2);
  EXPECT_EQ(driver.shown().back().style, dialogs::vbCritical);
  EXPECT_FALSE(base::file_exists("col"));
}

// A file that is not there is refused by its box before any file is opened.
TEST_F(OldBoreholeConversionTest, AMissingInputIsRefusedByItsBox) {
  form.Text1.set_text("gone.dat");
  driver.expect_message(
      "The box \"Input File (Old Ondrel (*.dat or *.tad)\" of the kwv form must hold the path of a file that "
      "is there (it holds \"gone.dat\"). Nothing was converted.");
  driver.click(form.Command2);
  EXPECT_FALSE(base::file_exists("ass"));
  EXPECT_TRUE(error_log->entries().empty());
}

// A template is written only into the project folder, under a plain name that is no work file's, not
// the Ondrel file it is made from (the input would be lost to its own collar template) and not so long
// that it is no name the engine's files take. The prefix, which makes the four names, is held to the
// same rule. A refused name is told by its box, and nothing is written.
TEST_F(OldBoreholeConversionTest, ATemplateNameOutsideTheRuleIsRefusedByItsBox) {
  const std::string input = "0,BH9,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n";
  write_input(input);
  drives.make_dir("C:\\other");
  drives.write("C:\\other\\far.dat", input);
  // The prefix of Text2 makes the four names: "TMP." and "_col.csv".
  const std::string prefix_wanted =
      "letters, digits, underscores and dots, without a folder and not a Datamine file's \".dm\", at most 56 "
      "of them (with \"_col.csv\" after it a file name holds at most 64)";
  const std::string template_wanted =
      "a file name of letters, digits, underscores and dots, without a folder and not a Datamine file's "
      "\".dm\", at most 64 of them, not beginning \"_t\" as the steps' work files do, not the name of a file "
      "the step reads";
  const auto work_file = [](const std::string& spoken) {
    return spoken + " begins \"_t\" as the steps' work files do, which Delete Temporary Files removes.";
  };
  struct Case {
    const char* input;  // Text1
    forms::TextBox* box;
    const char* caption;
    std::string typed;
    bool refused;
    std::string reason{};  // after what the box holds, when the rule says why
    // How the message shows what the box holds: the text in quotes, a long one cut at 60 with its length.
    std::string held = "\"" + typed + "\"";
  };
  const std::string cut = "\"" + std::string(60, 'a') + "...\", ";
  const Case cases[] = {
      {"old.dat", &form.Text3, "Collar File", "..\\x", true},
      {"old.dat", &form.Text3, "Collar File", "/tmp/x", true},
      {"old.dat", &form.Text3, "Collar File", "C:\\x", true},
      {"old.dat", &form.Text3, "Collar File", "C:x.csv", true},
      {"old.dat", &form.Text3, "Collar File", "..", true},
      {"old.dat", &form.Text3, "Collar File", ".csv", true},  // no name before the extension
      {"old.dat", &form.Text3, "Collar File", "_tmpstart", true, work_file("\"_tmpstart\"")},  // work files
      {"old.dat", &form.Text4, "Assay File", "_t1.csv", true, work_file("\"_t1.csv\"")},
      {"old.dat", &form.Text5, "Lithological File", "old.dat", true,
       "\"old.dat\" names a file the step reads."},
      {"old.dat", &form.Text6, "Stratigraphical File", "OLD.DAT", true,
       "\"OLD.DAT\" names a file the step reads."},
      {"C:\\proj\\old.dat", &form.Text3, "Collar File", "old.dat", true,
       "\"old.dat\" names a file the step reads."},
      {"old.dat", &form.Text3, "Collar File", "x.dm", true},  // a Datamine file's name for a text
      // The project's own files: a template written as OXV.mdb would leave the project without its tables.
      {"old.dat", &form.Text3, "Collar File", "OXV.mdb", true, "OXV.mdb is the project's database."},
      {"old.dat", &form.Text4, "Assay File", "reef_4.txt", true,
       "reef_4.txt is the project's list of reef codes."},
      {"old.dat", &form.Text3, "Collar File", "x.csv.", true,
       "\"x.csv.\" ends in a dot, which a file's name cannot end in."},
      {"old.dat", &form.Text3, "Collar File", std::string(200, 'a'), true, "", cut + "200 characters"},
      {"old.dat", &form.Text3, "Collar File", std::string(65, 'a'), true, "", cut + "65 characters"},
      {"old.dat", &form.Text3, "Collar File", "a,b", true},
      {"old.dat", &form.Text3, "Collar File", "a\"b", true},
      {"old.dat", &form.Text3, "Collar File", "", true},
      {"old.dat", &form.Text2, "Output File", "..\\x", true},
      {"old.dat", &form.Text2, "Output File", "_tmp", true,
       work_file("\"_tmp_col.csv\", the file it makes,")},
      // An Ondrel file of another folder is no file of the project's: its name may be a template's.
      {"C:\\other\\far.dat", &form.Text3, "Collar File", "far.dat", false},
      {"old.dat", &form.Text3, "Collar File", std::string(64, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " holding " + c.typed);
    error_log->clear();
    for (const char* name : {"col", "ass", "lth", "sta"}) std::filesystem::remove(base::resolve(name));
    form.Text1.set_text(c.input);
    form.Text2.set_text("TMP.");
    for (auto [box, name] :
         {std::pair{&form.Text3, "col"}, {&form.Text4, "ass"}, {&form.Text5, "lth"}, {&form.Text6, "sta"}})
      box->set_text(name);
    c.box->set_text(c.typed);
    if (c.refused) {
      driver.expect_message("The box \"" + std::string(c.caption) + "\" of the kwv form must hold " +
                            (c.box == &form.Text2 ? prefix_wanted : template_wanted) + " (it holds " +
                            c.held + ")." + (c.reason.empty() ? "" : " " + c.reason) +
                            " Nothing was converted.");
    } else {
      driver.answer(dialogs::vbOK);  // the completion message
    }
    driver.click(form.Command2);
    EXPECT_EQ(base::file_exists("ass"), !c.refused);
    EXPECT_EQ(file("old.dat"), input);
    EXPECT_TRUE(error_log->entries().empty());
  }
}

// Two templates under one name would leave one of them in the file, the other's rows lost while the
// conversion said it had made both: the conversion is refused, whatever the case of the names.
TEST_F(OldBoreholeConversionTest, TwoTemplatesUnderOneNameAreRefused) {
  write_input(
      "1,BH9,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n0,2.5,12.5,2.4,VS5,1,4.5,.2,S1,QPC,a,b,c,d,1,e,f,g,2,3,h,i,"
      "j,k\r\n");
  form.Text1.set_text("old.dat");
  const struct {
    forms::TextBox* box;
    const char* typed;
    const char* message;
  } cases[] = {
      {&form.Text4, "col",
       "The boxes \"Collar File\" and \"Assay File\" both name col: each template needs a file of its own. "
       "Nothing was converted."},
      {&form.Text6, "LTH",
       "The boxes \"Lithological File\" and \"Stratigraphical File\" both name lth: each template needs a "
       "file of its own. Nothing was converted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    for (auto [box, name] :
         {std::pair{&form.Text3, "col"}, {&form.Text4, "ass"}, {&form.Text5, "lth"}, {&form.Text6, "sta"}})
      box->set_text(name);
    c.box->set_text(c.typed);
    driver.expect_message(c.message);
    driver.click(form.Command2);
    for (const char* name : {"col", "ass", "lth", "sta"}) EXPECT_FALSE(base::file_exists(name)) << name;
  }
}

// A file under a template's name that the conversion did not write is the person's own: it is replaced
// only after a Yes to a question that names it, No the default, and kept byte for byte on No. One its
// owner made read-only is refused by the writers even after a Yes, and kept.
TEST_F(OldBoreholeConversionTest, AFileOfThePersonsIsReplacedOnlyAfterAQuestion) {
  write_input("0,BH9,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n");
  form.Text1.set_text("old.dat");
  const std::string own = "my own collar list\r\n";
  drives.write(std::string(kProject) + "\\col", own);
  const std::string question =
      "col is there already: no step of the workbench makes it (a file of your own or a result named by "
      "you). Replace it with the file Old Borehole Conversion writes?";

  driver.expect_message(question, dialogs::vbNo);
  driver.click(form.Command2);
  EXPECT_EQ(driver.shown().back().style, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
  EXPECT_EQ(file("col"), own);
  EXPECT_FALSE(base::file_exists("ass"));
  EXPECT_TRUE(form.loaded());  // the form stays for another name

  driver.expect_message(question, dialogs::vbYes);
  driver.expect_message(
      "Export of ondrel files to standard templates completed.\rFiles created lth col sta ass");
  driver.click(form.Command2);
  EXPECT_EQ(file("col"),
            std::string(kCollarHeader) + "BH9, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , 7 , 8 ,o,r\r\n");

  // Written by the conversion now, the file is its own: written over without a question.
  driver.expect_message(
      "Export of ondrel files to standard templates completed.\rFiles created lth col sta ass");
  driver.click(form.Command2);

  const std::string kept = "kept\r\n";
  drives.write(std::string(kProject) + "\\mine.csv", kept);
  const std::filesystem::path read_only = base::resolve("mine.csv");
  std::filesystem::permissions(read_only, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  form.Text5.set_text("mine.csv");
  driver.expect_message(
      "mine.csv is there already: no step of the workbench makes it (a file of your own or a result named "
      "by you). Replace it with the file Old Borehole Conversion writes?",
      dialogs::vbYes);
  driver.expect_message(
      "The conversion of old.dat stopped: file mine.csv cannot be written: it is read-only\rThe templates "
      "keep "
      "the rows written before the stop.");
  driver.click(form.Command2);
  EXPECT_EQ(file("mine.csv"), kept);
}

// A conversion that stops says why; the templates keep the rows written before the stop.
TEST_F(OldBoreholeConversionTest, AStoppedConversionIsShownAndReported) {
  const struct {
    const char* what;
    const char* input;  // nullptr: no input file
    const char* message;
    const char* collar_rows;
  } cases[] = {
      {"a block cut short",
       "0,BH1,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n1,BH2,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n0,1,2\r\n",
       "The conversion of old.dat stopped in hole record 2: Input past end of file\rThe templates keep the "
       "rows "
       "written before the stop.",
       "BH1, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , 7 , 8 ,o,r\r\nBH2, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , "
       "7 , 8 ,o,r\r\n"},
      {"a blank line after the last block", "0,BH1,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n\r\n",
       "The conversion of old.dat stopped in hole record 2: Input past end of file\rThe templates keep the "
       "rows written before the stop.",
       "BH1, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , 7 , 8 ,o,r\r\n"},
      {"a quoted remark holding a comma, which would shift the template's columns",
       "0,BH1,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n0,BH2,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,\"wet, soft\"\r\n",
       "The conversion of old.dat stopped in hole record 2: The value \"wet, soft\" holds a comma, a quote "
       "or a "
       "line break, which the file cannot carry\rThe templates keep the rows written before the stop.",
       "BH1, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , 7 , 8 ,o,r\r\n"},
      {"a count that is not a number", "two,BH1,1,2,3,4,5,R,P,a,b,c,d,e,6,7,8,o,r\r\n",
       "The conversion of old.dat stopped in hole record 1: Type mismatch\rThe templates keep the rows "
       "written "
       "before the stop.",
       "BH1, 1 , 2 , 3 , 4 , 5 ,R,P,a,b,c,d,e, 6 , 7 , 8 ,o,r\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    error_log->clear();
    std::filesystem::remove(base::resolve("old.dat"));
    if (c.input) write_input(c.input);
    form.Text1.set_text("old.dat");
    driver.expect_message(c.message);
    driver.click(form.Command2);
    EXPECT_EQ(driver.shown().back().style, dialogs::vbCritical);
    ASSERT_EQ(error_log->entries().size(), 1u);
    EXPECT_EQ(error_log->entries()[0].error_number, 346);
    EXPECT_EQ(error_log->entries()[0].unit_name, "m_frm_kwv_p.bas");
    for (int channel = 1; channel <= 5; ++channel) EXPECT_FALSE(base::channel_open(channel)) << channel;
    if (c.collar_rows) {
      EXPECT_EQ(file("col"), std::string(kCollarHeader) + c.collar_rows);
    }
  }
}

TEST_F(OldBoreholeConversionTest, BrowseTakesTheChosenFileAndACancelLeavesTheBox) {
  g_current_file = "C:\\proj\\client.mdb";
  driver.answer_open_file(std::nullopt);
  driver.click(form.Command3);
  EXPECT_EQ(form.Text1.text(), "");
  EXPECT_EQ(driver.shown().back().text, "Select Ondrel File");

  driver.answer_open_file("C:\\proj\\old.tad");
  driver.click(form.Command3);
  EXPECT_EQ(form.Text1.text(), "C:\\proj\\old.tad");
}

TEST_F(OldBoreholeConversionTest, ExitEndsTheProgram) {
  driver.click(form.Command1);
  EXPECT_TRUE(forms::program_ended());
}

}  // namespace
