// The domain selection of the declustering, by domain perimeters (selexy) and by stacked perimeters
// (selper), run through dmcmd on the demo project's diamond-drill samples as the import leaves them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/datamine/table.h"
#include "support/dmcmd_run.h"

namespace {

namespace fs = std::filesystem;
using platform::dm::Table;

// Domain perimeters of reef A1 at level <z>: DOM 1 the west half of the project area (X 960 to
// 1260), DOM 2 the east half (X 1260 to 1560), both Y 1960 to 2500; COLOUR as DOM.
std::string domain_perimeters(double z) {
  const auto level = std::to_string(z);
  std::string text = "# domain perimeters of reef A1\nPVALUE, PTN, XP, YP, ZP, DOM, COLOUR\n";
  const double west[] = {960, 1260};
  for (int d = 0; d < 2; ++d) {
    const auto x0 = std::to_string(west[d]), x1 = std::to_string(west[d] + 300), n = std::to_string(d + 1);
    text += n + ",1," + x0 + ",1960," + level + "," + n + "," + n + "\n";
    text += n + ",2," + x1 + ",1960," + level + "," + n + "," + n + "\n";
    text += n + ",3," + x1 + ",2500," + level + "," + n + "," + n + "\n";
    text += n + ",4," + x0 + ",2500," + level + "," + n + "," + n + "\n";
  }
  return text;
}

const char* const kImport =
    "inpfil  &OUT=DDCOL @PRINT=0 '' 'BHID' 'A' '8' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' "
    "'' '' "
    "'BHTYPE' 'A' '4' '' '' 'AREA' 'A' '4' '' '' '!' 'Y' 'ddcol.csv'\n"
    "inpfil  &OUT=DDASS @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' "
    "'ASS_USE' 'A' "
    "'4' '' '' '!' 'Y' 'ddass.csv'\n"
    "inpfil  &OUT=_tmp @PRINT=0 '' 'BHID' 'A' '8' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' '' '!' 'Y' "
    "'ddsur.csv'\n"
    "extra  &IN=_tmp &OUT=ddsur @ECHO=0 'IF (DIP<0)' 'DIP=DIP*-1' 'END' '' 'GO'\n"
    "inpfil  &OUT=DDZONE @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'REEF' 'A' '8' '' '' "
    "'USE' "
    "'A' '4' '' '' '!' 'Y' 'ddzone.csv'\n"
    "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone &OUT=BHADD &HOLESMRY=ddbhsum "
    "&ERRORS=dderror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT "
    "*BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0\n"
    "copy  &IN=bhadd &OUT=compALL1\n";

class DomainSelectionDemo : public ::testing::Test {
 protected:
  DomainSelectionDemo() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("dmcmd-domains-" + std::to_string(rd()));
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(fs::path(OXV_SOURCE_DIR) / "data" / "demo"))
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
  }
  ~DomainSelectionDemo() override { fs::remove_all(dir_); }

  int dmcmd(const std::string& commands) {
    return testing_support::run_dmcmd({dir_.string(), "", commands, testing_support::DmcmdKeeps::Nothing, ""})
        .code;
  }
  Table table(const std::string& name) const { return platform::dm::read_table_file(dir_ / (name + ".dm")); }

  // The samples of reef A1 in the east half, counted straight from the samples: the test's own
  // rectangle, not the command's polygon test.
  std::size_t east_a1_samples(const Table& samples, double z_low, double z_high) const {
    const auto x = static_cast<std::size_t>(samples.find("X")),
               y = static_cast<std::size_t>(samples.find("Y"));
    const auto z = static_cast<std::size_t>(samples.find("Z")),
               reef = static_cast<std::size_t>(samples.find("REEF"));
    std::size_t n = 0;
    for (std::size_t r = 0; r < samples.rows(); ++r)
      n += samples.text(reef, r) == "A1" && samples.number(x, r) >= 1260 && samples.number(x, r) <= 1560 &&
           samples.number(y, r) >= 1960 && samples.number(y, r) <= 2500 && samples.number(z, r) >= z_low &&
           samples.number(z, r) <= z_high;
    return n;
  }

  fs::path dir_;
};

TEST_F(DomainSelectionDemo, DomainPerimetersAndStackedPerimetersSelectTheEastSamplesOfTheReef) {
  ASSERT_EQ(dmcmd(kImport), 0);
  const auto samples = table("compALL1");
  ASSERT_GT(samples.rows(), 1000u);
  // The stacked perimeters lie 5 m below the first A1 sample, so at least that one is in their band.
  const auto reef = static_cast<std::size_t>(samples.find("REEF"));
  double level = 0;
  for (std::size_t r = 0; r < samples.rows() && level == 0; ++r)
    if (samples.text(reef, r) == "A1" &&
        samples.number(static_cast<std::size_t>(samples.find("X")), r) >= 1260)
      level = samples.number(static_cast<std::size_t>(samples.find("Z")), r) - 5;
  ASSERT_NE(level, 0) << "no A1 sample in the east half";
  std::ofstream(dir_ / "a1dom.asc") << domain_perimeters(level);

  ASSERT_EQ(dmcmd("inpddf  &OUT=A1dom_per @PRINT=0 'a1dom.asc'\n"
                  "selexy  &IN=compALL1 &PERIM=A1dom_per &OUT=_tmpdec *X=X *Y=Y @OUTSIDE=0 @PRINT=0 "
                  "{DOM=2,REEF='A1'}\n"),
            0);
  const auto by_domain = table("_tmpdec");
  EXPECT_EQ(by_domain.rows(), east_a1_samples(samples, -1e29, 1e29));
  EXPECT_GT(by_domain.rows(), 0u);
  EXPECT_EQ(by_domain.fields(), samples.fields());

  ASSERT_EQ(dmcmd("selper  &IN=compALL1 &PERIMIN=A1dom_per &OUT=_tmpdec *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 "
                  "@DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='A1',COLOUR=2}\n"),
            0);
  const auto stacked = table("_tmpdec");
  EXPECT_EQ(stacked.rows(), east_a1_samples(samples, level, level + 10));
  EXPECT_GT(stacked.rows(), 0u);
  const auto dom = static_cast<std::size_t>(stacked.find("DOM"));
  for (std::size_t r = 0; r < stacked.rows(); ++r) EXPECT_EQ(stacked.number(dom, r), 2);
}

}  // namespace
