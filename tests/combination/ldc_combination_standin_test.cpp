// The LDC model combination (operation code 71) carried out by the Datamine stand-in: two domains'
// LDC block files of reef A1 placed on the grade prototype, merged and added into the geological
// model, the classes rescaled to the geological proportion, with the figures of log_gg_LDC.txt worked
// out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "combination/ldc_model_combination.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

void write_text(const std::string& name, const std::string& content) {
  std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
}

// Two 20 x 20 x 2 m cells along X (centres X 10 and 30), one per domain, on one prototype for grade
// and geology.
class LdcCombinationInThePackage : public helpers_testing::HelpersTest {
 protected:
  LdcCombinationInThePackage() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
    host->running = true;
    g_time_delay = 1;
    g_site_profile = 3;
    g_domain_type = 1;
    g_op_code = 71;
    write_text("OXV.mdb", "");
    write_text("reef_4.txt", "A1\r\nB\r\n");
    write_text("cur_cutoff.txt", "6\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n");
    project.write_table(
        "A1dom_per", {"PVALUE", "XP", "YP", "DOM"},
        {{"1", "0", "0", "1"}, {"1", "20", "20", "1"}, {"2", "20", "0", "2"}, {"2", "40", "20", "2"}});
    for (const char* prototype : {"sprogr", "sprogeo"})
      project.run("protom  &OUT=" + std::string(prototype) +
                  " @ROTMOD=0 'N' 'N' '0' '0' '0' '20' '20' '2' '2' '1' '1'");
    // The geological model: PROPG .8 and .5.
    project.write_table("_cells", {"XC", "YC", "ZC", "PROPG"},
                        {{"10", "10", "1", ".8"}, {"30", "10", "1", ".5"}});
    project.run("ijkgen  &PROTO=sprogeo &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=A1_pgeom *KEY1=IJK");
    // The LDC blocks: domain 1 PROPGR .6 in three classes (.3, .2, .1), domain 2 PROPGR .4 in class 1.
    Lines fields{"XC", "YC", "ZC", "PROPGR", "AU"};
    for (int k = 1; k <= 7; ++k) {
      fields.push_back("TP" + std::to_string(k));
      fields.push_back("GP" + std::to_string(k));
    }
    project.write_table("ldc_A1_d1", fields,
                        {{"10", "10", "1", ".6", "1.667", ".3", "1", ".2", "2", ".1", "3", "0", "0", "0", "0",
                          "0", "0", "0", "0"}});
    project.write_table("ldc_A1_d2", fields,
                        {{"30", "10", "1", ".4", ".5", ".4", ".5", "0", "0", "0", "0", "0", "0", "0", "0",
                          "0", "0", "0", "0"}});
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });  // "rr", Ruvessa Ridge
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);            // A1
  }
  ~LdcCombinationInThePackage() override { base::reset_clock(); }

  std::vector<double> numbers(const std::string& field) const {
    std::vector<double> values;
    for (const auto& text : project.column("rr_A1mod_ALL1", field)) values.push_back(std::stod(text));
    return values;
  }
  bool logged(const std::string& line) const {
    return project.read_text("log_gg_LDC.txt").find("\r\n" + line + "\r\n") != std::string::npos;
  }
};

TEST_F(LdcCombinationInThePackage, TwoDomainsOfReefA1) {
  driver.expect_message("Complete");
  m_op7_ldc_p083();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // Each class rescaled from the grade to the geological proportion, TPk / PROPGR x PROPG:
  //   cell 1 (PROPGR .6, PROPG .8): .3 / .6 x .8 = .4, .2 / .6 x .8 = .266667, .1 / .6 x .8 = .133333
  //   cell 2 (PROPGR .4, PROPG .5): .4 / .4 x .5 = .5
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "XC"), (Lines{"10", "30"}));
  const struct {
    const char* field;
    double cell1, cell2;
  } expected[] = {{"PROPG", .8, .5},        {"PROPGR", .6, .4}, {"TP1", .4, .5}, {"TP2", .2 / .6 * .8, 0},
                  {"TP3", .1 / .6 * .8, 0}, {"GP1", 1, .5},     {"GP3", 3, 0}};
  for (const auto& e : expected) {
    const auto values = numbers(e.field);
    ASSERT_EQ(values.size(), 2u) << e.field;
    EXPECT_NEAR(values[0], e.cell1, 1e-6) << e.field;
    EXPECT_NEAR(values[1], e.cell2, 1e-6) << e.field;
  }
  // log_gg_LDC.txt: the grade model before the merge, PROPGR over its 2 records .4 to .6, mean .5;
  // the combined model's PROPG .5 to .8, mean .65, and its volume 800 x .8 + 800 x .5 = 1040.
  for (const std::string line :
       {"Combined      | 2            | .4           | .6           | .5 ",
        "Combined      | 2            | .5           | .8           | .65 ", "Combined model      : 1040 "})
    EXPECT_TRUE(logged(line)) << line << "\n" << project.read_text("log_gg_LDC.txt");
  EXPECT_EQ(g_current_reef, "A1");
}

// The combined model its owner made read-only is kept: the run's delete of it before writing it is
// refused with the reason, which the run's failure names instead of "Complete", and the file keeps
// its bytes.
TEST_F(LdcCombinationInThePackage, AReadOnlyCombinedModelIsKeptAndTheRunSaysWhy) {
  namespace fs = std::filesystem;
  project.run("copy  &IN=A1_pgeom &OUT=rr_A1mod_ALL1");
  const fs::path model = base::resolve("C:\\proj\\rr_A1mod_ALL1.dm");
  fs::permissions(model, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = project.read_text("rr_A1mod_ALL1.dm");
  for (int k = 0; k < 4; ++k) driver.answer(dialogs::vbOK);
  m_op7_ldc_p083();
  (void)driver.take_unused_answers();
  EXPECT_EQ(project.read_text("rr_A1mod_ALL1.dm"), before);
  std::string told;
  for (const auto& shown : driver.shown()) told += shown.text + "\n";
  for (const auto& entry : log->entries()) told += entry.description + "\n";
  EXPECT_EQ(told.find("Complete"), std::string::npos) << told;
  EXPECT_NE(told.find("file rr_A1mod_ALL1 cannot be deleted: it is read-only"), std::string::npos) << told;
}

}  // namespace
