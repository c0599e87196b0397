// compdh on small holes worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "../command_checks.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Rows = std::vector<std::vector<std::string>>;

const std::vector<std::string> kSampleFields{"BHID:A4", "FROM", "TO", "AU", "LAB:A2",
                                             "REEF:A2", "X",    "Y",  "Z"};

// One composite as the test looks at it.
struct Composite {
  double from, to, au;
  std::string lab_or_reef = "";  // LAB for the H1 cases, REEF where the zone is checked
  double z = std::nan("");       // checked when given
};

constexpr double kAbsentAu = -1e30;

class Compdh : public ::testing::Test {
 protected:
  Compdh() {
    // H1: a vertical hole collared at (100, 200, 1000), so Z = 1000 - depth; 1 m samples AU 1, 2, 3
    // (labs L1 L2 L3), then 0.5 m without a grade (L4). Sample centres at Z 999.5, 998.5, 997.5, 996.75.
    project.write_table("h1", kSampleFields,
                        {{"H1", "0", "1", "1", "L1", "", "100", "200", "999.5"},
                         {"H1", "1", "2", "2", "L2", "", "100", "200", "998.5"},
                         {"H1", "2", "3", "3", "L3", "", "100", "200", "997.5"},
                         {"H1", "3", "3.5", "-", "L4", "", "100", "200", "996.75"}});
    // H2: a 0.3 m gap between 1 and 1.3. H3: zones A, A, B, A. H4: the help's two samples.
    project.write_table(
        "h2", kSampleFields,
        {{"H2", "0", "1", "1", "", "", "0", "0", "0"}, {"H2", "1.3", "2.3", "2", "", "", "0", "0", "0"}});
    project.write_table("h3", kSampleFields,
                        {{"H3", "0", "1", "1", "", "A", "0", "0", "0"},
                         {"H3", "1", "2", "3", "", "A", "0", "0", "0"},
                         {"H3", "2", "3", "5", "", "B", "0", "0", "0"},
                         {"H3", "3", "4", "7", "", "A", "0", "0", "0"}});
    project.write_table("h4", kSampleFields,
                        {{"H4", "31", "31.39", "15.2", "", "", "0", "0", "0"},
                         {"H4", "31.39", "32", "-", "", "", "0", "0", "0"}});
  }

  // The composites of `in` under the parameters `params`.
  std::vector<Composite> composites(const std::string& in, const std::string& params) const {
    project.run("compdh  &IN=" + in + " &OUT=comp *BHID=BHID *FROM=FROM *TO=TO " + params +
                " @PRINT=0 @ECHO=0");
    const auto t = project.read_table("comp");
    const auto f = [&](const char* name) { return static_cast<std::size_t>(t.find(name)); };
    std::vector<Composite> result;
    for (std::size_t r = 0; r < t.rows(); ++r) {
      const auto text =
          t.find("REEF") >= 0 && !t.text(f("REEF"), r).empty() ? t.text(f("REEF"), r) : t.text(f("LAB"), r);
      result.push_back({t.number(f("FROM"), r), t.number(f("TO"), r), t.number(f("AU"), r), std::string(text),
                        t.number(f("Z"), r)});
      EXPECT_DOUBLE_EQ(t.number(f("LENGTH"), r), t.number(f("TO"), r) - t.number(f("FROM"), r));
    }
    return result;
  }

  static void expect_composites(const std::vector<Composite>& got, const std::vector<Composite>& expected,
                                const std::string& label) {
    ASSERT_EQ(got.size(), expected.size()) << label;
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(label + ", composite " + std::to_string(i + 1));
      EXPECT_NEAR(got[i].from, expected[i].from, 1e-12);
      EXPECT_NEAR(got[i].to, expected[i].to, 1e-12);
      if (expected[i].au == kAbsentAu) {
        EXPECT_LE(got[i].au, -0.99999e30);
      } else {
        EXPECT_NEAR(got[i].au, expected[i].au, 1e-6);
      }
      if (!expected[i].lab_or_reef.empty()) {
        EXPECT_EQ(got[i].lab_or_reef, expected[i].lab_or_reef);
      }
      if (!std::isnan(expected[i].z)) {
        EXPECT_NEAR(got[i].z, expected[i].z, 1e-9);
      }
    }
  }

  DatamineProject project;
};

TEST_F(Compdh, CompositesOfTheHandWorkedHoles) {
  const double absent = kAbsentAu;
  struct Case {
    const char* in;
    const char* params;
    std::vector<Composite> expected;
  } const cases[] = {
      // Each sample on its own; Z at each centre: 1000 - 0.5, - 1.5, - 2.5, - 3.25.
      {"h1",
       "@INTERVAL=1",
       {{0, 1, 1, "L1", 999.5},
        {1, 2, 2, "L2", 998.5},
        {2, 3, 3, "L3", 997.5},
        {3, 3.5, absent, "L4", 996.75}}},
      // 0-2: (1x1 + 2x1) / 2 = 1.5; 2-3.5: the grade covers 1 m of it, 3x1 / 1 = 3. Centres at 1 and 2.75.
      {"h1", "@INTERVAL=2 @MODE=0", {{0, 2, 1.5, "L1", 999}, {2, 3.5, 3, "L3", 997.25}}},
      // 3.5 m in 2 pieces of 1.75 (1.75 is closer to 2 than 3.5 is): 0-1.75: (1x1 + 0.75x2) / 1.75 =
      // 1.428571; 1.75-3.5: (0.25x2 + 1x3) / 1.25 = 2.8. Longest parts: L1 (1 m of 1.75), L3 (1 m).
      // Centres 0.875 and 2.625.
      {"h1", "@INTERVAL=2 @MODE=1", {{0, 1.75, 2.5 / 1.75, "L1", 999.125}, {1.75, 3.5, 2.8, "L3", 997.375}}},
      // The whole hole: (1 + 2 + 3) / 3 = 2 over the 3 m graded; centre 1.75.
      {"h1", "@INTERVAL=100", {{0, 3.5, 2, "L1", 998.25}}},
      // From 0.5: 0.5-1.5 (0.5x1 + 0.5x2) = 1.5; 1.5-2.5: 2.5; 2.5-3.5: 0.5 m graded at 3.
      {"h1", "@INTERVAL=1 @START=0.5", {{0.5, 1.5, 1.5}, {1.5, 2.5, 2.5}, {2.5, 3.5, 3}}},
      // The same with MINCOMP 0.6: the last piece's 0.5 m of grade is too short, AU absent.
      {"h1", "@INTERVAL=1 @START=0.5 @MINCOMP=0.6", {{0.5, 1.5, 1.5}, {1.5, 2.5, 2.5}, {2.5, 3.5, absent}}},
      // The 0.3 m gap ends the composite when no gap is bridged ...
      {"h2", "@INTERVAL=100 @MAXGAP=0", {{0, 1, 1}, {1.3, 2.3, 2}}},
      // ... and is bridged without grade with MAXGAP 1: 2.3 m long, (1 + 2) / 2 over the 2 m graded.
      {"h2", "@INTERVAL=100 @MAXGAP=1", {{0, 2.3, 1.5}}},
      // A change of zone ends the composite: A 0-2 (1 + 3) / 2, B 2-3, A again 3-4.
      {"h3", "*ZONE=REEF @INTERVAL=100", {{0, 2, 2, "A"}, {2, 3, 5, "B"}, {3, 4, 7, "A"}}},
      // The help's example: 0.39 m graded, above MINCOMP 0.1, gives 15.2 to all of 31-32 ...
      {"h4", "@INTERVAL=1 @MINCOMP=0.1", {{31, 32, 15.2}}},
      // ... and nothing when MINCOMP is 0.5.
      {"h4", "@INTERVAL=1 @MINCOMP=0.5", {{31, 32, absent}}},
  };
  for (const auto& c : cases)
    expect_composites(composites(c.in, c.params), c.expected, std::string(c.in) + " " + c.params);
}

TEST_F(Compdh, MetalIsKeptWhereEveryGradeIsPresent) {
  // Sum of LENGTH x AU of the samples: 0.7x4 + 1.2x1 + 0.3x10 + 1.4x2.5 = 2.8 + 1.2 + 3 + 3.5 = 10.5,
  // over 3.6 m, whatever the interval and the mode.
  project.write_table("h5", kSampleFields,
                      {{"H5", "0", "0.7", "4", "", "", "0", "0", "0"},
                       {"H5", "0.7", "1.9", "1", "", "", "0", "0", "0"},
                       {"H5", "1.9", "2.2", "10", "", "", "0", "0", "0"},
                       {"H5", "2.2", "3.6", "2.5", "", "", "0", "0", "0"}});
  for (const char* params : {"@INTERVAL=0.5", "@INTERVAL=1", "@INTERVAL=1.3", "@INTERVAL=0.5 @MODE=1",
                             "@INTERVAL=1 @MODE=1", "@INTERVAL=1.3 @MODE=1", "@INTERVAL=1 @START=0.25"}) {
    double metal = 0, length = 0;
    for (const auto& c : composites("h5", params)) {
      metal += (c.to - c.from) * c.au;
      length += c.to - c.from;
    }
    const double expected_length = std::string(params).find("START") != std::string::npos ? 3.35 : 3.6;
    // From 0.25 on, 0.25 m of AU 4 is left above: 10.5 - 1 = 9.5.
    const double expected_metal = expected_length == 3.35 ? 9.5 : 10.5;
    EXPECT_NEAR(metal, expected_metal, 1e-9) << params;
    EXPECT_NEAR(length, expected_length, 1e-9) << params;
  }
}

TEST_F(Compdh, PositionsFollowTheSamplesAndBearingsTurnTheShortWay) {
  // Two 2 m samples, centres at depths 1 and 3: X 0 and 2, bearings 350 and 10. Per metre of depth X
  // grows by 1 and the bearing by 20 / 2 = 10 degrees, through north.
  project.write_table("bent", {"BHID:A4", "FROM", "TO", "AU", "X", "Y", "Z", "A0", "B0"},
                      {{"B1", "0", "2", "1", "0", "0", "-1", "350", "60"},
                       {"B1", "2", "4", "1", "2", "0", "-3", "10", "70"}});
  project.run("compdh  &IN=bent &OUT=comp *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1");
  const auto t = project.read_table("comp");
  const auto f = [&](const char* name) { return static_cast<std::size_t>(t.find(name)); };
  ASSERT_EQ(t.rows(), 4u);
  // Centres 0.5, 1.5, 2.5, 3.5: X = centre - 1 (0.5 is beyond the first sample centre: extrapolated);
  // A0 = 350 + 10 x (centre - 1), so 345, 355, 5, 15; B0 = 60 + 5 x (centre - 1).
  const double x[] = {-0.5, 0.5, 1.5, 2.5}, a0[] = {345, 355, 5, 15}, b0[] = {57.5, 62.5, 67.5, 72.5};
  for (std::size_t r = 0; r < 4; ++r) {
    EXPECT_NEAR(t.number(f("X"), r), x[r], 1e-9) << r;
    EXPECT_NEAR(t.number(f("A0"), r), a0[r], 1e-9) << r;
    EXPECT_NEAR(t.number(f("B0"), r), b0[r], 1e-9) << r;
  }
  // Output fields in order: BHID, FROM, TO, LENGTH, the averaged AU, then the path.
  std::vector<std::string> names;
  for (const auto& field : t.fields()) names.push_back(field.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"BHID", "FROM", "TO", "LENGTH", "AU", "X", "Y", "Z", "A0", "B0"}));
}

TEST_F(Compdh, AHoleOfOneSampleKeepsItsCompositesApartAlongTheHole) {
  // One 2 m sample (depths 0 to 2, centre at depth 1) at (10, 20, 100), composited by 1 m: the
  // composites' centres lie at depths 0.5 and 1.5, half a metre either side of the sample's centre.
  // Without a bearing and dip the hole goes straight down: Z 100.5 and 99.5. With bearing 90 (east)
  // and dip 30 (below the horizontal), half a metre along the hole moves X by .5 cos 30 = .4330127
  // and Z by -.5 sin 30 = -.25.
  struct Case {
    std::vector<std::string> fields;
    std::vector<std::string> sample;
    double x[2], y[2], z[2];
  } cases[] = {
      {{"BHID:A4", "FROM", "TO", "AU", "X", "Y", "Z"},
       {"D1", "0", "2", "1", "10", "20", "100"},
       {10, 10},
       {20, 20},
       {100.5, 99.5}},
      {{"BHID:A4", "FROM", "TO", "AU", "X", "Y", "Z", "A0", "B0"},
       {"D1", "0", "2", "1", "10", "20", "100", "90", "30"},
       {10 - .4330127019, 10 + .4330127019},
       {20, 20},
       {100.25, 99.75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields.size() == 7 ? "no bearing and dip" : "bearing 90, dip 30");
    project.write_table("one", c.fields, {c.sample});
    project.run("compdh  &IN=one &OUT=comp *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1");
    const auto t = project.read_table("comp");
    const auto f = [&](const char* name) { return static_cast<std::size_t>(t.find(name)); };
    ASSERT_EQ(t.rows(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
      EXPECT_NEAR(t.number(f("X"), r), c.x[r], 1e-9) << r;
      EXPECT_NEAR(t.number(f("Y"), r), c.y[r], 1e-9) << r;
      EXPECT_NEAR(t.number(f("Z"), r), c.z[r], 1e-9) << r;
    }
  }
}

TEST_F(Compdh, SelectionsAndOverlapsLeaveSamplesOut) {
  // 0.5-1.5 overlaps 0-1 and is dropped (journaled); 2-3 is not selected (USE N), which leaves a 1 m
  // gap: bridged with MAXGAP 1, so one composite 0-4, its AU over the graded parts 0-1 (AU 1),
  // 1.5-2 (AU 3) and 3-4 (AU 5): (1x1 + 0.5x3 + 1x5) / 2.5 = 7.5 / 2.5 = 3.
  project.write_table("ov", {"BHID:A4", "FROM", "TO", "AU", "USE:A1"},
                      {{"V1", "0", "1", "1", "Y"},
                       {"V1", "0.5", "1.5", "100", "Y"},
                       {"V1", "1.5", "2", "3", "Y"},
                       {"V1", "2", "3", "50", "N"},
                       {"V1", "3", "4", "5", "Y"}});
  project.run("compdh  &IN=ov &OUT=comp *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=100 @MAXGAP=1 {USE='Y'}");
  EXPECT_EQ(project.column("comp", "FROM"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(project.column("comp", "TO"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(project.column("comp", "AU"), (std::vector<std::string>{"3"}));
  EXPECT_NE(project.read_text("dmjournal.txt").find("1 samples left out"), std::string::npos);
}

TEST_F(Compdh, HolesAcrossTheEdgeOfAChunkAreCompositedWhole) {
  // A text field 65,535 wide makes a record 8 + 3 x 8 + 65,535 = 65,567 bytes: 4 MiB / 65,567 = 63.97,
  // so the input is read 63 records at a time. Three holes of 40 one-metre samples (AU 1 to 40 down
  // each): H2 takes records 41 to 80 and crosses the edge after record 63. Then H1 comes again.
  Rows rows;
  for (const char* hole : {"H1", "H2", "H3"})
    for (int s = 0; s < 40; ++s)
      rows.push_back({hole, std::to_string(s), std::to_string(s + 1), std::to_string(s + 1), "x"});
  rows.push_back({"H1", "50", "60", "7", "x"});
  project.write_table("wide", {"BHID:A8", "FROM", "TO", "AU", "NOTE:A65535"}, rows);
  project.run("compdh  &IN=wide &OUT=comp *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=10");
  // Per hole four composites of 10 m: the mean of AU 10j+1 .. 10j+10 is 10j + 5.5.
  std::vector<std::string> expected;
  for (const char* hole : {"H1", "H2", "H3"})
    for (int j = 0; j < 4; ++j)
      expected.push_back(std::string(hole) + " " + std::to_string(10 * j) + " " +
                         platform::dm::format_number(10 * j + 5.5));
  expected.push_back("H1 50 7");
  const auto holes = project.column("comp", "BHID"), from = project.column("comp", "FROM"),
             au = project.column("comp", "AU");
  std::vector<std::string> got;
  for (std::size_t r = 0; r < holes.size(); ++r) got.push_back(holes[r] + " " + from[r] + " " + au[r]);
  EXPECT_EQ(got, expected);
  EXPECT_NE(project.read_text("dmjournal.txt").find("1 holes come again further down the file"),
            std::string::npos);
}

TEST_F(Compdh, BadInputIsRejectedWithoutWriting) {
  const std::string base = "compdh  &IN=h1 &OUT=bad ";
  struct Case {
    std::string command, reason;
  } const cases[] = {
      {base + "*BHID=HOLE *FROM=FROM *TO=TO @INTERVAL=1", "field HOLE is not in file h1"},
      {base + "*BHID=BHID *FROM=DEPTH *TO=TO @INTERVAL=1", "field DEPTH is not in file h1"},
      {base + "*BHID=BHID *FROM=FROM *TO=TO @INTERVAL=0", "@INTERVAL must be above zero"},
      {base + "*BHID=BHID *FROM=FROM *TO=TO", "@INTERVAL is not given"},
      {base + "*BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1 @MODE=2", "@MODE=2 is neither 0 nor 1"},
      {base + "*BHID=BHID *FROM=FROM *TO=TO *ZONE=ROCK @INTERVAL=1", "field ROCK is not in file h1"},
      {"compdh  &IN=nothere &OUT=bad @INTERVAL=1", "nothere"},
  };
  for (const auto& c : cases) expect_rejected(project, c.command, c.reason);
  EXPECT_FALSE(project.has_table("bad"));
}

}  // namespace
