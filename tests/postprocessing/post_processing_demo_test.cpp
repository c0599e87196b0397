// The post-processing chain on the demo project, carried out by the Datamine stand-in: reef A1 with the
// demo's domain perimeters A1dom_per (DOM 1 west and 2 east of X 1300), a kriged model A1_krig_ALL1 of
// one cell per domain, the grade prototype sprogr and one information-effect file per domain. The
// panel's buttons run the confidence limits, the change of support, the parcels with the import of the
// proportion model A1_tpgp_ALL1, the LDC block model A1_ldc_ALL1, and the LDC model combination
// rr_A1mod_ALL1 from its block files, each step reading what the one before it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "combination/ldc_model_combination.h"
#include "combination/m_dm_imp_tpgp_p070.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/parcels.h"
#include "shared/frm_sel_var.h"
#include "shell/step_registry.h"
#include "support/demo_files.h"

namespace {

using namespace post_testing;
using platform::dm::Table;

// The two kriged cells: cells of the prototype (X 960, Y 1960, Z 1100, 20 x 20 x 2 m), one per domain.
//   domain 1: XC 1070, z (AUSK) 1, kriging variance (SAU) .3, PROPGR 1
//   domain 2: XC 1370, z .8, kriging variance .4, PROPGR .5
const char* kKrigedModel =
    "XC, YC, ZC, AUSK, SAU, PROPGR\n"
    "1070, 2070, 1135, 1, 0.3, 1\n"
    "1370, 2070, 1135, 0.8, 0.4, 0.5\n";
// Information effect lines: item 6 the block variance, item 8 the dispersion variance, item 9 the mean m.
//   domain 1: BV 1, dispersion .2, m 1;  domain 2: BV .8, dispersion .1, m 1.2.
const char* kEffect1 = " .2 , 1 , .4 , .7 , .6 , 1 , .1 , .2 , 1 , 1.5 ,AU,SK, 0 \r\n";
const char* kEffect2 = " .2 , 1 , .4 , .7 , .6 , .8 , .1 , .1 , 1.2 , 1.5 ,AU,SK, 0 \r\n";
const char* kCutoffs = "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n";

class PostProcessingDemo : public PostStepTest {
 protected:
  PostProcessingDemo() {
    platform::use_standin();  // the package itself, not the recorder
    shell::register_step_routine(kProportionImport, [] { m_dm_imp_tpgp_p070(); });
    std::filesystem::copy_file(testing_support::demo_folder() / "A1dom_per.asc",
                               base::resolve("C:\\proj\\A1dom_per.asc"));
    write("A1_krig_ALL1.asc", kKrigedModel);
    write("ie_A1d1_ALL1.txt", kEffect1);
    write("ie_A1d2_ALL1.txt", kEffect2);
    write("cur_cutoff.txt", kCutoffs);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"A1dom_per", "A1_krig_ALL1"})
      dm->ParseCommand("inpddf  &OUT=" + std::string(name) + " @PRINT=0 '" + name + ".asc'");
    dm->ParseCommand(
        "protom  &OUT=sprogr @ROTMOD=0 'N' 'N' '960' '1960' '1100' '20' '20' '2' '30' '27' '35'");
    forms::instance<frm_sel_var>().List2.add_item("AU");
    auto& post = forms::instance<frm_post>();
    post.show();
    // LM blocks of 100 x 100 x 10 m: each cell is a panel of its own.
    post.Text19.set_text("100");
    post.Text20.set_text("100");
    post.Text21.set_text("10");
  }
  ~PostProcessingDemo() override { shell::clear_step_registry(); }

  // The numbers of a hand-over line (texts as 0).
  static std::vector<double> numbers(const std::string& line) {
    std::vector<double> values;
    for (const auto& item : base::read_items(line)) values.push_back(base::numeric_prefix(item));
    return values;
  }
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0, end;
    while ((end = text.find("\r\n", at)) != std::string::npos) {
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
  static Table model(const std::string& name) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
  }
  // The row of a model whose XC is `xc`.
  static std::size_t row_at(const Table& table, double xc) {
    const std::size_t x = testing_support::field(table, "XC");
    for (std::size_t r = 0; r < table.rows(); ++r)
      if (table.number(x, r) == xc) return r;
    ADD_FAILURE() << "no cell at XC " << xc;
    return 0;
  }
};

// The P of each cut-off (.5 .7 .9 1.1 1.5 2) and the grade G above it of the two cells, worked from the
// lognormal of the block with s^2 = ln(1 + (Vk + Vd) / m^2) and the Phi polynomial:
//   domain 1 (z 1, Vk .3, Vd .2, m 1), domain 2 (z .8, Vk .4, Vd .1, m 1.2).
const double kP[2][6] = {{.7794004, .5955163, .4392317, .3198706, .169753, .0797237},
                         {.7217163, .4886815, .3125224, .19592, .0771648, .0255075}};
const double kG[2][6] = {{1.1807491, 1.360448, 1.5612528, 1.7725418, 2.2096691, 2.7670513},
                         {.9661171, 1.14204, 1.3383123, 1.5440872, 1.9682027, 2.5074339}};

TEST_F(PostProcessingDemo, ConfidenceLimitsToTheLdcModelThroughTheEngine) {
  auto& post = forms::instance<frm_post>();

  // 1. Confidence limits. r = KV / m^2, s2 = ln(1 + r), L/z = exp(-s2/2 - 1.28 sqrt(s2)), P = 100 (1 - L/z),
  //    E = 100 (BV - KV) / BV with m^2 and BV in single precision.
  //    domain 1: r .3, s2 .262364, L/z exp(-.131182 - .655635) = .455292, P 54.470850, E 70.
  //    domain 2: m^2 1.44 (single 1.44000006), r .277778, s2 .245122, L/z exp(-.122561 - .633719) = .469406,
  //    P 53.059400; BV .8 single is .800000012: E 100 (.400000012 / .800000012) = 50.0000007 -> 50.000001.
  driver.expect_message("Complete");
  driver.click(post.Command1);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(read("A1d1_mp1_ALL1.txt"),
            " 1070 , 2070 , 1135 , 1 , .3 , 1 , .2 , 1 ,54.470850,70.000000,AU,SK, 0 \r\n");
  EXPECT_EQ(read("A1d2_mp1_ALL1.txt"),
            " 1370 , 2070 , 1135 , .8 , .4 , .5 , .1 , 1.2 ,53.059400,50.000001,AU,SK, 0 \r\n");

  // 2. Change of support: P and G above each cut-off of every block (items 15 on, P and G in turn).
  driver.expect_message("Complete");
  driver.click(post.Command2);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE("domain " + std::to_string(d + 1));
    const auto rows = lines(read("A1d" + std::to_string(d + 1) + "_smu_gtc_ALL1.csv"));
    ASSERT_EQ(rows.size(), 1u);
    const auto values = numbers(rows[0]);
    ASSERT_EQ(values.size(), 26u);
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(values[14 + 2 * k], kP[d][k], 6e-8) << "P" << k + 1;
      EXPECT_NEAR(values[15 + 2 * k], kG[d][k], 6e-8) << "G" << k + 1;
    }
  }

  // 3. Parcels and the proportion model. Class k lies between cut-offs k-1 and k (P0 = 1, metal z above
  //    cut-off 0; P7 = 0): TP_k = T (P(k-1) - P(k)), GP_k = (P(k-1) G(k-1) - P(k) G(k)) / (P(k-1) - P(k)).
  //    domain 1, T 1: TP .2206 .18388 .15628 .11936 .15012 .09003 .07972,
  //                   GP .3614 .59879 .79609 .99503 1.27824 1.71609 2.76705;
  //    domain 2, T .5: P(k-1) - P(k) = .27828 .23303 .17616 .1166 .11876 .05166 .02551, halved:
  //                   TP .13914 .11652 .08808 .0583 .05938 .02583 .01275;
  //                   P G = .8 (z), .697262, .558094, .418253, .302517, .151876, .063958, 0:
  //                   GP .36918 .5972 .79383 .99256 1.26851 1.70194 2.50743.
  //    The model keeps four decimals.
  driver.expect_message("Complete");  // the parcels with their import, told once
  driver.click(post.Command3);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const double kTp[2][7] = {{.2206, .18388, .15628, .11936, .15012, .09003, .07972},
                            {.13914, .11652, .08808, .0583, .05938, .02583, .01275}};
  const double kGp[2][7] = {{.3614, .59879, .79609, .99503, 1.27824, 1.71609, 2.76705},
                            {.36918, .5972, .79383, .99256, 1.26851, 1.70194, 2.50743}};
  const double kXc[2] = {1070, 1370};
  const Table tpgp = model("A1_tpgp_ALL1");
  ASSERT_EQ(tpgp.rows(), 2u);
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE("domain " + std::to_string(d + 1));
    const std::size_t r = row_at(tpgp, kXc[d]);
    for (int k = 0; k < 7; ++k) {
      const std::string tp = "TP" + std::to_string(k + 1), gp = "GP" + std::to_string(k + 1);
      EXPECT_NEAR(tpgp.number(testing_support::field(tpgp, tp.c_str()), r), kTp[d][k], 1e-4) << tp;
      EXPECT_NEAR(tpgp.number(testing_support::field(tpgp, gp.c_str()), r), kGp[d][k], 1e-4) << gp;
    }
  }

  // 4. The LDC model. Each cell is alone in its LM block, so it takes every class of its own: AU_LDC is
  //    its metal over its tonnage, sum TP_k GP_k / sum TP_k, which is the kriged grade z again (the
  //    classes share out z T): 1 and .8, to the four decimals of the classes.
  driver.expect_message("Complete");  // the LDC post-processing with its import, told once
  driver.click(post.btnLDCApply);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table ldc = model("A1_ldc_ALL1");
  ASSERT_EQ(ldc.rows(), 2u);
  const double kZ[2] = {1, .8};
  for (int d = 0; d < 2; ++d) {
    const std::size_t r = row_at(ldc, kXc[d]);
    EXPECT_NEAR(ldc.number(testing_support::field(ldc, "AU_LDC"), r), kZ[d], 2e-4) << "domain " << d + 1;
    EXPECT_NEAR(ldc.number(testing_support::field(ldc, "AU"), r), kZ[d], 1e-3) << "domain " << d + 1;
  }
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());

  // 5. The LDC model combination reads the domains' block files ldc_A1_d1 and ldc_A1_d2 that the LDC
  //    step left beside its CSVs, and adds them into the geological model A1_pgeom (on the grade
  //    prototype here: PROPG .8 in domain 1, .25 in domain 2). Every class is rescaled from the grade
  //    to the geological proportion, TPk / PROPGR x PROPG:
  //    domain 1 (PROPGR 1): TPk x .8, so TP1 .2206 x .8 = .17648, TP7 .07972 x .8 = .063776;
  //    domain 2 (PROPGR .5): TPk x .25 / .5 = TPk / 2, so TP1 .13914 / 2 = .06957, TP7 .01275 / 2 = .006375.
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("copy  &IN=sprogr &OUT=sprogeo");
  write("_geo.asc", "XC, YC, ZC, PROPG\n1070, 2070, 1135, .8\n1370, 2070, 1135, .25\n");
  dm->ParseCommand("inpddf  &OUT=_geo @PRINT=0 '_geo.asc'");
  dm->ParseCommand("ijkgen  &PROTO=sprogeo &IN=_geo &OUT=_geoi *X=XC *Y=YC *Z=ZC");
  dm->ParseCommand("sort  &IN=_geoi &OUT=A1_pgeom *KEY1=IJK");
  driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });
  driver.expect_message("Complete");
  m_op7_ldc_p083();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table combined = model("rr_A1mod_ALL1");
  ASSERT_EQ(combined.rows(), 2u);
  const double kPropg[2] = {.8, .25}, kPropgr[2] = {1, .5};
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE("domain " + std::to_string(d + 1));
    const std::size_t r = row_at(combined, kXc[d]);
    for (int k : {0, 6}) {
      const std::string tp = "TP" + std::to_string(k + 1);
      EXPECT_NEAR(combined.number(testing_support::field(combined, tp.c_str()), r),
                  kTp[d][k] / kPropgr[d] * kPropg[d], 1e-4)
          << tp;
    }
  }
}

}  // namespace
