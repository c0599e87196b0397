// "Information Effect Calculation" from the panel on the demo project, carried out by the Datamine
// stand-in: reef A1 (site profile 1, box 13, wireframe value 3) with the demo's reef solid and
// composites, the installation's spar and epar, and a small information-effect perimeter around the
// A1 composite of DD001 (1030.75, 2000, 1146.74), so that the model holds one cell with that
// composite at its centre and the kriging variances can be worked by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "information_effect_fixture.h"
#include "support/demo_files.h"

namespace {

using namespace ie_testing;

// Domain 1 of A1: the information-effect perimeter X 1015.75 to 1040, Y 1985 to 2010, REFNUM 11
// (dip digit 1), informed by A1's own composites.
const char* kInfoPerimeter =
    "PVALUE, PTN, XP, YP, ZP, DOM, REFNUM, USEREEF;A8\n"
    "1, 1, 1015.75, 1985, 1146.74, 1, 11, A1\n"
    "1, 2, 1040, 1985, 1146.74, 1, 11, A1\n"
    "1, 3, 1040, 2010, 1146.74, 1, 11, A1\n"
    "1, 4, 1015.75, 2010, 1146.74, 1, 11, A1\n";
// The one hard domain of A1 the run visits.
const char* kDomainPerimeter =
    "PVALUE, PTN, XP, YP, ZP, DOM\n"
    "1, 1, 960, 1960, 1136.1, 1\n1, 2, 1300, 1960, 1136.1, 1\n1, 3, 1300, 2500, 1136.1, 1\n"
    "1, 4, 960, 2500, 1136.1, 1\n";
// Model 11: nugget .2 and one isotropic spherical structure of range 50 and sill .5 (total sill .7).
const char* kVariogramModel =
    "VREFNUM, NUGGET, ST1, ST1PAR1, ST1PAR2, ST1PAR3, ST1PAR4, ST2, ST2PAR1, ST2PAR2, ST2PAR3, ST2PAR4\n"
    "11, 0.2, 1, 50, 50, 50, 0.5, 0, 0, 0, 0, 0\n";
const char* kExperimentalVariogram = "AVGRADE, VRGRADE\n1.582, 0.9\n";

class InformationEffectDemo : public InformationEffectTest {
 protected:
  InformationEffectDemo() {
    platform::use_standin();
    g_site_profile = 1;
    auto& reefs = forms::instance<frm_reefs>();
    reefs.rcb[1].set_value(forms::vbUnchecked);
    reefs.rcb[testing_support::kDemoReefs[0].box].set_value(forms::vbChecked);
    std::filesystem::remove(base::resolve("C:\\proj\\A1info_per.dm"));
    for (const char* name : {"reef_tr.asc", "reef_pt.asc", "compall1.asc"})
      std::filesystem::copy_file(testing_support::demo_folder() / name,
                                 base::resolve(std::string("C:\\proj\\") + name));
    write("A1info_per.asc", kInfoPerimeter);
    write("A1dom_per.asc", kDomainPerimeter);
    write("vparA1_AU_ALL1.asc", kVariogramModel);
    write("vA1d11_AU_ALL1.asc", kExperimentalVariogram);
    import_with_installed_parameters(
        {"reef_tr", "reef_pt", "compall1", "A1info_per", "A1dom_per", "vparA1_AU_ALL1", "vA1d11_AU_ALL1"});
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    // The reef wireframes as the import leaves them: the wireframe value a whole number.
    dm->ParseCommand("extra  &IN=reef_tr &OUT=_tmp @ECHO=0 'WFVALUE=INT(WFVALUE)' '' 'GO'");
    dm->ParseCommand("copy  &IN=_tmp &OUT=reef_tr");
    // Search row of REFNUM 11: one to four samples within 100 m.
    insert_spar(isotropic_search_row(11, 100, 1, 4));
    // The model: cells of 30 x 30 x 20 m, one level from Z 1136.74; the parent block 60 x 60 x 20 m
    // (60 also the margin: origin 1015.75 - 60 = 955.75, 1985 - 60 = 1925, so that the third cell in X
    // and Y is centred on 1030.75, 2000, and its level on 1146.74); blocks discretised by 2 x 1 x 1
    // points, at 7.5 m either side of the centre in X for the SMU and 15 m for the parent block.
    auto& post = forms::instance<frm_post>();
    const std::pair<forms::TextBox*, const char*> boxes[] = {
        {&post.Text3, "1136.74"}, {&post.Text4, "30"},  {&post.Text5, "30"}, {&post.Text6, "20"},
        {&post.Text7, "5"},       {&post.Text8, "5"},   {&post.Text9, "1"},  {&post.Text10, "60"},
        {&post.Text11, "60"},     {&post.Text12, "20"}, {&post.Text16, "2"}, {&post.Text17, "1"},
        {&post.Text18, "1"}};
    for (const auto& [box, text] : boxes) box->set_text(text);
    post.Option1.set_value(true);
  }

  static std::vector<double> numbers(const std::string& line) {
    std::vector<double> values;
    for (const auto& item : base::read_items(line)) values.push_back(base::numeric_prefix(item));
    return values;
  }
};

TEST_F(InformationEffectDemo, OneCellAroundAComposite) {
  driver.expect_message("Complete");
  driver.click(forms::instance<frm_post>().Command6);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // gamma(h) = .2 + .5 (1.5 r - .5 r^3), r = h / 50:
  //   gamma(7.5)  = .2 + .5 (.225 - .0016875)  = .31165625
  //   gamma(15)   = .2 + .5 (.45 - .0135)      = .41825
  //   gamma(30)   = .2 + .5 (.9 - .108)        = .596
  // F of a block of two points h apart: the nugget in all four ordered pairs, the structure in the
  // two of distinct points: .2 + (gamma(h) - .2) / 2:
  //   FBVS = .2 + .21825 / 2 = .309125, FBVL = .2 + .396 / 2 = .398
  // sill .7, BVS = .7 - .309125 = .390875, BVL = .7 - .398 = .302.
  // Kriging the cell from the one composite at its centre (7.5 m from each point, gammabar .31165625):
  //   OK: weight 1, LG = .31165625, KVAROK = .31165625 + .31165625 - .309125 = .3141875
  //   SK: C = .7 - gamma; Cbar(x,V) = .38834375, weight .38834375 / .7,
  //       KVARSK = (.7 - .309125) - .38834375^2 / .7 = .390875 - .15081087 / .7
  //              = .390875 - .21544410 = .17543090
  // SK, prompts off: the information effect .17543090; dispersion (.390875 - .302) - .17543090
  // = -.08655590, written 0 with the note.
  const auto items =
      base::read_items(read("ie_A1d1_ALL1.txt").substr(0, read("ie_A1d1_ALL1.txt").find("\r\n")));
  ASSERT_EQ(items.size(), 13u);
  const auto values = numbers(read("ie_A1d1_ALL1.txt"));
  const double expected[] = {.2, .7, .309125, .398, .390875, .302, .17543090, 0, 1.582, .9};
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NEAR(values[i], expected[i], 1e-7) << "item " << i + 1;
  EXPECT_EQ(items[10], "AU");
  EXPECT_EQ(items[11], "SK");
  EXPECT_EQ(items[12], "0");
  EXPECT_NEAR(numbers(read("ie_data.txt"))[2], .17543090, 1e-7);
  const std::string log_text = read("ie_log.txt");
  EXPECT_NE(log_text.find("Minimum X :1015.75\r\nMinimum Y :1985\r\n"), std::string::npos) << log_text;
  EXPECT_NE(log_text.find("X origin                 : 955.75 \r\nY origin                 : 1925 \r\n"),
            std::string::npos);
  EXPECT_NE(log_text.find("Negative dispersion var value is set equal to zero\r\n"), std::string::npos);
  const auto ok = log_text.find("OK variance: ");
  ASSERT_NE(ok, std::string::npos);
  EXPECT_NEAR(base::numeric_prefix(log_text.substr(ok + 13)), .3141875, 1e-7);
  EXPECT_EQ(g_current_reef, "A1");
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

// The model's grid from Z 1040 up 35 levels of 2 m ends at Z 1110, below A1 in the perimeter: its one
// column (X 1015.75 to 1045.75, Y 1985 to 2015, centred on 1030.75, 2000) meets the reef from its top at
// 1150 - .08 x 30.75 = 1147.54 down 1.6 m, 30 x 30 m2 x 1.6 m = 1,440 m3, all of it above the grid. No
// block is kriged: the domain has no information effect, no value is offered for it, no file is written.
TEST_F(InformationEffectDemo, AGridBelowTheReefIsToldAndGivesNoInformationEffect) {
  auto& post = forms::instance<frm_post>();
  post.Text3.set_text("1040");
  post.Text6.set_text("2");
  post.Text9.set_text("35");
  post.Check3.set_value(forms::vbUnchecked);  // prompts on: none may come
  driver.expect_message(
      "Post Processing > Information Effect Calculation did not finish:\n"
      "The information-effect model infostm leaves out 1,440 m3 of reef A1, 100.0 % of the 1,440 m3 of its "
      "solid within the information-effect perimeter of domain 1: 1,440 m3 above Z 1110 (its prototype spans "
      "X 955.75 to 1105.75, Y 1925 to 2075, Z 1040 to 1110). Change the box \"Number of cells in Z\" of the "
      "post-processing panel (Post Processing Options) so that the prototype takes in the whole reef.\n"
      "ie_A1d1_ALL1.txt was not written");
  driver.click(post.Command6);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\ie_A1d1_ALL1.txt")));
  EXPECT_EQ(read("ie_log.txt").find("Information Effect parameter"), std::string::npos);
}

}  // namespace
