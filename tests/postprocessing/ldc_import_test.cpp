// The import of LDC results: the part lines of the worked row, the commands for seven classes with
// the waits it leaves out and the domains' block files (golden transcript), the model named by the
// rotated flag, and a missing file.
#include "postprocessing/ldc_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/ldc_post_processing.h"
#include "shell/step_registry.h"

namespace {

using namespace post_testing;
using Lines = std::vector<std::string>;

// `text` from the first column of a field `width` columns wide.
std::string field(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

class LdcImport : public PostStepTest {
 protected:
  LdcImport() {
    write("cur_cutoff.txt", "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n");
    write("ldc_A1_d1.csv", "100,200,30,1,2.3456,1.9,0.5,0.8,0.5,3,0,0,0,0,0,0,0,0,0,0\r\n");
    write("ldc_A1_d2.csv", "");
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n2\r\n");
    recorder.write_outputs("ldc");  // the LDC model and block files, as the package leaves them
  }
};

TEST_F(LdcImport, PartLinesAndGoldenTranscript) {
  shell::call_step(kLdcImport);
  // AU 2.3456 cut to 2.345 at column 49, AU_LDC 1.9 at 61, TP1 .5 at 73, then ten-column fields from 85,
  // -1 at 175; part 2: the four leading fields, classes 6 and 7 at 49 to 79, -1 at 89.
  const std::string part1 = read("_tmp1.txt");
  EXPECT_EQ(part1, field(" 100", 12) + field(" 200", 12) + field(" 30", 12) + field(" 1", 12) +
                       field(" 2.345", 12) + field(" 1.9", 12) + field(" .5", 12) + field(" .8", 10) +
                       field(" .5", 10) + field(" 3", 10) + field(" 0", 10) + field(" 0", 10) +
                       field(" 0", 10) + field(" 0", 10) + field(" 0", 10) + field(" 0", 10) + "-1 \r\n");
  EXPECT_EQ(part1.find("-1"), 174u);
  EXPECT_EQ(read("_tmp2.txt"), field(" 100", 12) + field(" 200", 12) + field(" 30", 12) + field(" 1", 12) +
                                   field(" 0", 10) + field(" 0", 10) + field(" 0", 10) + field(" 0", 10) +
                                   "-1 \r\n");
  EXPECT_EQ(
      driver.transcript,
      (Lines{
          "unload-all-data", "del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
          "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "wait 40", "unload-all-data",
          "wait 40",
          "inputd &OUT=_tmpkm1 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' 'PROPGR' '' '' '' 'AU' '' '' '' "
          "'AU_LDC' '' '' ''  'TP1' '' '' '' 'GP1' '' '' ''  'TP2' '' '' '' 'GP2' '' '' ''  'TP3' '' '' '' "
          "'GP3' '' '' ''  'TP4' '' '' '' 'GP4' '' '' ''  'TP5' '' '' '' 'GP5' '' '' ''  'TMP' '' '' '' '!' "
          "'Y'",
          "wait 40", "unload-all-data",
          "inputw &IN=_tmpkm1 &OUT=A1km1_ALL1 @PRINT=0 '_tmp1.txt'  '(7F12.0,11F10.0)'", "wait 40",
          "inputd &OUT=_tmpkm2 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' 'PROPGR' '' '' '' 'TP6' '' '' '' "
          "'GP6' '' '' '' 'TP7' '' '' '' 'GP7' '' '' '' 'TMP' '' '' '' '!' 'Y'",
          "wait 40", "unload-all-data",
          "inputw &IN=_tmpkm2 &OUT=A1km2_ALL1 @PRINT=0 '_tmp2.txt' '(4F12.0,5F10.0)'", "wait 40",
          "unload-all-data", "ijkgen  &PROTO=sprogr &IN=A1km1_ALL1 &OUT=_tmp1 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
          "sortx  &IN=_tmp1 &OUT=_tmp2 *KEY1=IJK @BINS=5 @ORDER=1",
          "ijkgen  &PROTO=sprogr &IN=A1km2_ALL1 &OUT=_tmp3 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
          "sortx  &IN=_tmp3 &OUT=_tmp4 *KEY1=IJK @BINS=5 @ORDER=1",
          "addmod  &IN1=_tmp2 &IN2=_tmp4 &OUT=_tmpm5 @TOLERNCE=0.0001",
          "sortx  &IN=_tmpm5 &OUT=A1_ldc_ALL1 *KEY1=IJK @BINS=5 @ORDER=1",
          // Each domain's blocks as the Datamine file the LDC model combination reads.
          "inpfil  &OUT=ldc_A1_d1 @PRINT=0 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' 'PROPGR' '' '' '' "
          "'AU' '' '' '' 'AU_LDC' '' '' '' 'TP1' '' '' '' 'GP1' '' '' '' 'TP2' '' '' '' 'GP2' '' '' '' "
          "'TP3' '' '' '' 'GP3' '' '' '' 'TP4' '' '' '' 'GP4' '' '' '' 'TP5' '' '' '' 'GP5' '' '' '' 'TP6' "
          "'' '' '' 'GP6' '' '' '' 'TP7' '' '' '' 'GP7' '' '' '' '!' 'Y' 'ldc_A1_d1.csv'",
          "inpfil  &OUT=ldc_A1_d2 @PRINT=0 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' 'PROPGR' '' '' '' "
          "'AU' '' '' '' 'AU_LDC' '' '' '' 'TP1' '' '' '' 'GP1' '' '' '' 'TP2' '' '' '' 'GP2' '' '' '' "
          "'TP3' '' '' '' 'GP3' '' '' '' 'TP4' '' '' '' 'GP4' '' '' '' 'TP5' '' '' '' 'GP5' '' '' '' 'TP6' "
          "'' '' '' 'GP6' '' '' '' 'TP7' '' '' '' 'GP7' '' '' '' '!' 'Y' 'ldc_A1_d2.csv'"}));
}

TEST_F(LdcImport, NamedByTheRotatedFlagAndMissingFilesNamed) {
  // "Unrotated" on the panel does not matter: the blocks were read by the rotated flag.
  g_rotated = kTrue;
  forms::instance<frm_post>().Option6.set_value(true);
  g_rotated = kTrue;
  shell::call_step(kLdcImport);
  const Lines& sent = driver.transcript;
  EXPECT_NE(
      std::find(sent.begin(), sent.end(), "sortx  &IN=_tmpm5 &OUT=rt_A1_ldc_ALL1 *KEY1=IJK @BINS=5 @ORDER=1"),
      sent.end());
  EXPECT_TRUE(sent.back().starts_with("inpfil  &OUT=ldc_A1_d2 @PRINT=0 "))
      << "the block files take no prefix";

  driver.transcript.clear();
  std::filesystem::remove(base::resolve("C:\\proj\\ldc_A1_d2.csv"));
  driver.expect_message("The LDC model of reef A1 was not imported: reef A1: ldc_A1_d2.csv is missing.");
  shell::call_step(kLdcImport);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{290}));
}

}  // namespace
