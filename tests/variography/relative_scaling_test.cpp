// The relative scaling of variogram models through the recorder: the command texts, varmod.csv and the
// log block of one scaled record, the records carried over, and the models and records it leaves alone.
#include "variography/relative_scaling.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "panel_fixture.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shell/frm_ok.h"
#include "variography/model_rescaling.h"
#include "variography/variography_steps.h"

namespace {

using Commands = std::vector<std::string>;

const std::string kFieldNames =
    "VREFNUM,VANGLE1,VANGLE2,VANGLE3,VAXIS1,VAXIS2,VAXIS3,NUGGET,ST1,ST1PAR1,ST1PAR2,ST1PAR3,ST1PAR4,ST2,"
    "ST2PAR1,"
    "ST2PAR2,ST2PAR3,ST2PAR4";
// Record 11: angles 35/0/0 about 3/1/2, nugget .2, first structure 50/30/5 with C .5, second
// 120/60/10 with C .3 (sill 1). Record 31 belongs to no pair of the reef.
const std::string kRecord11 = "11,35,0,0,3,1,2,.2,1,50,30,5,.5,1,120,60,10,.3";
const std::string kRecord31 = "31,0,0,0,3,1,2,.1,1,40,20,5,.3,0,0,0,0,0";

class RelativeScaling : public variography_test::ModelProjectTest {
 protected:
  void SetUp() override {
    ModelProjectTest::SetUp();
    select_reef_and_variable();
    // Reef A1: domain 1, dip domain 1.
    recorder.write_file_on("count  &IN=A1dom_per", "_TMP.TXT", "1\r\n");
    recorder.write_file_on("count  &IN=A1dipdom_per", "_TMP.TXT", "1\r\n");
  }
  // The model as the package exports it: whole (a line of field names first) and as 18 fields.
  void model(const std::string& records, const std::string& whole) {
    recorder.write_file_on("'_tvpar.csv'", "_tvpar.csv", records);
    recorder.write_file_on("'_tvparall.csv'", "_tvparall.csv", whole);
  }
  void model(const std::string& records) { model(records, kFieldNames + "\r\n" + records); }
  // The experimental variogram's variance and mean grade, in columns.
  void variogram(const std::string& variance, const std::string& mean) {
    recorder.write_file_on("*F2=AVGRADE", "_tmp.csv", "  " + variance + "  " + mean + "\r\n");
  }
  std::string varmod() const { return drives.read("c:\\proj\\varmod.csv"); }
  bool sent_starting(const std::string& start) const {
    for (const auto& command : recorder.commands())
      if (command.rfind(start, 0) == 0) return true;
    return false;
  }
};

TEST_F(RelativeScaling, ScalesThePairsRecordToTheSillOverTheSquaredMean) {
  model(kRecord11 + "\r\n" + kRecord31 + "\r\n");
  variogram("3", "2");
  driver.expect_message("Complete");
  m_var_scale_rel_p097();

  const Commands expected{
      "unload-all-data",
      "del  &IN=_tmp",
      "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
      "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "del  &IN=_tmp",
      "count  &IN=A1dipdom_per &OUT=_tmp *KEY1=COLOUR",
      "output  &IN=_tmp *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "output  &IN=vparA1_AU_ALL1 @CSV=1 @NODD=0 @ECHO=0 '_tvparall.csv'",
      "copy  &IN=vparA1_AU_ALL1 &OUT=vparA1_AU_ALL1_orig",
      "output  &IN=vA1d11_AU_ALL1 *F1=VRGRADE *F2=AVGRADE @CSV=0 @NODD=1 @ECHO=0 '_tmp.csv'",
      "copy  &IN=vA1d11_AU_ALL1 &OUT=_tmpo",
      "output  &IN=vparA1_AU_ALL1 *F1=VREFNUM *F2=VANGLE1 *F3=VANGLE2 *F4=VANGLE3 *F5=VAXIS1 *F6=VAXIS2"
      " *F7=VAXIS3 *F8=NUGGET *F9=ST1 *F10=ST1PAR1 *F11=ST1PAR2 *F12=ST1PAR3 *F13=ST1PAR4 *F14=ST2"
      " *F15=ST2PAR1 *F16=ST2PAR2 *F17=ST2PAR3 *F18=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'",
      "inpfil  &OUT=vparA1_AU_ALL1 @PRINT=0 '' 'RELATIVE' '' '' '' 'VREFNUM' '' '' '' 'VANGLE1' '' '' ''"
      " 'VANGLE2' '' '' '' 'VANGLE3' '' '' '' 'VAXIS1' '' '' '' 'VAXIS2' '' '' '' 'VAXIS3' '' '' ''"
      " 'NUGGET' '' '' '' 'ST1' '' '' '' 'ST1PAR1' '' '' '' 'ST1PAR2' '' '' '' 'ST1PAR3' '' '' ''"
      " 'ST1PAR4' '' '' '' 'ST2' '' '' '' 'ST2PAR1' '' '' '' 'ST2PAR2' '' '' '' 'ST2PAR3' '' '' ''"
      " 'ST2PAR4' '' '' '' '!' 'Y' 'varmod.csv'",
  };
  EXPECT_EQ(recorder.commands(), expected);
  // S = .2 + .5 + .3 = 1, M = 2: S' = 1 / 4 = .25; pN = .2, p1 = .7; N' = .2 x .25 = .05,
  // C1' = .7 x .25 - .05 = .125, C2' = .25 - .125 - .05 = .075. Record 31 is carried over, not relative.
  EXPECT_EQ(varmod(),
            " 1 ,11,35,0,0,3,1,2,.05,1,50,30,5,.125,1,120,60,10,.075\r\n"
            " 0 ," +
                kRecord31 + "\r\n");
  const std::string log = drives.read("c:\\proj\\log_variogram.txt");
  const std::string block =
      "Reference Number:  11 \r\n"
      "Rotation angles are relative to the rotate plane as originally defined in OXV.mdb\r\n"
      "Rotation Angle 1 : 35  around axis  3 \r\n"
      "Rotation Angle 2 : 0  around axis  1 \r\n"
      "Rotation Angle 3 : 0  around axis : 2 \r\n"
      "Nugget : .2 \r\n"
      "\r\n"
      "Firtst Structure\r\n"
      "Range 1 : 50 \r\n"
      "Range 2 : 30 \r\n"
      "Range 3 : 5 \r\n"
      "C value : .5 \r\n"
      "\r\n"
      "Second Structure\r\n"
      "Range 1 : 120 \r\n"
      "Range 2 : 60 \r\n"
      "Range 3 : 10 \r\n"
      "C value : .3 \r\n"
      "\r\n"
      "Sill : 1 \r\n"
      "Nugget Proportion of sill : .2 \r\n"
      "First structure sill proportion : .7 \r\n" +
      std::string(17, '-') +
      "\r\n"
      "The following are the new calculated values:\r\n"
      // Line 25 shows the variance V = 3, not the new sill.
      "Sill : 3 \r\n"
      "Nugget : .05 \r\n"
      "First structure C value : .125 \r\n"
      "second structure : .075 \r\n"
      "new calculated sill is:  .25  check (newnugget+st1p4+st2p4): .25 \r\n"
      "Check sill : population variance  3  and new sill  .25 \r\n" +
      std::string(71, '-') + "\r\n\r\n";
  EXPECT_NE(log.find(block), std::string::npos) << log;
  EXPECT_EQ(log.rfind(std::string(48, '-') + "\r\n12-13-2026    09:05:03\r\n" + std::string(49, '-') +
                          "\r\nReef :A1\r\n",
                      0),
            0u);
  EXPECT_NE(log.find("Copy current vparA1_AU_ALL1 to vaprA1_AU_ALL1_orig\r\n"), std::string::npos);
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(RelativeScaling, ARelativeModelIsNotScaledAgainAndItsBackupIsKept) {
  model(kRecord11 + "\r\n", "RELATIVE," + kFieldNames + "\r\n1," + kRecord11 + "\r\n");
  variogram("3", "2");
  const std::string text =
      "The variogram model vparA1_AU_ALL1 is already relative; it is not scaled again and its backup "
      "vparA1_AU_ALL1_orig is kept.";
  driver.expect_message(text);
  driver.expect_message("Complete");
  m_var_scale_rel_p097();
  EXPECT_FALSE(sent_starting("copy  &IN=vparA1_AU_ALL1 &OUT=vparA1_AU_ALL1_orig"));
  EXPECT_FALSE(sent_starting("inpfil"));
  EXPECT_NE(drives.read("c:\\proj\\log_variogram.txt").find(text + "\r\n"), std::string::npos);
}

TEST_F(RelativeScaling, AMeanOrSillOfZeroKeepsTheRecordAsItWas) {
  struct Case {
    const char* what;
    std::string record;
    const char* mean;
  };
  const Case cases[] = {
      {"mean grade 0", kRecord11, "0"},
      {"sill 0", "11,35,0,0,3,1,2,0,1,50,30,5,0,1,120,60,10,0", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select_reef_and_variable();
    recorder.clear();
    model(c.record + "\r\n");
    variogram("3", c.mean);
    driver.expect_message("Complete");
    m_var_scale_rel_p097();
    EXPECT_EQ(varmod(), " 0 ," + c.record + "\r\n");
    EXPECT_FALSE(sent_starting("inpfil"));  // nothing scaled: the model stays as it is
    EXPECT_NE(drives.read("c:\\proj\\log_variogram.txt").find("cannot give a relative sill"),
              std::string::npos);
    EXPECT_TRUE(error_log->entries().empty());
  }
}

TEST_F(RelativeScaling, ANegativeSecondStructureIsWrittenAsZero) {
  // N .5, C1 1, C2 -.5: S = 1; M = 1: S' = 1; pN = .5, p1 = 1.5; N' = .5, C1' = 1.5 - .5 = 1,
  // C2' = 1 - 1 - .5 = -.5, written 0 with the structure type and ranges that are below 0 (none here).
  const ModelRecord old{{11, 0, 0, 0, 3, 1, 2, .5, 1, 50, 30, 5, 1, 1, 120, 60, 10, -.5}};
  const Rescaling r = rescale(old, old.sill() / (1.0 * 1.0));
  EXPECT_DOUBLE_EQ(r.second_sill, -.5);
  EXPECT_EQ(varmod_line(rescaled_record(old, r)), "11,0,0,0,3,1,2,.5,1,50,30,5,1,1,120,60,10,0");
}

TEST_F(RelativeScaling, AnErrorStopsTheRunThroughTheConfirmationFormAndSaysWhere) {
  model(kRecord11 + "\r\n");
  recorder.raise_on("*F2=AVGRADE", "file vA1d11_AU_ALL1 not found");
  g_op_code = 9;
  register_variography_steps();
  driver.expect_message(
      "The relative scaling stopped with an error at reef A1, variable AU, domain 1, dip domain 1: variogram "
      "vA1d11_AU_ALL1: file vA1d11_AU_ALL1 not found. The error is recorded in the error log.");
  forms::instance<frm_ok>().Command1.click();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 300);
  EXPECT_EQ(error_log->entries()[0].unit_name, "m_var_scale_rel_p097.bas");
  EXPECT_EQ(g_step_done, kFalse);
}

// Another user's link planted in the shared project folder at an output of the run (the model file's
// CSV, the variogram log): the run stops and the error log says why; the file the link names keeps
// its bytes.
TEST_F(RelativeScaling, ALinkPlantedAtAnOutputStopsTheRunAndTheLinkedFileKeepsItsBytes) {
  for (const char* output : {"varmod.csv", "log_variogram.txt"}) {
    SCOPED_TRACE(output);
    error_log->clear();
    drives.write("c:\\proj\\notes.txt", "the user's own notes\r\n");
    const auto planted = base::resolve("c:\\proj").string() + "/" + output;
    std::filesystem::remove(planted);
    std::filesystem::create_symlink(base::resolve("c:\\proj\\notes.txt"), planted);
    model(kRecord11 + "\r\n");
    variogram("3", "2");
    g_op_code = 9;
    register_variography_steps();
    const auto told_before = driver.message_texts().size();
    driver.answer(dialogs::vbOK);
    forms::instance<frm_ok>().Command1.click();
    ASSERT_EQ(driver.message_texts().size(), told_before + 1);
    EXPECT_EQ(driver.message_texts().back().rfind("The relative scaling stopped with an error", 0), 0u)
        << driver.message_texts().back();
    ASSERT_EQ(error_log->entries().size(), 1u);
    EXPECT_EQ(error_log->entries()[0].description,
              std::string("file ") + output + " cannot be written: it is a link");
    EXPECT_EQ(drives.read("c:\\proj\\notes.txt"), "the user's own notes\r\n");
    EXPECT_EQ(g_step_done, kFalse);
    std::filesystem::remove(planted);
  }
}

}  // namespace
