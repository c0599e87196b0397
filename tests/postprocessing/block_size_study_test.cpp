// "Block Size vs Krig Efficiency": the forms as designed, the range refused or counted, and the study
// of one reef and domain over two block sizes (golden transcript of a pass, keff_log.txt byte for
// byte with the P and E of the lognormal block).
#include "postprocessing/block_size_study.h"

#include <gtest/gtest.h>

#include "information_effect_fixture.h"
#include "postprocessing/frm_eff.h"
#include "postprocessing/frm_keff.h"

namespace {

using namespace ie_testing;

class BlockSizeStudy : public InformationEffectTest {
 protected:
  BlockSizeStudy() {
    // Model 12: sill .2 + .5 + .3 = 1 and F 0, so BV = 1; AVGRADE m = 1.
    tffunc = "0\r\n.7\r\n";
    grades = "1,1.5\r\n";
    recorder.on_command("'_tkrigmod.csv'", [this](const std::string&) { write("_tkrigmod.csv", blocks); });
  }
  frm_keff& range(const char* from, const char* to, const char* increment) {
    auto& form = forms::instance<frm_keff>();
    form.show();
    form.Text1.set_text(from);
    form.Text2.set_text(to);
    form.Text3.set_text(increment);
    return form;
  }
  // Two kriged blocks: estimate 2, KV .5; estimate 2, KV -.1.
  std::string blocks = "1005,2005,301,2,.5,1\r\n1015,2005,301,2,-.1,1\r\n";
};

TEST_F(BlockSizeStudy, FormsAsDesigned) {
  auto& keff = forms::instance<frm_keff>();
  keff.show();
  EXPECT_EQ(keff.caption(), "Block Size vs Krig Efficiency");
  EXPECT_EQ((std::vector<std::string>{keff.Label1.caption(), keff.Label2.caption(), keff.Label3.caption(),
                                      keff.Command1.caption()}),
            (std::vector<std::string>{"From", "To", "Increment", "Apply"}));
  // The boxes start empty, not with their design names.
  EXPECT_EQ(keff.Text1.text() + keff.Text2.text() + keff.Text3.text(), "");
  auto& eff = forms::instance<frm_eff>();
  eff.show();
  EXPECT_EQ(eff.caption(), "Eff");
  EXPECT_EQ(eff.Label1.caption(), "Minimum Accepted kriged value");
  EXPECT_EQ(eff.Label2.caption(), "Block variance");
  EXPECT_EQ(eff.Command11.caption(), "Tolma");
  EXPECT_EQ(eff.rcb[1].caption(), "A1");  // the project's reef codes
  // "Tolma" unticks every reef box; the other buttons do nothing.
  for (int i = 1; i <= frm_eff::kReefBoxes; ++i) eff.rcb[i].set_value(forms::vbChecked);
  driver.click(eff.Command1);
  EXPECT_EQ(eff.rcb[35].value(), forms::vbChecked);
  driver.click(eff.Command11);
  for (int i = 1; i <= frm_eff::kReefBoxes; ++i) EXPECT_EQ(eff.rcb[i].value(), forms::vbUnchecked) << i;
}

TEST_F(BlockSizeStudy, RangeRefusedOrCounted) {
  struct Refused {
    const char* from;
    const char* to;
    const char* increment;
    const char* caption;  // the first refused box, and what it holds
    const char* holds;
  };
  const std::string wanted =
      "\" of the Block Size vs Krig Efficiency form must hold a number above 0 and at "
      "most 10000 (it holds \"";
  const Refused refused[] = {{"Text1", "Text2", "Text3", "From", "Text1"},
                             {"", "30", "10", "From", ""},
                             {"10", "1e308", "10", "To", "1e308"},
                             {"10", "30", "abc", "Increment", "abc"},
                             {"10", "30", "0", "Increment", "0"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.caption);
    driver.expect_message("The box \"" + std::string(c.caption) + wanted + c.holds +
                          "\"). The study did not run.");
    driver.click(range(c.from, c.to, c.increment).Command1);
    EXPECT_TRUE(driver.transcript.empty());
  }
  // N = (To - From) / Increment: (30 - 10) / 10 = 2 passes of 10 and 20; (15 - 10) / 10 = .5, none.
  const auto two = block_size_range(range("10", "30", "10"));
  EXPECT_EQ(two.passes(), 2);
  EXPECT_EQ(two.block_size(1), 10);
  EXPECT_EQ(two.block_size(2), 20);
  EXPECT_EQ(block_size_range(range("10", "15", "10")).passes(), 0);
}

// The commands of one domain in the pass of block size `b` (grade prototype 1000, 2000, 300, cells
// 5 x 10 x 2, 100 x 100 x 10: 500 / b by 1000 / b blocks in plan).
Lines pass_commands(int b) {
  const std::string size = std::to_string(b);
  return {
      "del  &IN=_tmpest",
      "wait 40",
      "selexy  &IN=compALL1 &PERIM=A1dom_per &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PERIM=101 "
      "@PRINT=0{REEF='A1'}",
      "wait 40",
      "del  &IN=A1d1m",
      "wait 40",
      "selexy  &IN=A1_pgrm_ALL1 &PERIM=A1dom_per &OUT=_tdomm *X=XC *Y=YC @OUTSIDE=0 @PERIM=1 @PRINT=0",
      "wait 40",
      "output  &IN=A1info_per *F1=DOM *F2=REFNUM *F3=USEREEF @CSV=1 @NODD=1 @ECHO=0 {DOM=1} '_tinfo.csv'",
      "wait 40",
      "extra  &IN=spar &OUT=_tspar1 @ECHO=0 'SREFNUM=12' 'SMETHOD=2' 'SDIST1=100' 'SDIST2=60' 'SDIST3=5' "
      "'SANGLE1=0' 'SANGLE2=0' 'SANGLE3=0' 'SAXIS1=3' 'SAXIS2=1' 'SAXIS3=3' 'MINNUM1=4' 'MAXNUM1=20' "
      "'MINNUM2=4' 'MAXNUM2=20' 'MINNUM3=2' 'MAXNUM3=20' '' 'GO'",
      "wait 40",
      "copy  &IN=_tspar1 &OUT=spar",
      "wait 40",
      "setval  &IN=epar &OUT=epar @MULTIFLD=0 'SREFNUM' '12'",
      "unload-all-data",
      "setval  &IN=epar &OUT=epar @MULTIFLD=0 'VREFNUM' '12'",
      "setval  &IN=epar &OUT=epar @MULTIFLD=0 'VALUE_IN' 'AU'",
      "setval  &IN=epar &OUT=epar @MULTIFLD=0 'LOCALM_F' 'LM_AU'",
      "wait 40",
      "protom  &OUT=_tproto @ROTMOD=0 'N' 'N' '1000' '2000' '300' '" + size + "' '" + size + "' '2' '" +
          std::to_string(500 / b) + "' '" + std::to_string(1000 / b) + "' '10'",
      "regmod  &IN1=_tproto &IN2=_tdomm &OUT=_tmpm *F1=PROPGR *F2=LM_AU @PRINT=0",
      "wait 40",
      "estima  &PROTO=_tmpm &IN=_tmpest &SRCPARM=spar &ESTPARM=epar &MODEL=_tmod1 &VMODPARM=vparA1_AU_ALL1 "
      "*X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=5 @YPOINTS=5 @ZPOINTS=3 @PARENT=1 @MINDISC=1 @COPYVAL=1 "
      "@FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 "
      "@PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0",
      "wait 40",
      "copy  &IN=_tmod1 &OUT=_tmod",
      "wait 40",
      "ffunc  &VMODPARM=vparA1_AU_ALL1 &OUT=ffunc_A1d1_ALL1 @VMODNUM=12 @LOG=0 @IPOINTS=5 @JPOINTS=5 "
      "@KPOINTS=1 "
      "'" +
          size + "' '" + size + "' '1' '10' '20' '3' '!'",
      "unload-all-data",
      "output  &IN=ffunc_A1d1_ALL1 *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'",
      "wait 40",
      "unload-all-data",
      "unload-all-data",
      "wait 40",
      "output  &IN=vparA1_AU_ALL1 *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=12} "
      "'_tvpar.csv'",
      "wait 40",
      "unload-all-data",
      "wait 40",
      "output  &IN=vA1d12_AU_ALL1 *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'",
      "wait 40",
      "wait 40",
      "extra  &IN=_tmod &OUT=_tmpblk @ECHO=0 'AUSK=SK' 'SAU=KVARSK' 'AUOK=OK' 'OAU=KVAROK' '' 'GO'",
      "output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=AUSK *F5=SAU *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 "
      "'_tkrigmod.csv'",
      "wait 40",
      "output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=AUOK *F5=OAU *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 "
      "'_tkrigmod.csv'",
      "wait 40"};
}

TEST_F(BlockSizeStudy, TwoPassesOfOneDomain) {
  driver.expect_message("Complete");
  driver.click(range("10", "30", "10").Command1);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  // Each pass lists the domains (three commands and a wait), then the domain's chain.
  const auto& t = driver.transcript;
  const Lines first = pass_commands(10), second = pass_commands(20);
  const auto at_first = std::search(t.begin(), t.end(), first.begin(), first.end());
  ASSERT_NE(at_first, t.end());
  EXPECT_NE(std::search(at_first + static_cast<long>(first.size()), t.end(), second.begin(), second.end()),
            t.end());
  // P and E of the lognormal block (z 2, KV .5, m 1, BV 1): r .5, s2 ln 1.5 = .405465,
  // L = 2 exp(-.202733 - .815052) = .722788, P = 63.860624, E = 100 (1 - .5) / 1 = 50.
  // A negative KV: logged, P 0, L = z = 2, E = 100 (1 + .1) / 1 = 110.
  const Lines spar = spar_listing(true);
  const Lines blocks_lines = {"Reef A1 Domain 1  BV  1  m  1 ", "XC, YC, ZC, estimate, KV, P, E, lower limit",
                              "1005,2005,301, 2 , .5 ,63.860624,50.000000,0.722788",
                              "Error! negative kriging variance",
                              "1015,2005,301, 2 ,-.1 ,0.000000,110.000000,2.000000"};
  Lines expected = {"Block size vs kriging efficiency  03/14/26  09:30:00", "Pass 1  block size 10"};
  for (const Lines* part : {&spar, &blocks_lines})
    expected.insert(expected.end(), part->begin(), part->end());
  expected.push_back("Pass 2  block size 20");
  for (const Lines* part : {&spar, &blocks_lines})
    expected.insert(expected.end(), part->begin(), part->end());
  expected.push_back("Complete");
  std::string text;
  for (const auto& line : expected) text += line + "\r\n";
  EXPECT_EQ(read("keff_log.txt"), text);
}

// The only reef ticked has no domains: nothing is estimated, and the study says so, not "Complete".
TEST_F(BlockSizeStudy, AReefWithoutDomainsIsSkipped) {
  domains = "";
  driver.expect_message(
      "Block Size vs Krig Efficiency did not finish:\nreef A1 has no domains: it was skipped\nno domain was "
      "studied: tick the reefs whose domains are to be studied");
  driver.click(range("10", "20", "10").Command1);
  EXPECT_EQ(std::find_if(driver.transcript.begin(), driver.transcript.end(),
                         [](const std::string& c) { return c.starts_with("estima"); }),
            driver.transcript.end());
  EXPECT_NE(read("keff_log.txt").find("No domains for reef A1: the reef is skipped\r\n"), std::string::npos);
}

}  // namespace
