#pragma once
// A concave perimeter for the tests of the surfaces made from strings (surtri, make-the-dtm), as
// rows for DatamineProject::write_table, worked by hand.
#include <string>
#include <vector>

namespace dm_testing {

inline const std::vector<std::string> kStringFields{"PVALUE", "PTN", "XP", "YP", "ZP"};

// A chevron at ZP 5, A (0,0) B (4,6) C (8,0) D (8,2) E (4,9) F (0,3), its notch A B C pointing up
// into it. Shoelace, sum of x_i y_i+1 - x_i+1 y_i = 0 - 48 + 16 + 64 + 12 + 0 = 44: area 22, and
// as a simple polygon of 6 corners its inside takes 4 triangles, however they are cut. Its convex
// hull A C D E F has area (0 + 16 + 64 + 12 + 0) / 2 = 46; the notch A B C outside the chevron is
// 8 x 6 / 2 = 24, one triangle.
//
// Its corners alone triangulate across it: the circle through A, D, F has its centre at
// (3.875, 1.5) and radius^2 3.875^2 + 1.5^2 = 17.27, and B (0.125^2 + 4.5^2 = 20.27), C (4.125^2 +
// 1.5^2 = 19.27) and E lie outside it, so A D F is a Delaunay triangle; its edge D F passes under B
// at (4, 2.5), through the notch, crossing the sides A B and B C.
//
// With the sides as edges, each arm is a quadrilateral cut by its Delaunay diagonal:
// - left, the parallelogram A B E F: B F, as its opposite corners A and E see it under 33.7
//   degrees each (A->B (4,6), A->F (0,3): cos = 18 / (7.21 x 3) = 0.832), 67.4 < 180;
// - right, B C D E: B D, seen from C under 33.7 degrees (C->B (-4,6), C->D (0,2): cos 0.832) and
//   from E under 29.7 (E->B (0,-3), E->D (4,-7): cos 21 / (3 x 8.06) = 0.868), 63.4 < 180.
// The inside: A B F, B E F, B C D, B D E.
//
// `closed`: the first point repeated at the end (a closed string).
inline std::vector<std::vector<std::string>> chevron(bool closed) {
  std::vector<std::vector<std::string>> rows{{"1", "1", "0", "0", "5"}, {"1", "2", "4", "6", "5"},
                                             {"1", "3", "8", "0", "5"}, {"1", "4", "8", "2", "5"},
                                             {"1", "5", "4", "9", "5"}, {"1", "6", "0", "3", "5"}};
  if (closed) rows.push_back({"1", "7", "0", "0", "5"});
  return rows;
}

}  // namespace dm_testing
