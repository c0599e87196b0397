// The LDC block model: the commands per domain (golden transcript of one reef with two domains), the
// ldc and naublk lines of the worked LM block, LM blocks numbered across domains, the import called,
// and the refusals made before anything is sent.
#include "postprocessing/ldc_post_processing.h"

#include <gtest/gtest.h>

#include "platform/datamine/table.h"
#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "shared/frm_sel_var.h"
#include "shell/step_registry.h"

namespace {

using namespace post_testing;
using Lines = std::vector<std::string>;

// n zero values joined by commas.
std::string zeros(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += i ? ", 0 " : " 0 ";
  return text;
}
const std::string kZeros10 = zeros(10);

class LdcBlockModel : public PostStepTest {
 protected:
  LdcBlockModel() {
    // The import leaves the reef's LDC model, what the run reads its outcome from.
    shell::register_step_routine(kLdcImport, [this] {
      ++imports;
      platform::dm::Table model;
      model.add_field({"AU_LDC"});
      model.set_number(0, model.add_row(), 1);
      platform::dm::write_table_file(base::resolve("C:\\proj\\A1_ldc_ALL1.dm"), model);
    });
    write("A1_tpgp_ALL1.dm", "");  // the parcels' proportion model the blocks are read from
    write("cur_cutoff.txt", "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n");
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_post>().show();
    // Domains 1 and 2. Domain 1: the worked example, blocks A (AU 1) and B (AU 3) in LM block 1,1,1;
    // domain 2: one block without tonnage in LM block 2,1,1.
    recorder.on_command("count  &IN=", [this](const std::string&) { count = "1\r\n2\r\n"; });
    recorder.on_command("output  &IN=_tmpdom @CSV=1",
                        [this](const std::string&) { count = domain == 1 ? "a\r\nb\r\n" : "a\r\n"; });
    recorder.on_command("'_TMP.TXT'", [this](const std::string&) { write("_TMP.TXT", count); });
    recorder.on_command(
        "{DOM= ", [this](const std::string& c) { domain = c.back() == '}' ? c[c.size() - 2] - '0' : 0; });
    recorder.on_command("'_tmpdom.csv'", [this](const std::string&) {
      write("_tmpdom.csv", domain == 1 ? classes_1 : "2,1,1,1,1.7,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    });
    recorder.on_command("'_tmpdom2.csv'", [this](const std::string&) {
      write("_tmpdom2.csv", domain == 1 ? "1075,2000,300\r\n1125,2000,300\r\n" : "1200,2000,300\r\n");
    });
  }
  ~LdcBlockModel() override { shell::clear_step_registry(); }
  Lines commands() const {
    Lines out;
    for (const auto& c : driver.transcript)
      if (!c.starts_with("wait")) out.push_back(c);
    return out;
  }

  std::string count,
      classes_1 = "1,1,1,1,1,.5,.8,.5,2,0,0,0,0,0,0,0,0,0,0\r\n1,1,1,1,3,.5,.8,.5,4,0,0,0,0,0,0,0,0,0,0\r\n";
  int domain = 0, imports = 0;
};

Lines domain_commands(const std::string& selection) {
  return {selection,
          "output  &IN=_tmpdom @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
          "copy  &IN=_tmpdom &OUT=_tmpo",
          "extra  &IN=_tmpdom &OUT=_tmp1 @ECHO=0 'XIND= (INT((XC-XMORIG)/ 120))+1' 'YIND= (INT((YC-YMORIG)/ "
          "120))+1'    "
          "'ZIND= (INT((ZC-ZMORIG)/ 1))+1'                                        '' '' '' '' 'GO'",
          "sortx  &IN=_tmp1 &OUT=_tmp1s *KEY1=XIND *KEY2=YIND *KEY3=ZIND *KEY4=AU @BINS=5 @ORDER=1",
          "output  &IN=_tmp1s *F1=XIND *F2=YIND *F3=ZIND *F4=PROPGR *F5=AU *F6=TP1 *F7=GP1 *F8=TP2 *F9=GP2 "
          "*F10=TP3 "
          "*F11=GP3 *F12=TP4 *F13=GP4 *F14=TP5 *F15=GP5 *F16=TP6 *F17=GP6 *F18=TP7 *F19=GP7  @CSV=1 @NODD=1 "
          "@ECHO=0  "
          "'_tmpdom.csv'",
          "output  &IN=_tmp1s *F1=XC *F2=YC *F3=ZC @CSV=1 @NODD=1 @ECHO=0  '_tmpdom2.csv'"};
}

std::string selexy(int dom) {
  return "selexy  &IN=A1_tpgp_ALL1 &PERIM=A1dom_per &OUT=_tmpdom *X=XC *Y=YC @OUTSIDE=0  @PRINT=0 {DOM= " +
         std::to_string(dom) + "}";
}

TEST_F(LdcBlockModel, GoldenTranscriptAndLines) {
  driver.expect_message("Complete");
  shell::call_step(post_steps::kLdc);
  Lines expected = {"unload-all-data", "del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
                    "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"};
  for (int dom : {1, 2}) {
    const Lines d = domain_commands(selexy(dom));
    expected.insert(expected.end(), d.begin(), d.end());
  }
  EXPECT_EQ(commands(), expected);
  // The last wait of a domain is ten delays (the bar's 100 steps).
  EXPECT_EQ(driver.transcript.back(), "wait 100");
  // P1 = 1, G1 = .8; P2 = 1, G2 = 3: A takes class 1 (.8), B class 2 (3). P 2, G (.8 + 3) / 2 = 1.9,
  // A_1 = A_2 = .5.
  EXPECT_EQ(read("ldc_A1_d1.csv"), " 1075 , 2000 , 300 , 1 , 1 , .8 , .5 , .8 , .5 , 2 ," + kZeros10 +
                                       "\r\n" + " 1125 , 2000 , 300 , 1 , 3 , 3 , .5 , .8 , .5 , 4 ," +
                                       kZeros10 + "\r\n");
  EXPECT_EQ(read("ldc_A1_d2.csv"),
            " 1200 , 2000 , 300 , 1 , 1.7 , 1.7 , 0 , 0 , 0 , 0 ," + kZeros10 + "\r\n");
  const std::string a_k = " .5 , 0 , .5 , 0 ," + kZeros10;
  EXPECT_EQ(read("naublk.csv"),
            " 0 , 0 , 0 ,A1, 1 ,, 1 , 0 , 1075 , 2000 , 300 , 1 , .8 , 2 , 1.9 , 1 ," + a_k +
                ", .5 , .8 , .5 , 2 ," + kZeros10 + "\r\n" +
                " 0 , 0 , 0 ,A1, 1 ,, 1 , 0 , 1125 , 2000 , 300 , 3 , 3 , 2 , 1.9 , 1 ," + a_k +
                ", .5 , .8 , .5 , 4 ," + kZeros10 + "\r\n" +
                // LM block 2 goes on across the domains; nothing pooled: P 0, G 0, A_k 0.
                " 0 , 0 , 0 ,A1, 2 ,, 2 , 0 , 1200 , 2000 , 300 , 1.7 , 1.7 , 0 , 0 , 1 ," + zeros(28) +
                "\r\n");
  EXPECT_EQ(imports, 1);
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

TEST_F(LdcBlockModel, RefusedBeforeAnythingIsSent) {
  struct Case {
    const char* title;
    std::function<void()> set;
    const char* message;
  };
  const Case cases[] = {
      {"another variable", [] { forms::instance<frm_sel_var>().List2.set_list(0, "AG"); },
       "The LDC model is built from AU only; AG cannot be used."},
      {"five cut-offs", [] { write("cur_cutoff.txt", "5\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n"); },
       "The LDC model needs six cut-offs (seven classes); cur_cutoff.txt holds 5."},
      {"domain type 3", [] { g_domain_type = 3; },
       "The LDC model cannot select the blocks of stacked-perimeter domains (domain type 3)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    forms::instance<frm_sel_var>().List2.set_list(0, "AU");
    write("cur_cutoff.txt", "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n");
    g_domain_type = 1;
    c.set();
    driver.expect_message(c.message);
    shell::call_step(post_steps::kLdc);
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_EQ(imports, 0);
  }
}

// Taken before its inputs are there, the step never says "complete" and imports nothing: without the
// parcels' proportion model nothing is selected and the parcels step is named; a domain the selection
// leaves without blocks is named and keeps the LDC file of an earlier run.
TEST_F(LdcBlockModel, WithoutItsInputsItNamesWhatToRunFirstAndImportsNothing) {
  struct Case {
    const char* title;
    std::function<void()> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"before the parcels", [] { base::kill("C:\\proj\\A1_tpgp_ALL1.dm"); },
       "Post Processing > LDC Block Model did not finish:\nreef A1: A1_tpgp_ALL1.dm is missing. Post "
       "Processing "
       "> Grade and Tonnage Parcels makes it."},
      {"a domain without blocks",
       [this] {
         write("A1_tpgp_ALL1.dm", "");
         // Domain 2's selection counts no record.
         recorder.on_command("output  &IN=_tmpdom @CSV=1", [this](const std::string&) {
           if (domain == 2) write("_TMP.TXT", "");
         });
       },
       "Post Processing > LDC Block Model did not finish:\nreef A1 domain 2: A1_tpgp_ALL1 holds no block of "
       "the domain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    write("ldc_A1_d2.csv", "earlier\r\n");
    c.arrange();
    driver.expect_message(c.message);
    shell::call_step(post_steps::kLdc);
    EXPECT_EQ(imports, 0);
    EXPECT_EQ(read("ldc_A1_d2.csv"), "earlier\r\n");
  }
}

TEST_F(LdcBlockModel, SolidsSizesAndTotalsThatDiffer) {
  // Domain type 2 selects by the domain solids; a size of 12.5 acts as 12. A negative TP2 in domain 1
  // makes its pooled .5 differ from the block total .25: one message at the end.
  g_domain_type = 2;
  forms::instance<frm_post>().Text19.set_text("12.5");
  classes_1 = "1,1,1,1,1,.5,1,-.25,2,0,0,0,0,0,0,0,0,0,0\r\n1,1,1,1,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
  driver.expect_message(
      "Tot prop incorrect: in 1 LM block(s) the pooled proportion differs from the blocks' totals; the first "
      "is LM "
      "block 1 (reef A1 domain 1).");
  driver.expect_message("Complete");
  recorder.on_command("{COLOUR=", [this](const std::string& c) { domain = c[c.size() - 2] - '0'; });
  shell::call_step(post_steps::kLdc);
  const Lines sent = commands();
  EXPECT_NE(
      std::find(sent.begin(), sent.end(),
                "seltri  &IN=A1_tpgp_ALL1 &OUT=_tmpdom &WIRETR=A1dom_tr &WIREPT=A1dom_pt *X=XC *Y=YC *Z=ZC "
                "@SELECT=3 @TOLERANC=0.001 {COLOUR=1}"),
      sent.end());
  EXPECT_NE(std::find_if(sent.begin(), sent.end(),
                         [](const std::string& c) {
                           return c.find("'XIND= (INT((XC-XMORIG)/ 12))+1'") != std::string::npos;
                         }),
            sent.end());
}

TEST(LdcLines, BlockSizesAndReading) {
  EXPECT_EQ(lm_block_size("12.5"), 12);
  EXPECT_EQ(lm_block_size("13.5"), 14);
  EXPECT_EQ(lm_block_size("120"), 120);
  EXPECT_FALSE(read_ldc_block("1,1,1,1,1", "1,2,3"));
  EXPECT_FALSE(read_ldc_block("1,1,1,1,1,.5,.8,.5,2,0,0,0,0,0,0,0,0,0,0", "1,2"));
  EXPECT_TRUE(read_ldc_block("1,1,1,1,1,.5,.8,.5,2,0,0,0,0,0,0,0,0,0,0", "1,2,3"));
}

}  // namespace
