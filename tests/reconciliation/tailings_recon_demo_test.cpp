// The tailings reconciliation on the demo project, carried out by the Datamine stand-in from the
// demo's tailings surveys, perimeters, model and recon_tailings_def.txt to trecon_tail.xlsx in the
// project (read back by openpyxl), checked against figures worked by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "blockmodels/frm_prop.h"
#include "platform/desktop.h"
#include "recon_demo_files.h"
#include "reconciliation/frm_recon_tail.h"
#include "reconciliation/m_recon_tailings_p088.h"
#include "shared/shared_state.h"
#include "workbook_reader.h"

namespace {

const char* kWorkbook = "C:\\proj\\trecon_tail.xlsx";

class TailingsReconDemo : public recon_testing::ReconDemoProject {
 protected:
  void SetUp() override {
    ReconDemoProject::SetUp();
    std::filesystem::create_directories(base::resolve("C:\\Program Files\\OXV"));
    std::filesystem::copy_file(std::string(OXV_INSTALL_DATA) + "/recon_tail.xlsx",
                               base::resolve("C:\\Program Files\\OXV\\recon_tail.xlsx"));
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    // The demo's tailings files, loaded as the demo installation loads them.
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name :
         {"tprev_pt", "tprev_tr", "tcur_pt", "tcur_tr", "tbase_pt", "tbase_tr", "tfoot", "tmper", "tailmod"})
      dm->ParseCommand(std::string("inpddf  &OUT=") + name + " @PRINT=0 '" + name + ".asc'");
    // The origins form's start prototype: X 1000, Y 2000, Z 90, 20 x 20 x 10 cells of 5 x 5 x 2 m,
    // so the tailings cells are 1 x 1 x 20 m over 100 x 100 m (and 10 x 10 x 20 m for the base).
    const char* prototype[] = {"1000", "2000", "90", "5", "5", "2", "20", "20", "10"};
    auto& prop = forms::instance<FRM_PROP>();
    for (int k = 1; k <= 9; ++k) prop.Text1[k].set_text(prototype[k - 1]);
    auto& form = forms::instance<frm_recon_tail>();
    form.show();  // reads recon_tailings_def.txt
    form.Text2.set_text("3");
    form.Text20.set_text("9500");
  }
  void TearDown() override {
    desktop::set_document_opener(nullptr);
    ReconDemoProject::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(TailingsReconDemo, SurveysAndModelToTheWorkbook) {
  EXPECT_EQ(forms::instance<frm_recon_tail>().Text7.text(), "tailmod");
  m_recon_tailings_p088();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(opened, (std::vector<std::string>{kWorkbook}));

  // Between the surveys (104 before, 100 now) inside the footprint X 1000-1050, Y 2000-2100:
  // 50 x 100 columns of 1 x 1 x 4 m = 20,000 m3, all below the previous survey and above the base
  // (95): mined 20,000 m3, nothing moved above the previous survey, nothing below the base. In the
  // mined perimeter (X 1000-1025): 25 x 100 x 4 = 10,000 m3.
  // The model in the mined volume of the perimeter: 10,000 m3 x 1.42 = 14,200 t; AU 2 over
  // X 1000-1010 (1,000 columns, 5,680 t) and 4 over X 1010-1025 (1,500 columns, 8,520 t):
  // (5,680 x 2 + 8,520 x 4) / 14,200 = 3.2; U .1. AU over the 2,500 pieces: mean 3.2, population
  // variance (1,000 x 1.44 + 1,500 x .64) / 2,500 = .96, standard deviation .9798 (to .98).
  const auto book = recon_testing::read_workbook(kWorkbook, "");
  recon_testing::expect_cells(book, {{"recon!D4", "tailmod"},
                                     {"recon!D8", "9500"},
                                     {"recon!D10", "20000"},
                                     {"recon!D12", "0"},
                                     {"recon!D16", "0"},
                                     {"recon!D14", "20000"},
                                     {"recon!D18", "10000"},
                                     {"recon!D13", "0"},
                                     {"recon!D17", "0"},
                                     {"recon!D21", "10000"},
                                     {"recon!D28", "1.42"},
                                     {"recon!G26", "3.2"},
                                     {"recon!E26", "2"},
                                     {"recon!F26", "4"},
                                     {"recon!H26", "0.98"},
                                     {"recon!G27", "0.1"},
                                     {"recon!E27", "0.1"},
                                     {"recon!F27", "0.1"},
                                     {"recon!H27", "0"}});
  // The tonnes are the sum of 2,500 pieces of 4 m3 x 1.42 = 5.68 t each, as the package adds them.
  for (const char* cell : {"recon!D26", "recon!D27"})
    EXPECT_NEAR(std::stod(book.at(cell)), 14200, 1e-6) << cell;
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\log_recon_tail.txt"),
            (std::vector<std::string>{"Reconciliation for  3 ", std::string(100, '_')}));
}

}  // namespace
