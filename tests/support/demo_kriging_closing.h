#pragma once
// What "Grade Estimation" of the demo's reef A1 and AU tells at its end on the road's blocks: "Complete",
// then the cells no search volume reached, counted by hand from the demo's definition.
//
// The cells. The start model has columns of 10 x 10 m (from X 950, Y 1950); a column whose centre lies
// in the project perimeter (X 960 to 1560, Y 1960 to 2500) and in the reef solid (X 950 to 1550, Y 1950
// to 2550) holds reef between A1's top at its centre, the plane 1150 - 0.08 (X - 1000) + 0.03
// (Y - 2000), and its base 1.6 m below. A cell of the grade model (20 x 20 m from X 960, Y 1960: four
// start columns) holds reef where one of its four columns has reef within the cell's own levels.
// Counted over the 30 x 27 columns of cells: 1,933 cells of 2 m (Z from 1100); 3,056 of 1 m.
//
// The samples. Each domain is estimated from the composites within its soft boundary (DOM 101: X 1000
// to 1200, DOM 102: X 1350 to 1500, both Y 2100 to 2300): the two 1 m halves of A1's intercept in each
// hole there, 12 in domain 1 (6 holes) and 10 in domain 2 (5 holes). The cells of a domain are those
// whose centre lies west (1) or east (2) of X 1300.
//
// The reach. The third, largest search volume is the ellipsoid 300 x 180 x 15 m (100 x 60 x 5 times
// the factor 3), its long axis turned 35 degrees about Z: a sample lies in it when its offset from the
// cell's centre, turned 35 degrees clockwise, has (u / 300)^2 + (v / 180)^2 + (dz / 15)^2 <= 1. The
// smaller volumes lie inside it and ask for 4 samples where it asks for 2, so a cell is left to its
// global mean exactly when fewer than 2 samples of its domain lie in that ellipsoid. Checked cell by
// cell against the 22 composites: 131 cells of domain 1 and 98 of domain 2 (2 m cells); 202 and 157
// (1 m cells) - along the reef's edges and either side of X 1300, out of the soft boundaries' reach.
//
// The global means. The mean, per domain, of the declustering cells' means (cells of 100 x 100 x 500 m
// from X 960, Y 1960, Z 900; grades cut at 30) of all the domain's A1 composites, the missing assay
// left out: domain 1, 36 composites in 13 cells, 1.556913; domain 2, 27 composites in 12 cells,
// 2.140803 (single precision, 7 digits). Their plain means are 1.594878 and 2.179715.
//
// In the rotated space (a turn of 30 degrees clockwise about Z round 1260, 2230) the start columns and
// the grade cells (20 x 20 x 2 m, 40 x 39 columns from X 860, Y 1840, Z 1040) are laid out in the turned
// frame; each start column's centre, turned back, must lie in the project perimeter and the solid as
// above, which leaves 1,981 cells. The composites and the soft boundaries turn with the data, while the
// ellipsoid keeps its 35 degrees in the turned frame and so meets the samples at another angle: 85
// cells of domain 1 and 48 of domain 2 are out of reach. The declustering cells are laid out in the
// turned frame too (100 x 100 x 500 m from X 860, Y 1840, Z 900), which moves the global means: domain
// 1, 11 cells, 1.59477; domain 2, 10 cells, 2.133741.
namespace testing_support {

// Cells of 20 x 20 x 2 m: 229 of 1,933 is 11.8 %.
inline constexpr const char* kDemoKrigingClosing =
    "Complete\n\nA1, AU: 229 of the 1,933 cells estimated (12 %) had no sample in any search volume and "
    "carry their domain's global mean as AUOK and AUSK (domain 1: 131 cells at 1.556913; domain 2: 98 "
    "cells at 2.140803)";

// Cells of 20 x 20 x 1 m: 359 of 3,056 is 11.7 %.
inline constexpr const char* kDemoKrigingClosingThinCells =
    "Complete\n\nA1, AU: 359 of the 3,056 cells estimated (12 %) had no sample in any search volume and "
    "carry their domain's global mean as AUOK and AUSK (domain 1: 202 cells at 1.556913; domain 2: 157 "
    "cells at 2.140803)";

// The same run in the rotated space: 133 of 1,981 is 6.7 %.
inline constexpr const char* kDemoKrigingClosingRotated =
    "Complete\n\nA1, AU: 133 of the 1,981 cells estimated (7 %) had no sample in any search volume and "
    "carry their domain's global mean as AUOK and AUSK (domain 1: 85 cells at 1.59477; domain 2: 48 "
    "cells at 2.133741)";

}  // namespace testing_support
