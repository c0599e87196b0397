// The class sums of a block-model extract: tonnage by cut-off class and tonnage-weighted grades,
// worked out by hand from three cells.
#include "reporting/resource_classes.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace {

// Three cells (XINC x YINC x ZINC, PROPG, PROPGR, SG, AU, CU):
//   A 10 x 10 x 2 = 200 m3, PROPG .4 (PROPGR .7 not used) -> 80 m3, SG 2.5 -> 200 t, AU 1.0, CU 3
//   B 10 x 10 x 1 = 100 m3, PROPG 0, PROPGR 1 -> whole, SG 0 -> default SG, AU 2.0, CU 1
//   C  5 x  5 x 2 =  50 m3, PROPG 0, PROPGR .5 -> 25 m3, SG 3 -> 75 t, AU .3, CU 5
const char* kCells =
    "XINC,YINC,ZINC,PROPG,PROPGR,SG,AU,CU\r\n"
    "10,10,2,0.4,0.7,2.5,1.0,3\r\n"
    "10,10,1,0,1,0,2.0,1\r\n"
    "5,5,2,0,0.5,3,0.3,5\r\n";
// The same cells without an SG field: every cell takes the default SG.
const char* kCellsWithoutSg =
    "XINC,YINC,ZINC,PROPG,PROPGR,AU,CU\r\n"
    "10,10,2,0.4,0.7,1.0,3\r\n"
    "10,10,1,0,1,2.0,1\r\n"
    "5,5,2,0,0.5,0.3,5\r\n";

TEST(ResourceClasses, TonnagesAndGradesByCutoffClass) {
  struct Case {
    const char* title;
    const char* cells;
    std::string field;
    std::vector<std::string> variables;
    double default_sg;
    std::vector<double> tonnage;             // classes for cut-offs 0, .5, 2.0
    std::vector<std::vector<double>> grade;  // per class, per variable
  };
  const Case cases[] = {
      // B with SG 2.71: 100 x 2.71 = 271 t. Class 0: A + B + C = 200 + 271 + 75 = 546 t,
      //   AU metal 200 x 1 + 271 x 2 + 75 x .3 = 764.5, CU 600 + 271 + 375 = 1246.
      // Class .5: A + B = 471 t, AU 742, CU 871. Class 2.0: B alone (2.0 reaches 2.0), 271 t.
      {"PROPG before PROPGR, SG 0 takes the default, a value equal to a grade counts",
       kCells,
       "AU",
       {"AU", "CU"},
       2.71,
       {546, 471, 271},
       {{764.5 / 546, 1246.0 / 546}, {742.0 / 471, 871.0 / 471}, {2.0, 1.0}}},
      // A default SG of 0 (a box text that is no number) leaves B without tonnage:
      // class 0: 200 + 75 = 275 t, AU 222.5; class .5: A alone; class 2.0: nothing, grades 0.
      {"default SG 0", kCells, "AU", {"AU"}, 0, {275, 200, 0}, {{222.5 / 275}, {1.0}, {0.0}}},
      // Default SG 2 for all: A 80 x 2 = 160, B 200, C 25 x 2 = 50.
      {"no SG field",
       kCellsWithoutSg,
       "AU",
       {"CU"},
       2,
       {410, 360, 200},
       {{(480.0 + 200 + 250) / 410}, {680.0 / 360}, {1.0}}},
      {"no variables", kCells, "AU", {}, 2.71, {546, 471, 271}, {{}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::istringstream csv(c.cells);
    const ResourceClasses got = table_extract(csv, {c.field, c.variables, c.default_sg, {0, 0.5, 2.0}});
    ASSERT_EQ(got.tonnage.size(), 3u);
    ASSERT_EQ(got.grade.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(got.tonnage[k], c.tonnage[k], 1e-9) << "class " << k + 1;
      ASSERT_EQ(got.grade[k].size(), c.grade[k].size());
      for (std::size_t v = 0; v < c.grade[k].size(); ++v) {
        ASSERT_TRUE(got.grade[k][v]) << "class " << k + 1 << " variable " << v + 1;
        EXPECT_NEAR(*got.grade[k][v], c.grade[k][v], 1e-12) << "class " << k + 1 << " variable " << v + 1;
      }
    }
  }
}

// A field the table is asked to count by that the extract lacks refuses the table, naming the fields
// the extract holds: counted as 0 it would put every cell in class 1 (a cut-off field) or average 0 (a
// grade). The names compare with case: "au" is not AU.
TEST(ResourceClasses, AFieldTheExtractLacksRefusesTheTable) {
  struct Case {
    std::string field;
    std::vector<std::string> variables;
    std::string cause;
  };
  const std::string held =
      "it holds XINC, YINC, ZINC, PROPG, PROPGR, SG, AU, CU: its table would count nothing by it";
  const Case cases[] = {
      {"au", {"AU"}, "A1_mbmod does not hold the cut-off field au; " + held},
      {"AU", {"AG", "CU", "PB"}, "A1_mbmod does not hold the grade fields AG, PB; " + held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    std::istringstream csv(kCells);
    const ResourceQuery query{c.field, c.variables, 2.71, {0, 0.5}};
    const ResourceClasses got = table_extract(csv, query);
    EXPECT_TRUE(got.refused());
    EXPECT_DOUBLE_EQ(got.tonnage[0], 0);
    EXPECT_EQ(refused_fields_cause("A1_mbmod", query, got), c.cause);
  }
}

// The package's absent value (-1E+30) is never counted as a number. Six cells of 10 x 10 x 1 = 100 m3,
// SG 2 unless told, no default SG, cut-offs 0 and 3, graded by AU with AU and AG averaged:
//   1 PROPG .5          -> 100 m3 x .5 x 2 = 100 t at AU 2, AG 10
//   2 PROPG absent      -> no fill (the model holds no PROPGR): not counted (taken whole it was 200 t)
//   3 PROPG .5, AG absent -> 100 t at AU 4; left out of the AG mean, its tonnage counts
//   4 PROPG 0           -> no reef: 0 t (taken whole it was 200 t), and nothing lacking
//   5 AU absent         -> no cut-off grade: not counted
//   6 SG absent         -> no SG and no default: not counted
// Above 0: cells 1 and 3, 200 t; AU (100 x 2 + 100 x 4) / 200 = 3; AG 100 x 10 / 100 = 10 (cell 1 alone).
// Above 3: cell 3, 100 t at AU 4; no cell holds AG there: no figure of AG (it was pinned at 0, a grade
// nothing measured), and the note names the class.
TEST(ResourceClasses, AbsentValuesAreLeftOutAndTold) {
  std::istringstream csv(
      "XINC,YINC,ZINC,PROPG,SG,AU,AG\r\n"
      "10,10,1,.5,2,2,10\r\n"
      "10,10,1,-1E+30,2,3,20\r\n"
      "10,10,1,.5,2,4,-1E+30\r\n"
      "10,10,1,0,2,5,5\r\n"
      "10,10,1,.5,2,-1E+30,7\r\n"
      "10,10,1,.5,-1E+30,1,1\r\n");
  const ResourceClasses got = table_extract(csv, {"AU", {"AU", "AG"}, 0, {0, 3}});
  EXPECT_DOUBLE_EQ(got.tonnage[0], 200);
  EXPECT_DOUBLE_EQ(*got.grade[0][0], 3);
  EXPECT_DOUBLE_EQ(*got.grade[0][1], 10);
  EXPECT_DOUBLE_EQ(got.tonnage[1], 100);
  EXPECT_DOUBLE_EQ(*got.grade[1][0], 4);
  EXPECT_FALSE(got.grade[1][1]);
  const ResourceQuery query{"AU", {"AU", "AG"}, 0, {0, 3}};
  EXPECT_EQ(got.notes(query),
            "1 cell without PROPG is not counted; 1 cell without AU is not counted; 1 cell without SG is not "
            "counted; 1 cell without AG is left out of the mean of AG (its tonnage counts); no cell above "
            "cut-off 3 carries AG: its AG is left empty");
}

// An item that is no number (empty, "-") or that a short line lacks is absent, never 0, and a cell
// weighed at the default SG for want of its own is told. Cells of 10 x 10 x 1 = 100 m3, PROPG .5 (50 m3),
// default SG 2.5, cut-offs 0 and 3, graded by AU with AU and AG averaged:
//   1 SG 2, AU 2, AG 10     -> 50 x 2 = 100 t at AU 2, AG 10
//   2 SG "-", AU 4, AG ""   -> the default SG: 50 x 2.5 = 125 t at AU 4; no AG: left out of its mean
//   3 SG "", AU 5, AG "-"   -> 125 t at AU 5; no AG
//   4 the line ends after SG -> no AU: not counted (read as 0 it was 100 t in class 1 at AU 0)
// Above 0: 100 + 125 + 125 = 350 t; AU (200 + 500 + 625) / 350 = 1325 / 350; AG 1000 / 100 = 10. (Read as
// 0, AG would have been 1000 / 350 and AU 1325 / 450.)
// Above 3: cells 2 and 3, 250 t, AU (500 + 625) / 250 = 4.5; no cell carries AG: no figure of it.
TEST(ResourceClasses, ItemsThatAreNoNumberAreAbsent) {
  std::istringstream csv(
      "XINC,YINC,ZINC,PROPG,SG,AU,AG\r\n"
      "10,10,1,.5,2,2,10\r\n"
      "10,10,1,.5,-,4,\r\n"
      "10,10,1,.5,,5,-\r\n"
      "10,10,1,.5,2\r\n");
  const ResourceQuery query{"AU", {"AU", "AG"}, 2.5, {0, 3}};
  const ResourceClasses got = table_extract(csv, query);
  EXPECT_DOUBLE_EQ(got.tonnage[0], 350);
  EXPECT_DOUBLE_EQ(*got.grade[0][0], 1325.0 / 350);
  EXPECT_DOUBLE_EQ(*got.grade[0][1], 10);
  EXPECT_DOUBLE_EQ(got.tonnage[1], 250);
  EXPECT_DOUBLE_EQ(*got.grade[1][0], 4.5);
  EXPECT_FALSE(got.grade[1][1]);
  EXPECT_EQ(
      got.notes(query),
      "1 cell without AU is not counted; 2 cells without AG are left out of the mean of AG (their tonnage "
      "counts); 2 cells without SG are weighed at the default SG 2.5; no cell above cut-off 3 carries AG: "
      "its AG is left empty");
}

TEST(ResourceClasses, EachCellReadAfresh) {
  // The second cell is a short line: its missing SG and AU are absent, not the first cell's 3 and 4 (nor
  // 0, as they were read before: that counted it 1 x 1 x 1 x default 1 = 1 t at AU 0, 4 t at AU 12 / 4 = 3
  // above 0). Without AU it has no cut-off grade and is not counted: cell 1 alone, 1 x 1 x 1 x 3 = 3 t at
  // AU 4, above 0 and above 1.
  std::istringstream csv("XINC,YINC,ZINC,SG,AU\r\n1,1,1,3,4\r\n1,1,1\r\n\r\n");
  const ResourceClasses got = table_extract(csv, {"AU", {"AU"}, 1, {0, 1}});
  EXPECT_DOUBLE_EQ(got.tonnage[0], 3);
  EXPECT_DOUBLE_EQ(*got.grade[0][0], 4);
  EXPECT_DOUBLE_EQ(got.tonnage[1], 3);
  EXPECT_EQ(got.absent.text(), "1 cell without AU is not counted");
}

// A model whose whole cell is known (10 x 10 x 2 m = 200 m3), every cell at SG 2, cut-offs 0 and 2. A
// cell's fill is read from the model's records (IJK, XINC, YINC, ZINC), which may be more than the
// extract (the records a perimeter kept) holds.
TEST(ResourceClasses, CellsCutToTheirReefAndPartsThatFillTheirCell) {
  struct Case {
    const char* title;
    std::vector<std::array<double, 4>> model;
    const char* cells;
    double tonnage[2], metal[2];  // above 0, above 2
    std::size_t unknown;
  };
  const Case cases[] = {
      // A whole cell counts its volume times its proportion, a cell cut to its reef (the final model
      // "_s", ZINC = 2 x PROPG) its own volume:
      //   whole 10 x 10 x 2 = 200 m3 x PROPG .5 = 100 m3 x 2 = 200 t at AU 1
      //   cut   10 x 10 x 1 = 100 m3 (PROPG .5 already in it)  = 200 t at AU 3
      //   cut   10 x 10 x .5 = 50 m3 (PROPG .25)               = 100 t at AU 2
      // Taken whole, each cut cell would count its proportion twice: 100 and 25 t, 325 t in all.
      {"cut to its reef",
       {},
       "XINC,YINC,ZINC,PROPG,SG,AU\r\n10,10,2,.5,2,1\r\n10,10,1,.5,2,3\r\n10,10,.5,.25,2,2\r\n",
       {500, 300},
       {1000, 800},
       0},
      // Parts of one cell that fill it between them (the package cuts a cell so where it puts models of
      // other cells together) hold their proportion, however exactly their volume matches it; a cell's
      // one part that leaves the rest of it empty is the cell cut to its reef:
      //   IJK 7, two parts of 10 x 10 x 1 with PROPG .5: 100 m3 x .5 x 2 = 100 t each, at AU 1 and 3
      //   IJK 8, one part of 10 x 10 x 1 with PROPG .5, the rest empty: 100 m3 x 2 = 200 t at AU 2
      {"parts that fill their cell",
       {{7, 10, 10, 1}, {7, 10, 10, 1}, {8, 10, 10, 1}},
       "IJK,XINC,YINC,ZINC,PROPG,SG,AU\r\n7,10,10,1,.5,2,1\r\n7,10,10,1,.5,2,3\r\n8,10,10,1,.5,2,2\r\n",
       {400, 300},
       {800, 700},
       0},
      // The cell IJK 7 cut in two halves of 10 x 5 x 2 side by side, of which a perimeter kept one: the
      // model holds both, so the half kept holds its proportion, 100 m3 x .5 x 2 = 100 t at AU 3. (Judged
      // by the extract alone it would be a cell cut to its reef, 100 m3 x 2 = 200 t.)
      {"half of a cell that a perimeter kept",
       {{7, 10, 5, 2}, {7, 10, 5, 2}},
       "IJK,XINC,YINC,ZINC,PROPG,SG,AU\r\n7,10,5,2,.5,2,3\r\n",
       {100, 100},
       {300, 300},
       0},
      // A part of a cell that neither fills it with others nor is its proportion of it (10 x 10 x 1
      // with PROPG .3: 100 m3 against 60): counted by its proportion, 100 x .3 x 2 = 60 t, and told.
      {"a part whose reef cannot be told",
       {{9, 10, 10, 1}},
       "IJK,XINC,YINC,ZINC,PROPG,SG,AU\r\n9,10,10,1,.3,2,1\r\n",
       {60, 0},
       {60, 0},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::istringstream csv(c.cells);
    ResourceQuery query{"AU", {"AU"}, 2, {0, 2}};
    query.shares = model_cells::ReefShares(model_cells::CellSize{10, 10, 2});
    for (const auto& [ijk, xinc, yinc, zinc] : c.model) query.shares.add(ijk, xinc, yinc, zinc);
    const ResourceClasses got = table_extract(csv, query);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_DOUBLE_EQ(got.tonnage[k], c.tonnage[k]) << "class " << k + 1;
      EXPECT_DOUBLE_EQ(got.grade[k][0].value_or(-1), c.tonnage[k] > 0 ? c.metal[k] / c.tonnage[k] : 0)
          << "class " << k + 1;
    }
    EXPECT_EQ(got.unknown_records, c.unknown);
  }
}

}  // namespace
