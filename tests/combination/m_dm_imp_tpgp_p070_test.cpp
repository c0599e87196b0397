// The import of tonnage and grade proportions: the split of the classes into parts and their format
// answers, the fixed-column part lines, cutting and rounding, the commands for 3, 7 and 11 classes
// with and without 2D (golden transcripts), and the refusals.
#include "combination/m_dm_imp_tpgp_p070.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/cut_decimals.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "combination/split_class_import.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

// `text` from the first column of a field `width` columns wide.
std::string field(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST(SplitClassImport, PartsAndFormats) {
  struct Case {
    int classes;
    std::vector<int> sizes;
    Lines formats;
  };
  // The first part of the import: (5 leading + TP1) twelve-column fields, then 2d + 1 ten-column
  // ones; later parts 4 + 2d + 1.
  const Case cases[] = {
      {7, {5, 2}, {"(6F12.0,11F10.0)", "(4F12.0,5F10.0)"}},
      {3, {3}, {"(6F12.0,7F10.0)"}},
      {11, {5, 5, 1}, {"(6F12.0,11F10.0)", "(4F12.0,11F10.0)", "(4F12.0,3F10.0)"}},
      {1, {1}, {"(6F12.0,3F10.0)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(class_part_sizes(c.classes), c.sizes) << c.classes;
    Lines formats;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) formats.push_back(class_part_format(i, c.sizes[i], 5));
    EXPECT_EQ(formats, c.formats) << c.classes;
  }
  // The LDC import has six leading fields.
  EXPECT_EQ(class_part_format(0, 5, 6), "(7F12.0,11F10.0)");
}

TEST(SplitClassImport, CutAndRoundedValues) {
  struct Case {
    double value;
    int decimals;
    double cut;
  };
  // Cutting takes the largest multiple of 10^-n not above the value, on its decimal form:
  // Int(1.005 * 1000) in double is 1004, the decimal 1.005 cut stays 1.005.
  for (const Case& c :
       {Case{1.23456, 3, 1.234}, Case{-.0005, 3, -.001}, Case{1.005, 3, 1.005}, Case{.57, 4, .57},
        Case{2.9999, 3, 2.999}, Case{-1.2341, 3, -1.235}, Case{-1.234, 3, -1.234}, Case{0, 3, 0}})
    EXPECT_EQ(base::cut_decimals(c.value, c.decimals), c.cut) << c.value;
  // Class values go to four decimals, halves to even: .03125 -> .0312, .09375 -> .0938.
  for (auto [value, rounded] :
       {std::pair{.123456, .1235}, std::pair{12.5, 12.5}, std::pair{.03125, .0312}, std::pair{.09375, .0938}})
    EXPECT_EQ(base::round_decimals(value, 4), rounded) << value;
}

TEST(SplitClassImport, FixedColumnLines) {
  // The second part of seven classes: XC, YC, ZC, PROPGR in twelve columns, the values of classes 6 and 7 at
  // columns 49, 59, 69 and 79, -1 at 89.
  const std::string part2 = class_part_line({1075, 2000, 300, 1}, {.09, 1.7161, .0797, 2.767});
  EXPECT_EQ(part2, field(" 1075", 12) + field(" 2000", 12) + field(" 300", 12) + field(" 1", 12) +
                       field(" .09", 10) + field(" 1.7161", 10) + field(" .0797", 10) + field(" 2.767", 10) +
                       "-1 ");
  EXPECT_EQ(part2.find("-1"), 88u);
  // A value with its sign position and blank wider than its field is refused.
  for (double wide : {12345678901.0, -1234567890.5}) {
    try {
      class_part_line({wide}, {});
      ADD_FAILURE() << wide;
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
  EXPECT_NO_THROW(class_part_line({1234567890}, {12345678}));
  EXPECT_THROW(class_part_line({}, {123456789}), base::RuntimeError);
}

// Classes .2206/.3614 ... of the parcels: TP1..TP7, GP1..GP7 of a block at z 1.
const char* kParcelLine =
    " 1075 , 2000 , 300 , 1 , 1.23456 , 40.94 , 75 ,AU,SK, .2206 , .3614 , .18388 , .59879 , .15628 , .79609 "
    ", "
    ".11936 , .99503 , .15012 , 1.27824 , .09003 , 1.71609 , .07972 , 2.76705 ";

class ProportionImport : public helpers_testing::RecordedProject {
 protected:
  ProportionImport() {
    testing_support::register_shell_windows();
    g_site_profile = 3;
    g_domain_type = 1;
    write("reef_4.txt", "A1\r\nB\r\n");
    write("OXV.mdb", "");
    write("cur_cutoff.txt", "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n");
    write("wA1d1_ALL1.csv", std::string(kParcelLine) + "\r\n");
    write("wA1d2_ALL1.csv", "");
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n2\r\n");
    recorder.write_outputs("_tpgp_");  // the proportion models, as the package leaves them
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  }
  static void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  static std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The commands after the domain list, without the waits.
  Lines import_commands() const {
    Lines out;
    bool started = false;
    for (const auto& c : driver.transcript) {
      if (c.starts_with("output  &IN=_tmp *F1=DOM")) {
        started = true;
        continue;
      }
      if (started && !c.starts_with("wait")) out.push_back(c);
    }
    return out;
  }
};

const std::string kDefineLeading = " '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' 'PROPGR' '' '' ''";

std::string pairs(int from, int to, bool blank_before) {
  std::string text;
  for (int k = from; k <= to; ++k) {
    const std::string pair = "'TP" + std::to_string(k) + "' '' '' '' 'GP" + std::to_string(k) + "' '' '' '' ";
    text += blank_before ? " " + pair : pair;
  }
  return text;
}

// The import runs as the end of the parcels (or the LDC model), which tell the run's outcome once:
// finished, it says nothing of its own. Its progress names the reef's two domains (1 and 2) as two,
// not a third domain.
TEST_F(ProportionImport, GoldenTranscriptOfSevenClasses) {
  m_dm_imp_tpgp_p070();
  EXPECT_TRUE(driver.shown().empty()) << driver.shown().front().text;
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(),
            "Create Kriging Efficiency and Confidence Model for A1 (2 domains)");
  EXPECT_EQ(
      import_commands(),
      (Lines{"unload-all-data",
             "inpfil  &OUT=_tmp_kce @PRINT=0 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' 'AU' '' '' '' "
             "'LOWC' '' "
             "'' '' 'BEF' '' '' '' '!' 'Y' '_tmp_kce.txt'",
             "ijkgen  &PROTO=sprogr &IN=_tmp_kce &OUT=_tmps *X=XC *Y=YC *Z=ZC @PSMODEL=1",
             "sortx  &IN=_tmps &OUT=A1_kceALL1 *KEY1=IJK @BINS=5 @ORDER=1",
             "inputd &OUT=_tmpkm1" + kDefineLeading + " 'AU' '' '' ''" + pairs(1, 5, true) +
                 " 'TMP' '' '' '' '!' 'Y'",
             "unload-all-data", "inputw &IN=_tmpkm1 &OUT=A1km1_ALL1 @PRINT=0 '_tmp1.txt'  '(6F12.0,11F10.0)'",
             "inputd &OUT=_tmpkm2" + kDefineLeading + " " + pairs(6, 7, false) + "'TMP' '' '' '' '!' 'Y'",
             "unload-all-data", "inputw &IN=_tmpkm2 &OUT=A1km2_ALL1 @PRINT=0 '_tmp2.txt' '(4F12.0,5F10.0)'",
             "unload-all-data",
             "ijkgen  &PROTO=sprogr &IN=A1km1_ALL1 &OUT=_tmp1 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
             "sortx  &IN=_tmp1 &OUT=_tmp2 *KEY1=IJK @BINS=5 @ORDER=1",
             "ijkgen  &PROTO=sprogr &IN=A1km2_ALL1 &OUT=_tmp3 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
             "sortx  &IN=_tmp3 &OUT=_tmp4 *KEY1=IJK @BINS=5 @ORDER=1",
             "addmod  &IN1=_tmp2 &IN2=_tmp4 &OUT=_tmpm5 @TOLERNCE=0.0001",
             "sortx  &IN=_tmpm5 &OUT=A1_tpgp_ALL1 *KEY1=IJK @BINS=5 @ORDER=1"}));
  // Estimate cut to 1.234; class values to four decimals, halves to even (2.76705 -> 2.767).
  EXPECT_EQ(read("_tmp1.txt"), field(" 1075", 12) + field(" 2000", 12) + field(" 300", 12) + field(" 1", 12) +
                                   field(" 1.234", 12) + field(" .2206", 12) + field(" .3614", 10) +
                                   field(" .1839", 10) + field(" .5988", 10) + field(" .1563", 10) +
                                   field(" .7961", 10) + field(" .1194", 10) + field(" .995", 10) +
                                   field(" .1501", 10) + field(" 1.2782", 10) + "-1 \r\n");
  EXPECT_EQ(read("_tmp2.txt"), field(" 1075", 12) + field(" 2000", 12) + field(" 300", 12) + field(" 1", 12) +
                                   field(" .09", 10) + field(" 1.7161", 10) + field(" .0797", 10) +
                                   field(" 2.767", 10) + "-1 \r\n");
  EXPECT_EQ(read("_tmp_kce.txt"), " 1075 , 2000 , 300 , 1.234 , 40.94 , 75 \r\n");
  EXPECT_EQ(read("_tmpkm.txt"), std::string(kParcelLine) + "\r\n");
}

TEST_F(ProportionImport, ClassCountsAnd2d) {
  struct Case {
    const char* cutoffs;
    bool two_d;
    Lines tail;  // from the third part's or the merge's first command on
  };
  const Case cases[] = {
      // Three classes: one part, sorted straight into the model (no stale _tmp4).
      {"2\r\n1\r\n2\r\n",
       false,
       {"ijkgen  &PROTO=sprogr &IN=A1km1_ALL1 &OUT=_tmp1 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
        "sortx  &IN=_tmp1 &OUT=_tmp2 *KEY1=IJK @BINS=5 @ORDER=1",
        "sortx  &IN=_tmp2 &OUT=A1_tpgp_ALL1 *KEY1=IJK @BINS=5 @ORDER=1"}},
      // Eleven classes: the third part merged through _tmpm6.
      {"10\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n",
       false,
       {"ijkgen  &PROTO=sprogr &IN=A1km3_ALL1 &OUT=_tmp5 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
        "sortx  &IN=_tmp5 &OUT=_tmp6 *KEY1=IJK @BINS=5 @ORDER=1",
        "addmod  &IN1=_tmp2 &IN2=_tmp4 &OUT=_tmpm5 @TOLERNCE=0.0001",
        "addmod  &IN1=_tmpm5 &IN2=_tmp6 &OUT=_tmpm6 @TOLERNCE=0.0001", "copy  &IN=_tmpm6 &OUT=_tmpm5",
        "sortx  &IN=_tmpm5 &OUT=A1_tpgp_ALL1 *KEY1=IJK @BINS=5 @ORDER=1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cutoffs);
    driver.transcript.clear();
    write("cur_cutoff.txt", c.cutoffs);
    const int classes = std::stoi(c.cutoffs) + 1;
    std::string line = " 1075 , 2000 , 300 , 1 , 1.5 , 40 , 75 ,AU,SK";
    for (int k = 1; k <= classes; ++k) line += ", .1 , " + std::to_string(k);
    write("wA1d1_ALL1.csv", line + "\r\n");
    m_dm_imp_tpgp_p070();
    const Lines commands = import_commands();
    ASSERT_GE(commands.size(), c.tail.size());
    EXPECT_EQ(Lines(commands.end() - static_cast<long>(c.tail.size()), commands.end()), c.tail);
    if (classes == 3) {
      EXPECT_EQ(commands[4], "inputd &OUT=_tmpkm1" + kDefineLeading + " 'AU' '' '' ''" + pairs(1, 3, true) +
                                 " 'TMP' '' '' '' '!' 'Y'");
    }
    if (classes == 11) {
      EXPECT_EQ(read("_tmp3.txt"), field(" 1075", 12) + field(" 2000", 12) + field(" 300", 12) +
                                       field(" 1", 12) + field(" .1", 10) + field(" 11", 10) + "-1 \r\n");
      EXPECT_NE(std::find(commands.begin(), commands.end(),
                          "inputw &IN=_tmpkm3 &OUT=A1km3_ALL1 @PRINT=0 '_tmp3.txt' '(4F12.0,3F10.0)'"),
                commands.end());
    }
  }
  // 2D: the efficiency model made proportional, keyed on the estimate's field.
  driver.transcript.clear();
  forms::instance<FRM_PROP>().Option3.set_value(true);
  m_dm_imp_tpgp_p070();
  const Lines commands = import_commands();
  EXPECT_EQ(
      commands[4],
      "promod  &IN=A1_kceALL1 &OUT=_TMPM *KEY1=AU @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 @PRINT=0 "
      "@ECHO=0");
  EXPECT_EQ(commands[5], "copy  &IN=_tmpm &OUT=A1_kce_ALL1");
}

TEST_F(ProportionImport, RefusalsNameTheReef) {
  // A reef without parcels: named as what kept the import from finishing, nothing defined.
  write("wA1d1_ALL1.csv", "");
  driver.expect_message(
      "The proportion model import did not finish:\nreef A1 has no parcels to import: its files "
      "wA1d<domain>_ALL1.csv hold none");
  m_dm_imp_tpgp_p070();
  EXPECT_TRUE(import_commands().empty());

  // A value too wide for its field: refused, naming reef, block and value; nothing defined.
  driver.transcript.clear();
  write("wA1d1_ALL1.csv", std::string(" 123456789012 , 2000 , 300 , 1 , 1.5 , 40 , 75 ,AU,SK") +
                              ", .1 , 1 , .1 , 2 , .1 , 3 , .1 , 4 , .1 , 5 , .1 , 6 , .1 , 7\r\n");
  driver.expect_message(
      "The proportion model of reef A1 was not imported: reef A1, block 123456789012 2000 300: the value "
      "123456789012 is wider than its 12-column field.");
  m_dm_imp_tpgp_p070();
  EXPECT_TRUE(import_commands().empty());
  EXPECT_EQ(logged_numbers(), (std::vector<int>{264}));

  // A command the package rejects stops the reef, named.
  write("wA1d1_ALL1.csv", std::string(kParcelLine) + "\r\n");
  recorder.raise_on("inputw &IN=_tmpkm2");
  driver.expect_message(
      "The proportion model of reef A1 was not imported: Error in importing ascii file to dm format.");
  m_dm_imp_tpgp_p070();
}

}  // namespace
