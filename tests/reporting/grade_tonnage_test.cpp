// The grade-tonnage sums of a proportion model's extract, in single precision, worked out by hand.
#include "reporting/grade_tonnage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/errors.h"

namespace {

struct Expected {
  std::vector<float> tonnage, metal, grade;
  float average_cw;
};

void expect_table(const GradeTonnageTable& got, const Expected& want) {
  ASSERT_EQ(got.tonnage.size(), want.tonnage.size());
  for (std::size_t k = 0; k < want.tonnage.size(); ++k) {
    EXPECT_FLOAT_EQ(got.tonnage[k], want.tonnage[k]) << "class " << k + 1;
    EXPECT_FLOAT_EQ(got.metal[k], want.metal[k]) << "class " << k + 1;
    EXPECT_FLOAT_EQ(got.grade[k], want.grade[k]) << "class " << k + 1;
    EXPECT_FLOAT_EQ(got.moz[k], want.metal[k] / 31.10348f / 1e6f) << "class " << k + 1;
  }
  EXPECT_FLOAT_EQ(got.average_cw, want.average_cw);
}

const char* kHeader = "SG,CW,XINC,YINC,ZINC,TP1,TP2,TP3,TP4,GP1,GP2,GP3,GP4\r\n";

// The package's absent value (-1E+30) is never a number: no default SG, cut-offs 0, .8 and 2.
//   A 10 x 10 x 1 at SG 2.5 = 250 t: TP .25/.5/.25 -> 62.5, 125, 62.5 t at GP .5, 1, 4 (metal 31.25,
//     125, 250); its CW is absent: left out of the CW mean, its tonnage counts.
//   B TP1 .5 with GP1 absent: a class of unknown grade, the cell is not counted (at 0 g/t it was).
//   C SG absent and no default: not counted.
//   D 10 x 10 x 1 at SG 2 = 200 t all in class 3 at GP3 3 (metal 600), GP1 and GP2 absent where their TP
//     are 0; CW 3.
// Above class 1: 250 + 200 = 450 t, 406.25 + 600 = 1006.25; above 2: 187.5 + 200 = 387.5 t, 375 + 600 =
// 975; above 3: 62.5 + 200 = 262.5 t, 250 + 600 = 850. CW: D alone, 3.
TEST(GradeTonnage, AbsentValuesAreNeverNumbers) {
  std::istringstream extract(std::string(kHeader) +
                             "2.5,-1E+30,10,10,1,.25,.5,.25,0,.5,1,4,0\r\n"
                             "2,1,10,10,1,.5,.5,0,0,-1E+30,2,0,0\r\n"
                             "-1E+30,1,10,10,1,1,0,0,0,3,0,0,0\r\n"
                             "2,3,10,10,1,0,0,1,0,-1E+30,-1E+30,3,-1E+30\r\n");
  const GradeTonnageTable got = grade_tonnage(extract, {0, .8f, 2}, 0.0f);
  expect_table(got,
               {{450, 387.5, 262.5}, {1006.25, 975, 850}, {1006.25f / 450, 975 / 387.5f, 850 / 262.5f}, 3});
  EXPECT_EQ(got.absent.text(),
            "1 cell without GP1 (its TP1 above 0) is not counted; 1 cell without SG is not counted; 1 cell "
            "without CW is left out of the mean of CW (its tonnage counts)");
}

TEST(GradeTonnage, ClassesAboveEachCutoff) {
  struct Case {
    const char* title;
    std::string cells;
    std::vector<float> cutoffs;  // one per class, class 1's 0 first
    Expected want;
  };
  const Case cases[] = {
      // 10 x 10 x 1 at SG 2.5 = 250 t a whole cell: TP .25/.5/.25 -> 62.5, 125, 62.5 t at GP .5, 1, 4
      //   -> metal 31.25, 125, 250. CW 2.
      // 10 x 10 x 2 at SG 0 -> default 2 = 400 t: TP .5/.25/.25 -> 200, 100, 100 t at GP .25, 2, 3
      //   -> metal 50, 200, 300. CW 1.
      // Above class 1: 650 t, 956.25 g; above 2: 387.5 t, 875 g; above 3: 162.5 t, 550 g.
      // CW: (250 x 2 + 400 x 1) / 650.
      {"SG 0 takes the default; sums above each class",
       "2.5,2,10,10,1,.25,.5,.25,0,.5,1,4,0\r\n0,1,10,10,2,.5,.25,.25,0,.25,2,3,0\r\n",
       {0, .8f, 2},
       {{650, 387.5, 162.5}, {956.25, 875, 550}, {956.25f / 650, 875 / 387.5f, 550 / 162.5f}, 900.0f / 650}},
      // SG .0001 is kept: 1 x 1 x 1 x .0001 = .0001 t in class 1 at 8 g/t.
      {"SG .0001 is the cell's own",
       "0.0001,5,1,1,1,1,0,0,0,8,0,0,0\r\n",
       {0, 10},
       {{0.0001f, 0}, {0.0008f, 0}, {8, 0}, 5}},
      // The empty class 2 has no tonnage: grade 0, metal 0.
      // TP4 is beyond the two classes asked for and is not read: 4 x 1 x 1 x 2 x (.5 + .5) would be 8 t.
      {"fewer grades than the model's classes",
       "2,1,4,1,1,.5,0,0,.5,3,0,0,9\r\n",
       {0, 5},
       {{4, 0}, {12, 0}, {3, 0}, 1}},
      {"header only", "", {0, .5f, 1}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::istringstream extract(kHeader + c.cells);
    expect_table(grade_tonnage(extract, c.cutoffs, 2.0f), c.want);
  }
}

TEST(GradeTonnage, EachCellReadAfresh) {
  // The second cell's line is short: its missing SG, CW and sizes are 0 (SG then the default 2), so
  // it has no tonnage, rather than the first cell's 1 x 1 x 1 x 3 = 3 t again.
  std::istringstream extract(std::string(kHeader) + "3,1,1,1,1,1,0,0,0,2,0,0,0\r\n\r\n0,0\r\n");
  expect_table(grade_tonnage(extract, {0}, 2.0f), {{3}, {6}, {2}, 1});
}

TEST(GradeTonnage, AModelWithoutSgIsWeighedAtTheDefaultSg) {
  // Default SG 2 in every cell:
  //   10 x 10 x 1 x 2 = 200 t: TP .25/.75 -> 50, 150 t at GP .5, 1 -> 25, 150 g; CW 2.
  //   10 x 10 x 2 x 2 = 400 t: TP .5/.5 -> 200, 200 t at GP .25, 2 -> 50, 400 g; CW 1.
  // Above class 1: 600 t, 625 g; above class 2: 350 t, 550 g. CW (200 x 2 + 400 x 1) / 600.
  std::istringstream extract(
      "CW,XINC,YINC,ZINC,TP1,TP2,GP1,GP2\r\n2,10,10,1,.25,.75,.5,1\r\n1,10,10,2,.5,.5,.25,2\r\n");
  expect_table(grade_tonnage(extract, {0, .4f}, 2.0f),
               {{600, 350}, {625, 550}, {625.0f / 600, 550.0f / 350}, 800.0f / 600});
}

TEST(GradeTonnage, AKrigedModelsCellsCountAboveTheCutoffsTheirOwnGradeReaches) {
  // A kriged model holds each cell whole in class 1 at its estimate (TP2.. = 0). Cut-offs 0, .5, 1, 5.
  //   cell A: 10 x 10 x 2 x SG 2 x TP1 1 = 400 t at 0.3 g/t  -> above 0 only;            metal 120
  //   cell B: 10 x 10 x 2 x SG 2 x TP1 .5 = 200 t at 1.0 g/t -> above 0, .5 and 1 (at 1); metal 200
  //   cell C: 10 x 10 x 1 x SG 2 x TP1 1 = 200 t at 6.0 g/t  -> above every cut-off;     metal 1200
  //   cell D: a proportional cell beside them, 10 x 10 x 1 x SG 2 = 200 t, TP .5/.5/0/0 at GP .2 and
  //           .7 -> 100 t at .2 (class 1, above 0 only) and 100 t at .7 (class 2, above 0 and .5).
  // Above 0:  400 + 200 + 200 + 200 = 1000 t, 120 + 200 + 1200 + 20 + 70 = 1610 g.
  // Above .5: B, C and D's class 2: 200 + 200 + 100 = 500 t, 200 + 1200 + 70 = 1470 g.
  // Above 1:  B and C: 400 t, 1400 g.  Above 5: C alone: 200 t, 1200 g.
  // CW (every cell's whole tonnage): (400 x 1 + 200 x 2 + 200 x 3 + 200 x 4) / 1000 = 2.2.
  std::istringstream extract(std::string(kHeader) +
                             "2,1,10,10,2,1,0,0,0,.3,0,0,0\r\n"
                             "2,2,10,10,2,.5,0,0,0,1,0,0,0\r\n"
                             "2,3,10,10,1,1,0,0,0,6,0,0,0\r\n"
                             "2,4,10,10,1,.5,.5,0,0,.2,.7,0,0\r\n");
  expect_table(grade_tonnage(extract, {0, .5f, 1, 5}, 2.0f),
               {{1000, 500, 400, 200}, {1610, 1470, 1400, 1200}, {1.61f, 1470.0f / 500, 3.5f, 6}, 2.2f});
}

TEST(GradeTonnage, AModelLackingAFieldIsRefusedNamingIt) {
  struct Case {
    const char* header;
    std::vector<float> cutoffs;
    const char* missing;
  };
  const char* const no_width = "CW (nor TT, as Final Models calls it)";
  const Case cases[] = {
      {"SG,XINC,YINC,ZINC,TP1,GP1", {0}, no_width},
      {"SG,CW,XINC,YINC,TP1,GP1", {0}, "ZINC"},
      {"SG,CW,XINC,YINC,ZINC,TP1,GP1,TP2", {0, 1}, "GP2"},
      {"SG,cw,XINC,YINC,ZINC,TP1,GP1", {0}, no_width},  // upper case only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    std::istringstream extract(std::string(c.header) + "\r\n1,1,1,1,1,1,1,1\r\n");
    try {
      grade_tonnage(extract, c.cutoffs, 2.0f);
      ADD_FAILURE() << "accepted";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.description(), std::string("the model has no field ") + c.missing);
    }
  }
}

// A finalised model cut to its reef, its parent cell 10 x 10 x 2 m and its channel width called TT:
//   whole 10 x 10 x 2 x SG 2 x TP1 .5          = 200 t at GP1 2 (one class: above 0 and 2); TT 1
//   cut   10 x 10 x 1 x SG 2, reef throughout    = 200 t at GP1 4 (above 0 and 2);           TT 2
//   cut   10 x 10 x .5 x SG 2 = 100 t shared as TP1 .1 : TP2 .15 -> 40 t at 1 (above 0),
//         60 t at 3 (above 0 and 2);                                                     TT 3
// Above 0: 500 t, 400 + 800 + 40 + 180 = 1420 g; above 2: 200 + 200 + 60 = 460 t, 1380 g.
// CW from TT: (200 x 1 + 200 x 2 + 100 x 3) / 500 = 1.8.
TEST(GradeTonnage, ACellCutToItsReefCountsItsOwnVolume) {
  std::istringstream extract(
      "SG,TT,XINC,YINC,ZINC,TP1,TP2,GP1,GP2\r\n"
      "2,1,10,10,2,.5,0,2,0\r\n"
      "2,2,10,10,1,.5,0,4,0\r\n"
      "2,3,10,10,.5,.1,.15,1,3\r\n");
  expect_table(
      grade_tonnage(extract, {0, 2}, 2.0f, model_cells::ReefShares(model_cells::CellSize{10, 10, 2})),
      {{500, 460}, {1420, 1380}, {1420.0f / 500, 1380.0f / 460}, 1.8f});
}

}  // namespace
