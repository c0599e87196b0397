// "BH_Reef_Top_Bot_xyz": the command script for two fault blocks, the refusals before anything runs,
// a block whose DTM cannot be imported, and the form's file list and area presets.
#include "dataprep/reef_contacts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/f_topbot.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_message.h"

namespace {

using dataprep_testing::concat;

// A one-triangle DTM and its three points.
const char* const kDtm = "h\r\nh\r\nOBJECT, 1,\r\nTRISOLATION, 1,\r\n1, 1, 2, 3, 0, 0, 0,\r\nEND\r\n";
const char* const kStrings = "h\r\nh\r\n1, 0, 0, 10,\r\n1, 0, 100, 10,\r\n1, 100, 0, 10,\r\n";

const std::vector<std::string> kImport = {
    "inpddf  &OUT=_tmp_tr @PRINT=0 '_tmp_tr.out'", "clear-design-window",
    "inpddf  &OUT=_tmp_pt @PRINT=0 '_tmp_pt.out'", "clear-design-window"};

std::vector<std::string> contacts(const std::string& samples, const std::string& reef) {
  return {
      "copy  &IN=" + samples + " &OUT=_tmp1 {REEF='" + reef + "'}",
      "zoom-all-graphics",
      "unload-all-data",
      "seltri  &IN=_tmp1 &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.0001",
      "unload-all-data",
      "unload-all-data",
      "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'TOP=0' 'BOT=0' 'IF (BHID<>prev(BHID))' ' TOP=1' 'END' 'IF "
      "(BHID<>next(BHID))' ' BOT=1' 'END' 'GO'",
      "unload-all-data",
      "copy  &IN=_tmp1 &OUT=_tmp2 {BOT=1}",
      "unload-all-data",
      "copy  &IN=_tmp1 &OUT=_tmp3 {TOP=1}",
      "unload-all-data",
      "zoom-all-graphics",
      "selcop  &IN=_tmp2 &OUT=" + reef + "_BXYZ *F1=BHID *F2=REEF *F3=XEND *F4=YEND *F5=ZEND @KEEPALL=0",
      "zoom-all-graphics",
      "unload-all-data",
      "selcop  &IN=_tmp3 &OUT=" + reef +
          "_TXYZ *F1=BHID *F2=REEF *F3=XSTART *F4=YSTART *F5=ZSTART @KEEPALL=0",
      "unload-all-data",
      "unload-all-data",
      "unload-all-data",
      "output  &IN=_tmp2 *F1=BHID *F2=REEF *F3=XEND *F4=YEND *F5=ZEND @CSV=1 @NODD=0 @ECHO=0 '" + reef +
          "_bxyz.csv '",
      "unload-all-data",
      "unload-all-data",
      "output  &IN=_tmp3 *F1=BHID *F2=REEF *F3=XSTART *F4=YSTART *F5=ZSTART @CSV=1 @NODD=0 @ECHO=0 '" + reef +
          "_txyz.csv '",
      "unload-all-data",
      "unload-all-data"};  // between the two string files
}

class ReefContacts : public dataprep_testing::DataprepTest {
 protected:
  ReefContacts() {
    register_reporting_steps();
    drives.make_dir("C:\\proj\\surpac");
    for (const char* block : {"fb1", "fb2"}) {
      drives.write(std::string("C:\\proj\\surpac\\") + block + ".dtm", kDtm);
      drives.write(std::string("C:\\proj\\surpac\\") + block + ".str", kStrings);
    }
    // The package's CSV exports, one contact each.
    recorder.write_file_on("'A1_bxyz.csv '", "A1_bxyz.csv",
                           "BHID,REEF,XEND,YEND,ZEND\r\nH1,A1,10,20,-5.5\r\n");
    recorder.write_file_on("'A1_txyz.csv '", "A1_txyz.csv",
                           "BHID,REEF,XSTART,YSTART,ZSTART\r\nH1,A1,10,20,-4.25\r\n");
  }
  f_topbot& form() const { return forms::instance<f_topbot>(); }
  void list(std::initializer_list<const char*> blocks) {
    for (const char* block : blocks)
      form().List1.add_item(std::string("C:\\proj\\surpac\\") + block + ".dtm");
  }
};

TEST_F(ReefContacts, TwoFaultBlocksGetTheirOwnStringFiles) {
  form().show();
  list({"fb1", "fb2"});
  tick({&form().Check1, &form().Check2, &form().rcb[13]});  // DD, RC, A1
  driver.expect_message("Complete");
  driver.click(form().Command4);
  EXPECT_EQ(recorder.commands(),
            concat({{"append  &IN1=bhadd &IN2=bharc &OUT=bhaall @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                     "unload-all-data"},
                    kImport,
                    contacts("bhaall", "A1"),
                    kImport,
                    contacts("bhaall", "A1")}));
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  for (const char* block : {"fb1", "fb2"}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(lines_of(std::string(block) + "\\A1bot0.str").at(1), "1,20.000,10.000,-5.500, H1, A1,");
    EXPECT_EQ(lines_of(std::string(block) + "\\A1top0.str").at(1), "1,20.000,10.000,-4.250, H1, A1,");
  }
  EXPECT_FALSE(form().loaded());
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_TRUE(testing_support::main_window().visible());
}

TEST_F(ReefContacts, ApplyRefusesWhatCannotRun) {
  struct Case {
    bool file, reef, samples;
    const char* message;
  } const cases[] = {
      {false, true, true, "Add at least one fault-block DTM file (Add File)."},
      {true, false, true, "No reefs were selected. Select at least one reef"},
      {true, true, false,
       "Tick DD Boreholes, RC Boreholes or both: they choose the samples the contacts come from."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    form().unload();
    form().show();
    if (c.file) list({"fb1"});
    if (c.reef) tick({&form().rcb[13]});
    if (c.samples) tick({&form().Check2});
    driver.expect_message(c.message);
    driver.click(form().Command4);
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_TRUE(form().visible());
  }
}

// fb1's string file is missing: its wireframe is not made, so its contacts are not written (not
// even from the wireframe the run before left), and the run does not finish: the user is told which
// block was skipped. An fb2 directory left by an earlier run is no error.
TEST_F(ReefContacts, ABlockThatCannotBeImportedIsSkippedAndNamed) {
  std::filesystem::remove(base::resolve("C:\\proj\\surpac\\fb1.str"));
  drives.make_dir("C:\\proj\\fb2");
  form().show();
  list({"fb1", "fb2"});
  tick({&form().Check2, &form().rcb[13]});
  driver.expect_message(
      "Top and Bottom Contact File did not finish:\nThese fault blocks were skipped, as their DTM or string "
      "file could not be "
      "imported: fb1");
  driver.click(form().Command4);
  EXPECT_EQ(recorder.commands(), concat({{kImport[0], kImport[1]}, kImport, contacts("bharc", "A1")}));
  EXPECT_TRUE(lines_of("fb1\\A1bot0.str").empty());
  EXPECT_FALSE(lines_of("fb2\\A1bot0.str").empty());
  ASSERT_EQ(error_log->entries().size(), 1u);  // the missing string file
  EXPECT_EQ(error_log->entries()[0].error_number, 291);
}

TEST_F(ReefContacts, TheFileListAndTheAreaPresets) {
  form().show();
  struct Add {
    std::optional<std::string> answer;
    const char* refused;  // nullptr: added
  } const adds[] = {{"C:\\data\\fb7.DTM", nullptr},
                    {"C:\\data\\fb7.str", "Wrong File Type. Please select surpac *dtm file"},
                    {std::nullopt, nullptr},
                    {"C:\\data\\fb8.dtm", nullptr}};
  for (const auto& a : adds) {
    driver.answer_open_file(a.answer);
    if (a.refused) driver.expect_message(a.refused);
    driver.click(form().Command5);
  }
  ASSERT_EQ(form().List1.list_count(), 2);  // a refused or cancelled file adds nothing
  form().List1.set_list_index(0);
  driver.click(form().Command6);
  ASSERT_EQ(form().List1.list_count(), 1);
  EXPECT_EQ(form().List1.list(0), "C:\\data\\fb8.dtm");

  struct Preset {
    forms::CommandButton& button;
    std::vector<int> boxes;
  } const presets[] = {
      {form().Command8, {4, 6, 7, 9, 10, 13, 16, 24, 35}},
      {form().Command11, {13, 15, 16, 25, 27, 30, 35}},
      {form().Command12, {4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35}},
      {form().Command13, {13, 15, 16, 25, 27, 30, 32, 35}},
  };
  for (const auto& p : presets) {
    driver.click(form().Command3);  // every box first, so the preset must clear the others
    driver.click(p.button);
    std::vector<int> ticked;
    for (int i = 1; i <= f_topbot::kReefBoxes; ++i)
      if (form().rcb[i].value() == forms::vbChecked) ticked.push_back(i);
    EXPECT_EQ(ticked, p.boxes) << p.button.caption();
  }
  EXPECT_EQ(form().rcb[3].caption(), "AFc1HW");
  EXPECT_EQ(form().rcb[12].caption(), "A1Fw");
}

}  // namespace
