// The Combine form's run carried out by the Datamine stand-in: two reef models on one prototype are
// folded into one, and the class proportions, grades, LDC grade and flags of the output are checked
// against figures worked out by hand, so that the expression texts are checked by what they compute.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "blockmodels/frm_prop.h"
#include "combination/frm_combine.h"
#include "combination/model_figures.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using combination_testing::expect_figures;
using combination_testing::field_value;
using combination_testing::FieldFigures;
using platform::dm::Table;

void write_text(const std::string& windows_path, const std::string& content) {
  std::ofstream(base::resolve(windows_path), std::ios::binary) << content;
}

// A reef model cell: its centre X (the cells are 10 m cubes in a row along X from 0) and its fields.
struct Cell {
  double x;
  std::vector<double> tp;  // TP1, TP2 (TP3..TP7 are 0)
  std::vector<double> gp;  // GP1, GP2 (GP3..GP7 are 0)
  double propg;
  double au_ldc;
};

class CombiningInThePackage : public helpers_testing::HelpersTest {
 protected:
  CombiningInThePackage() {
    testing_support::register_shell_windows();
    g_time_delay = 10;
    write_text("C:\\proj\\OXV.mdb", "");
    // Six cut-offs: classes 1 to 7.
    write_text("C:\\proj\\cur_cutoff.txt", " 6 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n");
    project.run("protom  &OUT=proto @ROTMOD=0 'N' 'N' '0' '0' '0' '10' '10' '10' '3' '1' '1'");
  }

  // A model on the prototype with the fields TP1..TP7, GP1..GP7, PROPG and AU_LDC.
  void write_model(const std::string& name, const std::vector<Cell>& cells) {
    std::vector<std::string> fields{"XC", "YC", "ZC"};
    for (const char* prefix : {"TP", "GP"})
      for (int j = 1; j <= 7; ++j) fields.push_back(prefix + std::to_string(j));
    fields.insert(fields.end(), {"PROPG", "AU_LDC"});
    std::vector<std::vector<std::string>> rows;
    for (const Cell& c : cells) {
      std::vector<std::string> row{std::to_string(c.x), "5", "5"};
      for (const auto* classes : {&c.tp, &c.gp})
        for (std::size_t j = 0; j < 7; ++j)
          row.push_back(j < classes->size() ? std::to_string((*classes)[j]) : "0");
      row.push_back(std::to_string(c.propg));
      row.push_back(std::to_string(c.au_ldc));
      rows.push_back(row);
    }
    project.write_table("_cells", fields, rows);
    project.run("ijkgen  &PROTO=proto &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  }
};

TEST_F(CombiningInThePackage, TwoReefModelsFoldIntoWeightedGradesAndScaledProportions) {
  // Cell 1 (X 5) in both models, proportions summing above 1; cell 2 (X 15) in both, summing to
  // exactly 1; cell 3 (X 25) in A only.
  write_model("reefA", {{5, {.6}, {1}, .6, 2}, {15, {.6}, {1}, .6, 2}, {25, {.3, .2}, {1.5, 3}, .5, 2}});
  write_model("reefB", {{5, {.5}, {2}, .5, 4}, {15, {.4}, {2}, .4, 4}});
  g_op_code = 1;
  auto& form = forms::instance<frm_combine>();
  form.Text1.set_text("reefs_ab");
  form.List1.add_item("C:\\proj\\reefA.dm");
  form.List1.add_item("C:\\proj\\reefB.dm");
  form.show();
  driver.expect_message("Complete: reefs_ab written, combining reefA and reefB.");
  driver.click(form.Command2);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  const Table out = project.read_table("reefs_ab");
  ASSERT_EQ(out.rows(), 3u);
  // Worked by hand. Grades weighted by the proportions of the two models, proportions summed, the sum
  // scaled back to 1 where it is above 1:
  //   cell 1: GP1 = (2 x .5 + 1 x .6) / (.5 + .6) = 1.6 / 1.1 = 1.4545455;
  //           AU_LDC = (4 x .5 + 2 x .6) / (.5 + .6) = 3.2 / 1.1 = 2.9090909 (B's own LDC grade 4:
  //           1.2 / 1.1 = 1.0909091 if B's were taken as 0);
  //           PROPG = .5 + .6 = 1.1; TOTTP = TP1 = 1.1 > 1: FLAG 1, TFAC = 1 / 1.1 = .9090909,
  //           TP1 = 1.1 x .9090909 = 1.
  //   cell 2: GP1 = (2 x .4 + 1 x .6) / 1 = 1.4; AU_LDC = (4 x .4 + 2 x .6) / 1 = 2.8;
  //           PROPG = 1; TOTTP = .4 + .6 = 1, not above 1: FLAG 0, TP1 stays 1.
  //   cell 3: B holds nothing there (its fields taken as 0): GP1 = (0 + 1.5 x .3) / .3 = 1.5,
  //           GP2 = (0 + 3 x .2) / .2 = 3, AU_LDC = (0 + 2 x .5) / .5 = 2, PROPG .5, TP1 .3,
  //           TP2 .2, TOTTP .5, FLAG 0: the cell as A has it.
  const FieldFigures<3> expected[] = {
      {"GP1", {1.6 / 1.1, 1.4, 1.5}},  {"TP1", {1, 1, .3}}, {"TP2", {0, 0, .2}},
      {"TOTTP", {1.1, 1, .5}},         {"FLAG", {1, 0, 0}}, {"PROPG", {1.1, 1, .5}},
      {"AU_LDC", {3.2 / 1.1, 2.8, 2}},
  };
  expect_figures(out, expected);
  EXPECT_NEAR(field_value(out, "TFAC", 0), 1 / 1.1, 1e-6);
  EXPECT_NEAR(field_value(out, "GP2", 2), 3, 1e-6);  // class 2 is held in cell 3 only
  // The folded models' own copies of the fields are gone.
  for (const char* field : {"T1", "G1", "PROPG1", "AU_LDC1"}) EXPECT_LT(out.find(field), 0) << field;
}

// "Add Models with Different Block Sizes": a resource model of 20 x 20 x 5 m cells and a grade-control
// model of 10 x 10 x 5 m cells on the 10 m prototype of the block-model origins form; the grade-control
// cells inside the polygon replace the resource grade there.
TEST_F(CombiningInThePackage, AGradeControlModelInsideItsPolygonReplacesTheResourceGrade) {
  auto place = [this](const std::string& name, const std::string& proto,
                      const std::vector<std::vector<std::string>>& cells) {
    project.write_table("_cells", {"XC", "YC", "ZC", "AU"}, cells);
    project.run("ijkgen  &PROTO=" + proto + " &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  };
  project.run("protom  &OUT=proto20 @ROTMOD=0 'N' 'N' '1000' '2000' '900' '20' '20' '5' '10' '10' '8'");
  project.run("protom  &OUT=proto10 @ROTMOD=0 'N' 'N' '1000' '2000' '900' '10' '10' '5' '20' '20' '8'");
  place("resource", "proto20", {{"1010", "2010", "902.5", "1"}});
  // One grade-control cell inside the polygon (AU 3), one outside it (AU 5).
  place("gcmod", "proto10", {{"1005", "2005", "902.5", "3"}, {"1015", "2015", "902.5", "5"}});
  project.write_table(
      "gc_per", {"PVALUE", "XP", "YP"},
      {{"1", "1001", "2001"}, {"1", "1009", "2001"}, {"1", "1009", "2009"}, {"1", "1001", "2009"}});
  g_op_code = 300;
  auto& origins = forms::instance<FRM_PROP>();
  const char* boxes[] = {"1000", "2000", "900", "10", "10", "5", "20", "20", "8"};
  for (int i = 1; i <= 9; ++i) origins.Text1[i].set_text(boxes[i - 1]);
  auto& form = forms::instance<frm_combine>();
  form.Text1.set_text("resgc");
  form.List1.add_item("C:\\proj\\resource.dm");
  form.List1.add_item("C:\\proj\\gcmod.dm");
  form.show();
  driver.answer_input("gc_per");
  driver.expect_message("complete");
  driver.click(form.Command2);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // The resource cell cut into the four 10 m cells of the prototype, in IJK order
  // (IJK = (I x 20 + J) x 8 + K: 0, 8, 160, 168); the one under the polygon takes the grade-control
  // grade 3, the others keep the resource's 1 (the grade-control cell outside the polygon is not
  // taken). The volume stays 20 x 20 x 5 = 4 x 10 x 10 x 5.
  using Lines = std::vector<std::string>;
  EXPECT_EQ(project.column("resgc", "XC"), (Lines{"1005", "1005", "1015", "1015"}));
  EXPECT_EQ(project.column("resgc", "YC"), (Lines{"2005", "2015", "2005", "2015"}));
  EXPECT_EQ(project.column("resgc", "XINC"), (Lines{"10", "10", "10", "10"}));
  EXPECT_EQ(project.column("resgc", "AU"), (Lines{"3", "1", "1", "1"}));
}

}  // namespace
