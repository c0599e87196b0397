#pragma once
// Small wireframes for the tests of the wireframe commands, as rows for DatamineProject::write_table:
// the unit cube as a closed solid of 12 triangles.
#include <string>
#include <vector>

namespace dm_testing {

using Rows = std::vector<std::vector<std::string>>;

inline const std::vector<std::string> kPointFields{"PID", "XP", "YP", "ZP"};
inline const std::vector<std::string> kTriangleFields{"TRIANGLE", "PID1",   "PID2",
                                                      "PID3",     "COLOUR", "WFVALUE"};

// The corners of the box [x0, x0+1] x [0,1] x [z0, z0+1] as points first+1 .. first+8: 1-4 the
// bottom (0,0) (1,0) (1,1) (0,1), 5-8 the top above them.
inline Rows cube_points(int first, double x0, double z0 = 0) {
  Rows rows;
  const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int i = 0; i < 8; ++i)
    rows.push_back({std::to_string(first + i + 1), std::to_string(x0 + corners[i][0]),
                    std::to_string(corners[i][1]), std::to_string(z0 + corners[i][2])});
  return rows;
}

// Its 12 triangles, two per face, numbered from `name`: every edge is shared by two triangles.
inline Rows cube_triangles(int first, int name, const std::string& colour, const std::string& wfvalue) {
  const int faces[12][3] = {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}, {5, 7, 8}, {1, 2, 6}, {1, 6, 5},
                            {4, 3, 7}, {4, 7, 8}, {1, 4, 8}, {1, 8, 5}, {2, 3, 7}, {2, 7, 6}};
  Rows rows;
  for (int t = 0; t < 12; ++t)
    rows.push_back({std::to_string(name + t), std::to_string(first + faces[t][0]),
                    std::to_string(first + faces[t][1]), std::to_string(first + faces[t][2]), colour,
                    wfvalue});
  return rows;
}

inline Rows joined(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace dm_testing
