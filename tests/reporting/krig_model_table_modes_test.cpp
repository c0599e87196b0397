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

  // Runs the table in one mode and answers the rows of its block: cut-off, tonnage, AU. The table of
  // `model` cut by `stm` ends with `told`.
  std::vector<std::array<double, 3>> table(bool start_model, bool inside, const std::string& model = "krig_t",
                                           const std::string& stm = "stm_t",
                                           const std::string& told = "Complete") {
    drives.write("C:\\proj\\res_log.csv", "");
    auto& options = forms::instance<frm_blk_est>();
    options.Text1.set_text("2");
    options.Text2.set_text("AU");
    options.Option1.set_value(!start_model);
    options.Option2.set_value(start_model);
    options.Check1.set_value(inside ? forms::vbChecked : forms::vbUnchecked);
    forms::instance<frm_zbl_data>().List1.clear();
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\" + model + ".dm");
    forms::instance<frm_sel_var>().List2.clear();
    forms::instance<frm_sel_var>().List2.add_item("AU");
    driver.answer_open_file("C:\\proj\\res_per.dm");
    if (start_model) driver.answer_open_file("C:\\proj\\" + stm + ".dm");
    driver.expect_message(told);
    m_cal_res_aublk();
    EXPECT_TRUE(log->entries().empty()) << log->entries().front().description;
    std::vector<std::array<double, 3>> rows;
    for (const std::string& line : testing_support::file_lines(drives, "C:\\proj\\res_log.csv")) {
      const auto items = base::read_items(line);
      if (items.size() == 8 && base::trim(items[1]) == model)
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

// A model whose own fields share the start-model chain's marks is tabled all the same: a combined model
// (Combined Proportional Model) carries FLAG1 to FLAG3, 0 in every cell, and in the merge the model's
// fields overwrite those of the start model's cells, so FLAG1 = 1 of the start model would be lost and
// no cell kept. comb_t is krig_t with FLAG1 = FLAG2 = FLAG3 = 0: its cells, and so its table, are
// krig_t's, worked in EveryModeCountsACellsReefOnce (inside A and B: 100 m3 and 200 m3 at SG 2, 200 t
// at AU 1 and 400 t at AU 3, 600 t at 1400 / 600 above 0, B's 400 t at 3 above 2; outside C: 50 m3, 100 t
// at AU 2). A start model carrying FLAG2 = 1, the model's mark, marks none of its cells as the model's.
TEST_F(KrigModelTableModes, AModelCarryingTheMarksFieldsIsTabledByTheStartModel) {
  const auto run = platform::dm::run_standin_command;
  run("extra  &IN=krig_t &OUT=comb_t @ECHO=0 'FLAG1=0' 'FLAG2=0' 'FLAG3=0' '' 'GO'");
  run("extra  &IN=stm_t &OUT=stm_f @ECHO=0 'FLAG2=1' '' 'GO'");
  // b_t holds cell B alone, stm_a cell A's reef alone, with FLAG2 = 1: both lie inside the perimeter,
  // and no cell of b_t lies in a cell of stm_a.
  run("copy  &IN=krig_t &OUT=b_t {XC>10,XC<20}");
  run("extra  &IN=stm_t &OUT=_stm_a @ECHO=0 'FLAG2=1' '' 'GO'");
  run("copy  &IN=_stm_a &OUT=stm_a {XC<10}");
  const std::vector<std::array<double, 3>> inside{{0, 600, 1400.0 / 600}, {2, 400, 3}};
  const std::vector<std::array<double, 3>> outside{{0, 100, 2}, {2, 100, 2}};
  struct Case {
    const char* title;
    const char *model, *stm;
    bool inside;
    std::vector<std::array<double, 3>> rows;
  };
  const Case cases[] = {
      {"combined model, inside", "comb_t", "stm_t", true, inside},
      {"combined model, outside", "comb_t", "stm_t", false, outside},
      {"start model carrying the model's mark", "krig_t", "stm_f", true, inside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const auto rows = table(true, c.inside, c.model, c.stm);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(rows[k][i], c.rows[k][i], 1e-9) << "row " << k << " item " << i;
  }
  // With stm_a the model's mark carried by the start model would keep cell A's reef, which b_t does not
  // hold, as b_t's (200 t without a grade); no cell of b_t lies in stm_a's cells, though the perimeter holds
  // both. The words name the start model, not the perimeter alone.
  EXPECT_TRUE(
      table(true, true, "b_t", "stm_a",
            "The resource table did not finish:\nno cell of b_t with tonnage lies in the cells of the "
            "start model stm_a inside the perimeter res_per: its table would be all 0")
          .empty());
}

// A start model with no cell inside the perimeter leaves every model's table all 0: that is said of the
// start model once, and nothing is tabled. stm_c holds cell C's reef alone, which lies east of res_per.
TEST_F(KrigModelTableModes, AStartModelOutsideThePerimeterIsNamed) {
  const auto run = platform::dm::run_standin_command;
  run("copy  &IN=stm_t &OUT=stm_c {XC>20}");
  EXPECT_TRUE(
      table(true, true, "krig_t", "stm_c",
            "The resource table did not finish:\nthe start model stm_c has no cell inside the perimeter "
            "res_per: no model can be tabled within it")
          .empty());
  // Outside the perimeter it holds C: 100 t at AU 2.
  const auto rows = table(true, false, "krig_t", "stm_c");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0][1], 100, 1e-9);
  EXPECT_NEAR(rows[0][2], 2, 1e-9);
}

}  // namespace
