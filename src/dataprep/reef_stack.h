#pragma once
// The reef stack of a fault block: sixteen reefs from the lowest upwards, each with the display
// colour of its surface and the vertical distance from its surface to the next one up.
#include <array>

struct StackedReef {
  int position;  // 2 to 17: the number of its working string t<position>_per
  const char* code;
  int colour;
  double distance;  // m to the next reef's surface
};

inline constexpr std::array<StackedReef, 16> kReefStack{{
    {2, "ECBA", 2, 4},
    {3, "ECBAQ", 3, 8},
    {4, "ECB", 4, 5},
    {5, "ECBQ", 5, 11},
    {6, "ECMC", 17, 4},
    {7, "ECMQ", 6, 2.5},
    {8, "ECT", 7, 4},
    {9, "ED", 8, 15},
    {10, "MAC", 9, 8},
    {11, "MAD", 10, 9},
    {12, "MIB", 11, 7},
    {13, "MIT", 12, 13},
    {14, "MIQ", 13, 3},
    {15, "MBB", 14, 4},
    {16, "MBT", 35, 19},
    {17, "VCR", 16, 2},
}};
