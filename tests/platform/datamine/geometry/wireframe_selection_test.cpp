// seltri and selwf against small wireframes worked by hand.
#include <gtest/gtest.h>

#include "../command_checks.h"
#include "wireframe_files.h"

namespace {

using dm_testing::cube_points;
using dm_testing::cube_triangles;
using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using dm_testing::joined;
using dm_testing::kPointFields;
using dm_testing::kTriangleFields;
using Texts = std::vector<std::string>;

class WireframeSelection : public ::testing::Test {
 protected:
  WireframeSelection() {
    // cube: the unit cube alone. two: the unit cube (COLOUR 3, WFVALUE 11) and the same cube moved
    // 0.5 along X (COLOUR 4, WFVALUE 12), overlapping over x 0.5..1.
    project.write_table("cube_pt", kPointFields, cube_points(0, 0));
    project.write_table("cube_tr", kTriangleFields, cube_triangles(0, 1, "3", "11"));
    project.write_table("two_pt", kPointFields, joined(cube_points(0, 0), cube_points(10, 0.5)));
    project.write_table("two_tr", kTriangleFields,
                        joined(cube_triangles(0, 1, "3", "11"), cube_triangles(10, 13, "4", "12")));
    // Samples:
    //   C1 the centre of the unit cube;
    //   C2 1e-4 above its top face: within the tolerance 0.001, so on it and inside;
    //   C3 0.01 above the top face: outside;
    //   C4 on the diagonal x=y of the top and bottom faces seen in plan: its vertical line meets
    //      the edge that two triangles share, and still crosses the top face once: inside;
    //   C5 above the corner (0,0): its line runs down the cube's vertical edge: outside;
    //   C6 in the overlap of the two cubes, C7 in the second cube only, C8 beside both.
    project.write_table("pts", {"ID:A2", "X", "Y", "Z", "REEF:A2"},
                        {{"C1", "0.5", "0.5", "0.5", "A1"},
                         {"C2", "0.5", "0.5", "1.0001", "A1"},
                         {"C3", "0.5", "0.5", "1.01", "A1"},
                         {"C4", "0.3", "0.3", "0.5", "B"},
                         {"C5", "0", "0", "2", "A1"},
                         {"C6", "0.75", "0.3", "0.4", "A1"},
                         {"C7", "1.25", "0.5", "0.5", "A1"},
                         {"C8", "2", "0.5", "0.5", "A1"}});
  }
  DatamineProject project;
};

TEST_F(WireframeSelection, SeltriAndSelwfSelectInsideAndOutsideClosedSolids) {
  struct Case {
    const char* command;
    Texts ids;
  } const cases[] = {
      {"seltri  &IN=pts &OUT=_tmp &WIRETR=cube_tr &WIREPT=cube_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001",
       {"C1", "C2", "C4", "C6"}},
      {"seltri  &IN=pts &OUT=_tmp &WIRETR=cube_tr &WIREPT=cube_pt *X=X *Y=Y *Z=Z @SELECT=4 @TOLERANC=0.001",
       {"C3", "C5", "C7", "C8"}},
      // Without the tolerance C2 is outside.
      {"seltri  &IN=pts &OUT=_tmp &WIRETR=cube_tr &WIREPT=cube_pt *X=X *Y=Y *Z=Z @SELECT=3",
       {"C1", "C4", "C6"}},
      // Inside either of two overlapping cubes, each point once: C6 is inside both.
      {"seltri  &IN=pts &OUT=_tmp &WIRETR=two_tr &WIREPT=two_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001",
       {"C1", "C2", "C4", "C6", "C7"}},
      {"SELTRI  &IN=pts &OUT=_tmp &WIRETR=two_tr &WIREPT=two_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 "
       "{WFVALUE=12}",
       // The second cube's face x=0.5 holds C1, and C2 is within the tolerance of its top.
       {"C1", "C2", "C6", "C7"}},
      // The braces as the local-means step sends them: REEF and Z choose samples, COLOUR chooses
      // triangles, the empty condition between two commas is skipped.
      {"seltri  &IN=pts &OUT=_tmp &WIRETR=two_tr &WIREPT=two_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 "
       "{COLOUR=3,REEF='A1',,Z>0.45,Z<1}",
       {"C1"}},
      {"selwf  &IN=pts &OUT=_tmp &WIRETR=cube_tr &WIREPT=cube_pt *X=X *Y=Y *Z=Z @SELECT=3 @EXCLUDE=0 "
       "@TOLERANC=0.0001 "
       "@PRINT=0",
       {"C1", "C2", "C4", "C6"}},
      {"selwf  &IN=pts &OUT=_tmp &WIRETR=cube_tr &WIREPT=cube_pt *X=X *Y=Y *Z=Z @SELECT=3 @EXCLUDE=1 "
       "@TOLERANC=0.0001 "
       "@PRINT=0",
       {"C3", "C5", "C7", "C8"}},
  };
  for (const auto& c : cases) {
    project.run(c.command);
    EXPECT_EQ(project.column("_tmp", "ID"), c.ids) << c.command;
  }
}

TEST_F(WireframeSelection, SeltriSelectsAboveAndBelowATiltedSurface) {
  // The plane z = x over x, y 0..10, two triangles. S1 (5,5,6) is 1 above it, S2 (5,5,4) 1 below,
  // S3 (12,5,100) beyond it in plan (neither), S4 (5,5,5.00005) on it within the tolerance (both).
  project.write_table(
      "tilt_pt", kPointFields,
      {{"1", "0", "0", "0"}, {"2", "10", "0", "10"}, {"3", "10", "10", "10"}, {"4", "0", "10", "0"}});
  project.write_table("tilt_tr", {"TRIANGLE", "PID1", "PID2", "PID3"},
                      {{"1", "1", "2", "3"}, {"2", "1", "3", "4"}});
  project.write_table(
      "s", {"ID:A2", "XC", "YC", "ZC"},
      {{"S1", "5", "5", "6"}, {"S2", "5", "5", "4"}, {"S3", "12", "5", "100"}, {"S4", "5", "5", "5.00005"}});
  project.run(
      "seltri  &IN=s &OUT=_tmp &WIRETR=tilt_tr &WIREPT=tilt_pt *X=XC *Y=YC *Z=ZC @SELECT=1 @TOLERANC=0.0001");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S1", "S4"}));
  project.run(
      "seltri  &IN=s &OUT=_tmp &WIRETR=tilt_tr &WIREPT=tilt_pt *X=XC *Y=YC *Z=ZC @SELECT=2 @TOLERANC=0.0001");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S2", "S4"}));
  project.run(
      "selwf  &IN=s &OUT=_tmp &WIRETR=tilt_tr &WIREPT=tilt_pt *X=XC *Y=YC *Z=ZC @SELECT=2 @EXCLUDE=1 "
      "@TOLERANC=0.0001");
  EXPECT_EQ(project.column("_tmp", "ID"), (Texts{"S1", "S3"}));
}

TEST_F(WireframeSelection, SeltriRejectsOpenSolidsMissingPointsAndFields) {
  auto open = cube_triangles(0, 1, "3", "11");
  open.pop_back();  // triangle 12 (2,7,6) gone: its neighbours 11, 3 and 5 now have an open edge
  project.write_table("open_tr", kTriangleFields, open);
  auto stray = cube_triangles(0, 1, "3", "11");
  stray[4][2] = "99";
  project.write_table("stray_tr", kTriangleFields, stray);
  const std::string seltri = "seltri  &IN=pts &OUT=_tmp &WIREPT=cube_pt *X=X *Y=Y *Z=Z";
  expect_rejected(
      project, seltri + " &WIRETR=open_tr @SELECT=3",
      "the wireframe open_tr is not a closed solid: triangle 3 has an edge no other triangle shares");
  expect_rejected(project, seltri + " &WIRETR=stray_tr @SELECT=3",
                  "triangle 5 names point 99, which cube_pt does not hold");
  expect_rejected(project, seltri + " &WIRETR=cube_tr @SELECT=5",
                  "@SELECT=5 is not 1 (above), 2 (below), 3 (inside) or 4 (outside)");
  expect_rejected(project, seltri + " &WIRETR=nothing", "file nothing does not exist");
  expect_rejected(project, "seltri  &IN=pts &OUT=_tmp &WIRETR=cube_tr &WIREPT=cube_pt *X=X *Y=Y",
                  "field *Z is not given");
  EXPECT_FALSE(project.has_table("_tmp"));
  // A surface need not be closed.
  project.run(seltri + " &WIRETR=open_tr @SELECT=1");
  EXPECT_TRUE(project.has_table("_tmp"));
}

}  // namespace
