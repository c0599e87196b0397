// Whether a prototype holds the reef a model on it is for: the reef of a start model's cells, or of a
// solid cut by the columns of the prototype within a perimeter, against the prototype's box; what lies
// outside told by where it lies, and the boxes that move the prototype over it.
#include "shared/reef_coverage.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "helpers_fixture.h"
#include "platform/datamine/table.h"
#include "shared/reef_solid_columns.h"

using helpers_testing::HelpersTest;

namespace {

namespace dm = platform::dm;

using Sides = std::array<std::array<double, 2>, 3>;  // [axis][low side, high side], m3

void write_table(const std::string& name, const std::vector<std::string>& fields,
                 const std::vector<std::vector<double>>& rows) {
  dm::Table table;
  for (const std::string& field : fields) table.add_field({field});
  for (const auto& values : rows) {
    const auto r = table.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) table.set_number(f, r, values[f]);
  }
  dm::write_table_file(base::resolve("C:\\proj\\" + name), table);
}

// The prototype of the cases: 10 x 10 x 2 m cells from 0, 0, 100, 10 x 10 x 10 of them: X 0 to 100,
// Y 0 to 100, Z 100 to 120.
const PrototypeBox kBox = prototype_box_from_values({0, 0, 100, 10, 10, 2, 10, 10, 10});

using ReefCoverage = HelpersTest;

TEST_F(ReefCoverage, WhatAStartModelsCellsLeaveOutIsToldByTheSideItLiesBeyond) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> cells;  // XC, YC, ZC, XINC, YINC, ZINC
    std::optional<ZBand> band;
    double reef;
    Sides beyond;
  };
  const Case cases[] = {
      {"inside", {{50, 50, 110, 10, 10, 2}}, {}, 200, {}},
      // Z 98.5 to 100.5: 1.5 m of its 10 x 10 m plan below Z 100.
      {"below", {{50, 50, 99.5, 10, 10, 2}}, {}, 200, {{{0, 0}, {0, 0}, {150, 0}}}},
      // Z 118.5 to 120.5: .5 m above Z 120.
      {"above", {{50, 50, 119.5, 10, 10, 2}}, {}, 200, {{{0, 0}, {0, 0}, {0, 50}}}},
      // X -7 to 3: 7 m x 10 m x 2 m west of X 0; X 93 to 103: 3 x 10 x 2 east of X 100.
      {"west and east",
       {{-2, 50, 110, 10, 10, 2}, {98, 50, 110, 10, 10, 2}},
       {},
       400,
       {{{140, 60}, {0, 0}, {0, 0}}}},
      // Y -6 to 4: 6 x 10 x 2 south of Y 0; Y 99 to 109: 9 x 10 x 2 north of Y 100.
      {"south and north",
       {{50, -1, 110, 10, 10, 2}, {50, 104, 110, 10, 10, 2}},
       {},
       400,
       {{{0, 0}, {120, 180}, {0, 0}}}},
      // X -7 to 3, Z 98.5 to 100.5: its whole plan below Z 100 first (10 x 10 x 1.5 = 150), then at the
      // box's levels (Z 100 to 100.5) its part west of X 0 (7 x 10 x .5 = 35); Y 0 to 10 holds the rest.
      {"a corner, each part once", {{-2, 5, 99.5, 10, 10, 2}}, {}, 200, {{{35, 0}, {0, 0}, {150, 0}}}},
      // A band the step keeps on purpose (ZC within 105 to 115): the cell below it is not the reef's.
      {"outside the band kept",
       {{50, 50, 110, 10, 10, 2}, {50, 50, 99.5, 10, 10, 2}},
       ZBand{105, 115},
       200,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_table("stm.dm", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"}, c.cells);
    const ReefCheck check = model_outside("stm.dm", kBox, c.band);
    ASSERT_TRUE(check.outside) << check.not_made;
    const auto& outside = check.outside;
    EXPECT_NEAR(outside->reef, c.reef, 1e-9);
    double total = 0;
    for (std::size_t a = 0; a < 3; ++a)
      for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_NEAR(outside->beyond[a][s], c.beyond[a][s], 1e-9) << "axis " << a << " side " << s;
        total += c.beyond[a][s];
      }
    EXPECT_EQ(outside->leaves_out(), total > 0);
  }
}

TEST_F(ReefCoverage, TheMessageNamesTheReefTheShareWhereAndTheBoxesToChange) {
  const PrototypeBoxes grade{"the Grade block (Unrotated) of Select Block Model Origins",
                             {"X Origin", "Y Origin", "Z Origin"},
                             {"No cells in X", "No cells in Y", "No cells in Z"}};
  // A grid whose plan is worked out from a perimeter (no origin box in X) and of fixed height (no
  // count box in Z): a side no box moves alone is moved by the other box of its axis.
  const PrototypeBoxes panel{"the panel", {"", "Y Origin", "Z Origin"}, {"Cells in X", "Cells in Y", ""}};
  struct Case {
    ReefNames names;
    double reef;
    Sides beyond;
    PrototypeBox box;
    const PrototypeBoxes& boxes;
    const char* told;
  };
  const Case cases[] = {
      // Reef B's start model against the grade prototype from Z 1100 (the cells below are worked from
      // the reef's plane in the demo test): 143,375 of 382,320 m3 is 37.50 %. The low side moves with
      // the origin, which the count then follows.
      {{"B", "B_pgrm", "its start model Bstm"},
       382320,
       {{{0, 0}, {0, 0}, {143375, 0}}},
       prototype_box_from_values({960, 1960, 1100, 20, 20, 2, 30, 27, 35}),
       grade,
       "B_pgrm leaves out 143,375 m3 of reef B, 37.5 % of the 382,320 m3 of its start model Bstm: 143,375 m3 "
       "below Z 1100 (its prototype spans X 960 to 1560, Y 1960 to 2500, Z 1100 to 1170). Change the boxes "
       "\"Z Origin\" and \"No cells in Z\" of the Grade block (Unrotated) of Select Block Model Origins so "
       "that "
       "the prototype takes in the whole reef."},
      // Above and east: the high sides move with the counts alone. 12 of 1,000 m3 is 1.2 %.
      {{"A1", "A1_pgeom", "its start model A1stm"},
       1000,
       {{{0, 10}, {0, 0}, {0, 2}}},
       kBox,
       grade,
       "A1_pgeom leaves out 12 m3 of reef A1, 1.2 % of the 1,000 m3 of its start model A1stm: 2 m3 above Z "
       "120 "
       "and 10 m3 east of X 100 (its prototype spans X 0 to 100, Y 0 to 100, Z 100 to 120). Change the boxes "
       "\"No cells in Z\" and \"No cells in X\" of the Grade block (Unrotated) of Select Block Model Origins "
       "so "
       "that the prototype takes in the whole reef."},
      // A share too small for one decimal is said to be below it: 1 of 10,000 m3.
      {{"C", "The grid", "its solid"},
       10000,
       {{{0.5, 0}, {0, 0}, {0, 0.5}}},
       kBox,
       panel,
       "The grid leaves out 1 m3 of reef C, less than 0.1 % of the 10,000 m3 of its solid: 1 m3 above Z 120 "
       "and "
       "1 m3 west of X 0 (its prototype spans X 0 to 100, Y 0 to 100, Z 100 to 120). Change the boxes \"Z "
       "Origin\" and \"Cells in X\" of the panel so that the prototype takes in the whole reef."},
      // One tolerance, for what rounding leaves of the whole: max(.001, 1E-9 x 1,000) = .001 m3. Below
      // .0008 and above .0007 m3 leave out .0015 in all, more than it though neither side does: the
      // larger side is named, and what is left unnamed (.0007) is within it.
      {{"A1", "A1_pgeom", "its start model A1stm"},
       1000,
       {{{0, 0}, {0, 0}, {0.0008, 0.0007}}},
       kBox,
       grade,
       "A1_pgeom leaves out less than 1 m3 of reef A1, less than 0.1 % of the 1,000 m3 of its start model "
       "A1stm: less than 1 m3 below Z 100 (its prototype spans X 0 to 100, Y 0 to 100, Z 100 to 120). Change "
       "the boxes \"Z Origin\" and \"No cells in Z\" of the Grade block (Unrotated) of Select Block Model "
       "Origins so that the prototype takes in the whole reef."},
  };
  for (const Case& c : cases) {
    ReefOutside outside;
    outside.reef = c.reef;
    outside.beyond = c.beyond;
    EXPECT_TRUE(outside.leaves_out());
    EXPECT_EQ(reef_left_out_text(c.names, outside, c.box, c.boxes), c.told);
  }
}

// A slab 2 m thick under the plane Z = 110 + .1 X, over X 0 to 40, Y 0 to 40, each face two triangles
// whose shared diagonal runs from (0, 0) to (40, 40), through the centres of the columns (5, 5),
// (15, 15), ...: a line there meets both triangles of a face at one height, which is one crossing.
// WFVALUE 7; a second solid of WFVALUE 2 lies 60 m below it, under every column. Written as
// <name>_pt and <name>_tr, with the extra points and triangles given.
void write_slabs(const std::string& name = "reef", const std::vector<std::vector<double>>& extra_points = {},
                 const std::vector<std::vector<double>>& extra_triangles = {}) {
  std::vector<std::vector<double>> points, triangles;
  const auto slab = [&](double base_id, double z0, double wfvalue) {
    const double corners[4][2] = {{0, 0}, {40, 0}, {0, 40}, {40, 40}};
    for (int level = 0; level < 2; ++level)
      for (int k = 0; k < 4; ++k)
        points.push_back(
            {base_id + 4 * level + k, corners[k][0], corners[k][1], z0 + 0.1 * corners[k][0] - 2 * level});
    const double a = base_id, b = a + 1, c = a + 2, d = a + 3;  // top: a b / c d
    const double e = a + 4, f = a + 5, g = a + 6, h = a + 7;    // base
    for (const auto& t : std::vector<std::array<double, 3>>{{a, b, d},
                                                            {a, d, c},
                                                            {e, h, f},
                                                            {e, g, h},
                                                            {a, f, b},
                                                            {a, e, f},
                                                            {b, h, d},
                                                            {b, f, h},
                                                            {d, g, c},
                                                            {d, h, g},
                                                            {c, e, a},
                                                            {c, g, e}})
      triangles.push_back({t[0], t[1], t[2], wfvalue});
  };
  slab(1, 110, 7);
  slab(11, 50, 2);
  points.insert(points.end(), extra_points.begin(), extra_points.end());
  triangles.insert(triangles.end(), extra_triangles.begin(), extra_triangles.end());
  write_table(name + "_pt.dm", {"PID", "XP", "YP", "ZP"}, points);
  write_table(name + "_tr.dm", {"PID1", "PID2", "PID3", "WFVALUE"}, triangles);
}

// Perimeters of the information-effect kind: DOM 1 over X 0 to 30, DOM 2 over X 30 to 40 (both Y 0
// to 40), and DOM 4 east of the slab (X 200 to 240), where no column meets it.
void write_info_perimeters() {
  std::vector<std::vector<double>> rows;
  for (const auto& [dom, west, east] :
       std::vector<std::array<double, 3>>{{1, 0, 30}, {2, 30, 40}, {4, 200, 240}})
    for (const auto& [x, y] :
         std::vector<std::array<double, 2>>{{west, 0}, {east, 0}, {east, 40}, {west, 40}})
      rows.push_back({dom, x, y, dom});
  write_table("info_per.dm", {"PVALUE", "XP", "YP", "DOM"}, rows);
}

TEST_F(ReefCoverage, ASolidIsReadDownTheColumnsOfThePrototypeInsideThePerimeter) {
  write_slabs();
  write_info_perimeters();
  // A flat surface at Z 111 over the whole slab.
  write_table("topo_pt.dm", {"PID", "XP", "YP", "ZP"},
              {{1, -10, -10, 111}, {2, 50, -10, 111}, {3, 50, 50, 111}, {4, -10, 50, 111}});
  write_table("topo_tr.dm", {"PID1", "PID2", "PID3"}, {{1, 2, 3}, {1, 3, 4}});
  // The prototype: 10 x 10 x 2 m cells from 0, 0, 100, 2 x 3 x 6 of them: X 0 to 20, Y 0 to 30,
  // Z 100 to 112. Its columns are centred on X 5, 15, 25, 35 and Y 5, 15, 25, 35 (100 m2 each); down
  // the column at X the slab spans 108 + .1 X to 110 + .1 X: 108.5-110.5 at X 5, 109.5-111.5 at 15,
  // 110.5-112.5 at 25 and 111.5-113.5 at 35.
  const PrototypeBox box = prototype_box_from_values({0, 0, 100, 10, 10, 2, 2, 3, 6});
  struct Case {
    const char* name;
    double dom;
    bool below_surface;
    double reef;
    Sides beyond;
  };
  const Case cases[] = {
      // DOM 1: columns X 5, 15, 25, four rows each: 12 x 100 m2 x 2 m = 2,400 m3. Above Z 112: .5 m at
      // X 25 (4 x 50 = 200). East of X 20, at the box's levels: X 25's 110.5 to 112 (4 x 150 = 600).
      // North of Y 30 within X 0 to 20: row Y 35 at X 5 and 15, 2 m each (2 x 200 = 400).
      {"within DOM 1", 1, false, 2400, {{{0, 600}, {0, 400}, {0, 200}}}},
      // Below the surface at 111: X 5 keeps 2 m, X 15 1.5 m (109.5 to 111), X 25 .5 m (110.5 to 111):
      // 4 x 100 x 4 = 1,600 m3. East: X 25's .5 m (4 x 50 = 200); north: Y 35's 2 + 1.5 m (350).
      {"below the surface", 1, true, 1600, {{{0, 200}, {0, 350}, {0, 0}}}},
      // DOM 2: the column X 35 alone, 4 x 100 x 2 = 800 m3: 1.5 m above Z 112 (600), and its .5 m at the
      // box's levels (111.5 to 112) east of X 20 (200): all of it.
      {"within DOM 2", 2, false, 800, {{{0, 200}, {0, 0}, {0, 600}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReefSolid solid;
    solid.triangles = "reef_tr.dm";
    solid.points = "reef_pt.dm";
    solid.wfvalue = 7;
    solid.perimeter = "info_per.dm";
    solid.perimeter_records = {{"DOM", c.dom}};
    if (c.below_surface) {
      solid.surface_triangles = "topo_tr.dm";
      solid.surface_points = "topo_pt.dm";
    }
    const ReefCheck check = solid_outside(solid, box);
    ASSERT_TRUE(check.outside) << check.not_made;
    EXPECT_EQ(check.skipped, "");
    const auto& outside = check.outside;
    EXPECT_NEAR(outside->reef, c.reef, 1e-6);
    for (std::size_t a = 0; a < 3; ++a)
      for (std::size_t s = 0; s < 2; ++s)
        EXPECT_NEAR(outside->beyond[a][s], c.beyond[a][s], 1e-6) << "axis " << a << " side " << s;
  }
}

// The prototype of the checks below: 10 x 10 x 2 m cells from 0, 0, 100, 4 x 4 x 10 of them (X 0 to
// 40, Y 0 to 40, Z 100 to 120), over the whole slab of WFVALUE 7, which spans 108 + .1 X to 110 + .1 X:
// at most 112.5 in the column at X 25, 113.5 at X 35.
const PrototypeBox kSlabBox = prototype_box_from_values({0, 0, 100, 10, 10, 2, 4, 4, 10});
const PrototypeBoxes kStartBlock{"the Start block (Unrotated) of Select Block Model Origins",
                                 {"X Origin", "Y Origin", "Z Origin"},
                                 {"No cells in X", "No cells in Y", "No cells in Z"}};

TEST_F(ReefCoverage, ACheckThatCannotBeMadeIsToldAsNotMade) {
  write_slabs();
  write_info_perimeters();
  // The slab again with two more triangles of WFVALUE 7 whose corners have no place: point 30 has
  // XP absent (-1E+30), point 31 ZP 1E+30, and point 34 is none. Point 33 has no PID.
  write_slabs("absent", {{30, -1e30, 5, 110}, {31, 5, 5, 1e30}, {32, 5, 15, 110}, {-1e30, 15, 15, 110}},
              {{30, 31, 32, 7}, {32, 34, 31, 7}});
  write_table("stm.dm", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"}, {{50, 50, 130, 10, 10, 2}});
  write_table("points.dm", {"XC", "YC", "ZC", "XINC", "YINC"}, {{50, 50, 110, 10, 10}});
  // One cell inside the box, one without its ZINC (absent).
  write_table("stm2.dm", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"},
              {{50, 50, 110, 10, 10, 2}, {60, 50, 110, 10, 10, -1e30}});
  const ReefNames names{"A", "Astm", "its solid"};
  struct Case {
    const char* name;
    std::string triangles;
    double wfvalue;
    std::optional<std::pair<std::string, double>> records;
    const char* told;
  };
  const Case cases[] = {
      {"no triangle of the reef's WFVALUE",
       "reef",
       9,
       {{"DOM", 1}},
       "Whether Astm holds the whole of reef A was not checked: reef_tr holds no triangle of WFVALUE 9."},
      {"a wireframe that cannot be read (there is none: its points are read first)",
       "none",
       7,
       {{"DOM", 1}},
       "Whether Astm holds the whole of reef A was not checked: none_pt cannot be read."},
      {"no perimeter of the domain",
       "reef",
       7,
       {{"DOM", 3}},
       "Whether Astm holds the whole of reef A was not checked: info_per holds no perimeter with DOM 3."},
      {"a perimeter and a solid that do not meet",
       "reef",
       7,
       {{"DOM", 4}},
       "Whether Astm holds the whole of reef A was not checked: no column of the prototype whose centre lies "
       "inside the perimeters of info_per with DOM 4 passes through the triangles of reef_tr (WFVALUE 7)."},
      // DOM 1 holds the columns X 5, 15 and 25, all inside the box: 12 x 100 m2 x 2 m = 2,400 m3 held
      // whole, but measured without the two triangles that have no place.
      {"points without coordinates",
       "absent",
       7,
       {{"DOM", 1}},
       "Whether Astm holds the whole of reef A was checked without 2 triangles of absent_tr (WFVALUE 7) with "
       "a corner that absent_pt does not place (no such point, or one without PID, XP, YP or ZP)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReefSolid solid{
        c.triangles + "_tr.dm", c.triangles + "_pt.dm", c.wfvalue, "info_per.dm", c.records, "", ""};
    const ReefCheck check = solid_outside(solid, kSlabBox);
    EXPECT_EQ(reef_check_text(names, check, kSlabBox, kStartBlock), c.told);
    if (check.outside) {
      EXPECT_NEAR(check.outside->reef, 2400, 1e-6);
    }
  }
  // A start model that cannot be read, lacks a field, or holds no cell within the band kept.
  const struct {
    const char* start_model;
    std::optional<ZBand> band;
    const char* told;
  } start_cases[] = {
      {"missing.dm", {}, "Whether B_pgrm holds the whole of reef B was not checked: missing cannot be read."},
      {"points.dm",
       {},
       "Whether B_pgrm holds the whole of reef B was not checked: points has no field ZINC."},
      // Its one cell's centre, Z 130, lies above the band 105 to 115.
      {"stm.dm", ZBand{105, 115},
       "Whether B_pgrm holds the whole of reef B was not checked: stm holds no cell with its centre between "
       "Z "
       "105 and 115."},
      {"stm2.dm",
       {},
       "Whether B_pgrm holds the whole of reef B was checked without 1 record of stm2 that has no number in "
       "XC, YC, ZC, XINC, YINC or ZINC, or a size not above 0."},
  };
  for (const auto& c : start_cases) {
    SCOPED_TRACE(c.start_model);
    EXPECT_EQ(start_model_left_out("B", "B_pgrm", c.start_model, kBox, kStartBlock, c.band), c.told);
  }
}

TEST_F(ReefCoverage, AColumnOnThePerimetersEdgeIsCountedAsTheStepCountsIt) {
  write_slabs();
  // A perimeter drawn through column centres: X 5 to 25, Y 5 to 35. The columns centred on X 5, 15, 25
  // and Y 5, 15, 25, 35 lie inside or on its edges, and a centre on an edge is inside: 3 x 4 = 12
  // columns, each through the slab's 2 m: 12 x 100 m2 x 2 m = 2,400 m3, all inside the box.
  write_table("edge_per.dm", {"PVALUE", "XP", "YP"}, {{1, 5, 5}, {1, 25, 5}, {1, 25, 35}, {1, 5, 35}});
  ReefSolid solid{"reef_tr.dm", "reef_pt.dm", 7, "edge_per.dm", {}, "", ""};
  const ReefCheck check = solid_outside(solid, kSlabBox);
  ASSERT_TRUE(check.outside) << check.not_made;
  EXPECT_NEAR(check.outside->reef, 2400, 1e-6);
  EXPECT_FALSE(check.outside->leaves_out());
  // The step keeps a start model's cells by their centres inside the perimeter: of the 16 column
  // centres of the box it keeps the same 12.
  std::vector<std::vector<std::string>> centres;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) centres.push_back({std::to_string(5 + 10 * i), std::to_string(5 + 10 * j)});
  project.write_table("cells", {"XC", "YC"}, centres);
  project.run("selexy  &IN=cells &PERIM=edge_per &OUT=kept *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
  EXPECT_EQ(project.read_table("kept").rows(), 12u);
}

}  // namespace
