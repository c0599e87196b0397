// The Krig Model table in each of its modes, carried out by the Datamine stand-in on a model of three
// cells and a start model of their reef: each mode's figures against the same cells worked by hand.
#include <gtest/gtest.h>

#include <array>

#include "base/text_rules.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/engine.h"
#include "reporting/frm_blk_est.h"
#include "reporting/m_cal_res_aublk.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "support/form_driver.h"
#include "support/numeric_table.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

// The geological prototype sprogeo: 3 x 1 x 1 cells of 10 x 10 x 2 m from the origin. The kriged model
// krig_t holds one cell each, without SG (the table's default SG 2 weighs them), its reef at the cell's
// bottom:
//   A  X 0-10,  PROPG .5,  AU 1: reef Z 0-1
//   B  X 10-20, PROPG 1,   AU 3: reef Z 0-2
//   C  X 20-30, PROPG .25, AU 2: reef Z 0-.5
// The start model stm_t holds the reef alone, one record over each cell: 10 x 10 x 1, 10 x 10 x 2 and
// 10 x 10 x .5 m. The perimeter res_per runs round X 0-20 (A and B inside, C outside).
class KrigModelTableModes : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\cur_cutoff.txt", " 1 \r\n2\r\n");
    const auto run = platform::dm::run_standin_command;
    run("protom  &OUT=sprogeo @ROTMOD=0 'N' 'Y' '0' '0' '0' '10' '10' '2' '3' '1' '1'");
    testing_support::write_numeric_table("cells", {"XC", "YC", "ZC", "PROPG", "AU"},
                                         {{5, 5, 1, .5, 1}, {15, 5, 1, 1, 3}, {25, 5, 1, .25, 2}});
    run("ijkgen  &PROTO=sprogeo &IN=cells &OUT=krig_t *X=XC *Y=YC *Z=ZC @PSMODEL=1");
    testing_support::write_numeric_table(
        "reef", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"},
        {{5, 5, .5, 10, 10, 1}, {15, 5, 1, 10, 10, 2}, {25, 5, .25, 10, 10, .5}});
    run("ijkgen  &PROTO=sprogeo &IN=reef &OUT=stm_t *X=XC *Y=YC *Z=ZC @PSMODEL=1");
    testing_support::write_numeric_table(
        "res_per", {"PVALUE", "PTN", "XP", "YP", "ZP"},
        {{1, 1, -1, -1, 0}, {1, 2, 20, -1, 0}, {1, 3, 20, 11, 0}, {1, 4, -1, 11, 0}});
  }

  // Runs the table in one mode and answers the rows of its block: cut-off, tonnage, AU.
  std::vector<std::array<double, 3>> table(bool start_model, bool inside) {
    drives.write("C:\\proj\\res_log.csv", "");
    auto& options = forms::instance<frm_blk_est>();
    options.Text1.set_text("2");
    options.Text2.set_text("AU");
    options.Option1.set_value(!start_model);
    options.Option2.set_value(start_model);
    options.Check1.set_value(inside ? forms::vbChecked : forms::vbUnchecked);
    forms::instance<frm_zbl_data>().List1.clear();
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\krig_t.dm");
    forms::instance<frm_sel_var>().List2.clear();
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.answer_open_file("C:\\proj\\res_per.dm");
    if (start_model) driver.answer_open_file("C:\\proj\\stm_t.dm");
    driver.expect_message("Complete");
    m_cal_res_aublk();
    EXPECT_TRUE(log->entries().empty()) << log->entries().front().description;
    std::vector<std::array<double, 3>> rows;
    for (const std::string& line : testing_support::file_lines(drives, "C:\\proj\\res_log.csv")) {
      const auto items = base::read_items(line);
      if (items.size() == 8 && base::trim(items[1]) == "krig_t")
        rows.push_back(
            {base::numeric_prefix(items[5]), base::numeric_prefix(items[6]), base::numeric_prefix(items[7])});
    }
    return rows;
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

// Each mode counts a cell's reef once. Inside the perimeter, cells A and B:
//   by the model's cells: A 10 x 10 x 2 = 200 m3 x PROPG .5 = 100 m3, B 200 m3 x 1 = 200 m3;
//   by the start model's reef in them: A's record 10 x 10 x 1 = 100 m3, B's 10 x 10 x 2 = 200 m3 (the
//   records are reef: weighed by PROPG again A would count 50 m3, 500 t in all).
//   Either way 100 x 2 = 200 t at AU 1 and 200 x 2 = 400 t at AU 3: above 0 600 t at (200 + 1200) / 600 =
//   2.3333333; above 2 B alone, 400 t at 3.
// Outside, cell C: 200 m3 x .25 = 50 m3, or its start record 10 x 10 x .5 = 50 m3: 100 t at AU 2 above 0
// and above 2 (the start record weighed by PROPG again would be 25 t).
TEST_F(KrigModelTableModes, EveryModeCountsACellsReefOnce) {
  struct Case {
    const char* mode;
    bool start_model, inside;
    std::vector<std::array<double, 3>> rows;
  };
  const std::vector<std::array<double, 3>> inside{{0, 600, 1400.0 / 600}, {2, 400, 3}};
  const std::vector<std::array<double, 3>> outside{{0, 100, 2}, {2, 100, 2}};
  const Case cases[] = {
      {"project perimeter, inside", false, true, inside},
      {"project perimeter, outside", false, false, outside},
      {"within wireframe (start model), inside", true, true, inside},
      {"within wireframe (start model), outside", true, false, outside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto rows = table(c.start_model, c.inside);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(rows[k][i], c.rows[k][i], 1e-9) << "row " << k << " item " << i;
  }
}

}  // namespace
