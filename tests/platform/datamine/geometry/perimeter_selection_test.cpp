// selexy and selper: records selected by perimeters, on small files worked by hand.
#include <gtest/gtest.h>

#include "../command_checks.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Texts = std::vector<std::string>;

// Perimeters in plan:
//   1: the square (0,0) (10,0) (10,10) (0,10), DOM 1;
//   2: an L, (20,0) (30,0) (30,5) (25,5) (25,10) (20,10): its notch is x 25..30, y 5..10, DOM 2;
//   3: the triangle (0,20) (10,20) (0,30), DOM 3;
//   4: a string of two points, which holds nothing, DOM 4.
// Points: P1 inside the square, P2 on its right edge, P3 on its corner (10,10), P4 just right of
// it; P5 in the upper arm of the L, P6 in its notch, P7 in its lower arm, P8 on the notch's edge
// x=25; P9 far from all; P10 inside the triangle.
class PerimeterSelection : public ::testing::Test {
 protected:
  PerimeterSelection() {
    project.write_table("per", {"PVALUE", "PTN", "XP", "YP", "ZP", "DOM"},
                        {{"1", "1", "0", "0", "0", "1"},
                         {"1", "2", "10", "0", "0", "1"},
                         {"1", "3", "10", "10", "0", "1"},
                         {"1", "4", "0", "10", "0", "1"},
                         {"2", "1", "20", "0", "0", "2"},
                         {"2", "2", "30", "0", "0", "2"},
                         {"2", "3", "30", "5", "0", "2"},
                         {"2", "4", "25", "5", "0", "2"},
                         {"2", "5", "25", "10", "0", "2"},
                         {"2", "6", "20", "10", "0", "2"},
                         {"3", "1", "0", "20", "0", "3"},
                         {"3", "2", "10", "20", "0", "3"},
                         {"3", "3", "0", "30", "0", "3"},
                         {"4", "1", "40", "40", "0", "4"},
                         {"4", "2", "60", "60", "0", "4"}});
    project.write_table("pts", {"ID:A4", "X", "Y", "REEF:A4"},
                        {{"P1", "5", "5", "A1"},
                         {"P2", "10", "5", "B"},
                         {"P3", "10", "10", "A1"},
                         {"P4", "10.001", "5", "A1"},
                         {"P5", "22", "8", "A1"},
                         {"P6", "28", "8", "A1"},
                         {"P7", "28", "2", "B"},
                         {"P8", "25", "7", "A1"},
                         {"P9", "50", "50", "A1"},
                         {"P10", "2", "22", "A1"}});
  }
  DatamineProject project;
};

TEST_F(PerimeterSelection, SelexyTakesThePointsInsideOnEdgesAndCornersOrOutside) {
  struct Case {
    const char* command;
    Texts ids;
  } const cases[] = {
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0",
       {"P1", "P2", "P3", "P5", "P7", "P8", "P10"}},
      // Only perimeter 2, the L: the notch (P6) is outside it.
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PERIM= 2 @PRINT=0", {"P5", "P7", "P8"}},
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PERIM= 3 @PRINT=0", {"P10"}},
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=1 @PERIM= 2 @PRINT=0",
       {"P1", "P2", "P3", "P4", "P6", "P9", "P10"}},
      // Outside any one of the perimeters: the three do not overlap, so every point is outside at
      // least one of them.
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=1 @PRINT=0",
       {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
      // DOM is not a field of pts: it chooses the perimeters; REEF chooses the records.
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {DOM=2}", {"P5", "P7", "P8"}},
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {DOM=1,REEF='A1'}", {"P1", "P3"}},
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {PVALUE=3}", {"P10"}},
      // No perimeter of DOM 9: nothing inside, everything outside.
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {DOM=9}", {}},
      {"selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=1 @PRINT=0 {DOM=9}",
       {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
  };
  for (const auto& c : cases) {
    project.run(c.command);
    EXPECT_EQ(project.column("_tmp", "ID"), c.ids) << c.command;
  }
  EXPECT_EQ(project.read_table("_tmp").fields(), project.read_table("pts").fields());
  EXPECT_NE(
      project.read_text("dmjournal.txt").find("perimeter 4 of per has fewer than three points: left out"),
      std::string::npos);
}

// A model's cells come a column at a time, each point most often the one before: points given
// twice or more in a row, then moved in X alone or in Y alone, across the square's edge (x = 10)
// and corner (10,10), each answered as on its own.
TEST_F(PerimeterSelection, SelexyAnswersPointsRepeatedInARowAsEachAlone) {
  project.write_table("cols", {"ID:A4", "X", "Y"},
                      {{"C1", "5", "5"},
                       {"C2", "5", "5"},
                       {"C3", "5", "15"},
                       {"C4", "5", "15"},
                       {"C5", "10", "15"},
                       {"C6", "10", "10"},
                       {"C7", "10", "10"},
                       {"C8", "10.001", "10"},
                       {"C9", "10.001", "5"},
                       {"C10", "10", "5"},
                       {"C11", "10", "5"},
                       {"C12", "28", "8"},
                       {"C13", "28", "2"},
                       {"C14", "28", "2"}});
  project.run("selexy  &IN=cols &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"C1", "C2", "C6", "C7", "C10", "C11", "C13", "C14"}));
  project.run("selexy  &IN=cols &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=1 @PERIM= 1 @PRINT=0");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"C3", "C4", "C5", "C8", "C9", "C12", "C13", "C14"}));
}

TEST_F(PerimeterSelection, SelexyRejectsMissingFieldsAndFilesAndWritesNothing) {
  project.write_table("noxp", {"PVALUE", "YP"}, {{"1", "0"}});
  expect_rejected(project, "selexy  &IN=pts &PERIM=per &OUT=_tmp *Y=Y @OUTSIDE=0", "field *X is not given");
  expect_rejected(project, "selexy  &IN=pts &PERIM=per &OUT=_tmp *X=XC *Y=Y", "field XC is not in the file");
  expect_rejected(project, "selexy  &IN=pts &PERIM=nothing &OUT=_tmp *X=X *Y=Y",
                  "file nothing does not exist");
  expect_rejected(project, "selexy  &IN=pts &PERIM=noxp &OUT=_tmp *X=X *Y=Y",
                  "field XP is not in the perimeter file");
  expect_rejected(project, "selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y {AREA=2}",
                  "field AREA of the selection {AREA=2} is not in the file");
  expect_rejected(project, "selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=2",
                  "@OUTSIDE=2 is neither 0 nor 1");
  EXPECT_FALSE(project.has_table("_tmp"));
}

// Perimeters in planes:
//   1: the square x 0..10, y 0..10 in the plane Z=100, COLOUR 3, REEF A, CODE 7;
//   2: the square x 0..10, z 0..10 in the section Y=50, COLOUR 4, REEF B, CODE 8;
//   3: the square x 5..15, y 0..10 at Z=100, overlapping 1 over x 5..10, COLOUR 5, REEF A, CODE 9.
// With DPLUS 10 and DMINUS 0 a record is taken from the plane up to 10 above it (+Z for 1 and 3,
// +Y for 2):
//   S1 (2,2,109.9): 9.9 above 1, taken;   S2 (2,2,110.1): 10.1 above, not taken;
//   S3 (2,2,99.9): below 1, not taken;    S4 (7,5,105): in 1 and in 3, taken twice;
//   S5 (5,55,5): 5 in front of 2, taken;  S6 (5,45,5): behind 2, not taken;
//   S7 (2,2,100): on the plane of 1, taken.
class PlanarPerimeterSelection : public ::testing::Test {
 protected:
  PlanarPerimeterSelection() {
    const std::vector<std::string> fields{"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR", "REEF:A4", "CODE"};
    project.write_table("sper", fields,
                        {{"1", "1", "0", "0", "100", "3", "A", "7"},
                         {"1", "2", "10", "0", "100", "3", "A", "7"},
                         {"1", "3", "10", "10", "100", "3", "A", "7"},
                         {"1", "4", "0", "10", "100", "3", "A", "7"},
                         {"2", "1", "0", "50", "0", "4", "B", "8"},
                         {"2", "2", "10", "50", "0", "4", "B", "8"},
                         {"2", "3", "10", "50", "10", "4", "B", "8"},
                         {"2", "4", "0", "50", "10", "4", "B", "8"},
                         {"3", "1", "5", "0", "100", "5", "A", "9"},
                         {"3", "2", "15", "0", "100", "5", "A", "9"},
                         {"3", "3", "15", "10", "100", "5", "A", "9"},
                         {"3", "4", "5", "10", "100", "5", "A", "9"}});
    project.write_table("spts", {"ID:A4", "X", "Y", "Z", "REEF:A4"},
                        {{"S1", "2", "2", "109.9", "A"},
                         {"S2", "2", "2", "110.1", "A"},
                         {"S3", "2", "2", "99.9", "A"},
                         {"S4", "7", "5", "105", "A"},
                         {"S5", "5", "55", "5", "A"},
                         {"S6", "5", "45", "5", "A"},
                         {"S7", "2", "2", "100", "B"}});
  }
  DatamineProject project;
};

TEST_F(PlanarPerimeterSelection, SelperTakesRecordsNearEachPlaneWithThePerimetersAttributes) {
  project.run(
      "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 "
      "@PRINT=0");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S1", "S4", "S4", "S5", "S7"}));
  EXPECT_EQ(project.column("_tmp", "COLOUR"), (Texts{"3", "3", "5", "4", "3"}));
  EXPECT_EQ(project.column("_tmp", "CODE"), (Texts{"7", "7", "9", "8", "7"}));
  // REEF is in both files: the record takes the perimeter's (S5 lies in perimeter 2, of REEF B;
  // S7, of REEF B, lies in perimeter 1, of REEF A).
  EXPECT_EQ(project.column("_tmp", "REEF"), (Texts{"A", "A", "A", "B", "A"}));
  Texts names;
  for (const auto& f : project.read_table("_tmp").fields()) names.push_back(f.name);
  EXPECT_EQ(names, (Texts{"ID", "X", "Y", "Z", "REEF", "COLOUR", "CODE"}));

  // DMINUS 0.5 reaches S3, 0.1 below perimeter 1.
  project.run("selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @DPLUS=10 @DMINUS=0.5 {PVALUE=1}");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S1", "S3", "S4", "S7"}));
}

TEST_F(PlanarPerimeterSelection, SelperBracesChooseRecordsByTheirFieldsAndPerimetersByTheirs) {
  // As the declustering of domain perimeters sends it: REEF is a field of the records, COLOUR only
  // of the perimeters.
  project.run(
      "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 "
      "@PRINT=0 "
      "{REEF='A',COLOUR=3}");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S1", "S4"}));
  project.run(
      "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 "
      "@PRINT=0 "
      "{COLOUR>3}");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S4", "S5"}));
}

TEST_F(PlanarPerimeterSelection, SelperPvalueKeepsOnePerimeter) {
  // Perimeter 3 alone: S4 (7,5,105) lies in it; S1 and S7 (x 2) lie in perimeter 1 only.
  project.run(
      "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @PVALUE=3 @CLIP=0 @DPLUS=10 "
      "@DMINUS=0 @PRINT=0");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S4"}));
  EXPECT_EQ(project.column("_tmp", "CODE"), (Texts{"9"}));
  expect_rejected(project, "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @PVALUE=4 @DPLUS=10",
                  "no perimeter of sper has PVALUE 4");
}

TEST_F(PlanarPerimeterSelection, SelperRejectsPerimetersOffAPlaneAndWhatItDoesNotCarryOut) {
  project.write_table(
      "tilted", {"PVALUE", "PTN", "XP", "YP", "ZP"},
      {{"6", "1", "0", "0", "100"}, {"6", "2", "10", "0", "100"}, {"6", "3", "10", "10", "101"}});
  const std::string sel = "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @DPLUS=10 @DMINUS=0";
  expect_rejected(project, "selper  &IN=spts &PERIMIN=tilted &OUT=_tmp *X=X *Y=Y *Z=Z @DPLUS=10",
                  "perimeter 6 does not lie in a plane of constant X, Y or Z");
  expect_rejected(project, sel + " @CLIP=1", "@CLIP=1 is not carried out");
  expect_rejected(project, sel + " @OUTSIDE=1", "@OUTSIDE=1 is not carried out");
  expect_rejected(project, "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y @DPLUS=10",
                  "field *Z is not given");
  expect_rejected(project, "selper  &IN=spts &PERIMIN=sper &OUT=_tmp *X=X *Y=Y *Z=Z @DPLUS=ten",
                  "@DPLUS=ten is not a number");
  EXPECT_FALSE(project.has_table("_tmp"));
}

}  // namespace
