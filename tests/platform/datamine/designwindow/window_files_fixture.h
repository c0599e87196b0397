#pragma once
// Small files of every kind the design window draws, for the tests of loading, the list of objects,
// the query and the framing: all of them lie round (1000, 2000) and a block model at 1150 m.
//
//   pera         strings: PVALUE 1 a square 1000-1010 x 2000-2010 at Z 1150 (COLOUR 5), PVALUE 2 a
//                line from (1000, 2020) to (1010, 2020) at Z 1150 (COLOUR 6)
//   pts          points XPT, YPT, ZPT: (1020, 2000, 1150) and (1020, 2010, 1150), COLOUR 3
//   xyz          points named X, Y, Z (and SDIP): (1030, 2000, 1150)
//   tri_tr/_pt   a wireframe of two triangles over the square 1040-1050 x 2000-2010 at Z 1140
//   holes        drillholes BHID, FROM, TO, X, Y, Z, AU: hole H1 straight down at (1060, 2005), two
//                samples of 2 m centred at Z 1151 and 1149, AU 1.5 and 3
//   blocks       a block model of one layer of four 10 x 10 x 10 m cells centred at Z 1150 (from 1145
//                to 1155) at X 1005 and 1015, Y 2005 and 2015, AU 0.5, 1, 2, 4
//   stats        a table the window cannot draw: REEF, AU
#include "../dm_fixture.h"

namespace window_testing {

inline void write_window_files(const dm_testing::DatamineProject& project) {
  project.write_table("pera", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                      {{"1", "1", "1000", "2000", "1150", "5"},
                       {"1", "2", "1010", "2000", "1150", "5"},
                       {"1", "3", "1010", "2010", "1150", "5"},
                       {"1", "4", "1000", "2010", "1150", "5"},
                       {"2", "1", "1000", "2020", "1150", "6"},
                       {"2", "2", "1010", "2020", "1150", "6"}});
  project.write_table("pts", {"XPT", "YPT", "ZPT", "COLOUR"},
                      {{"1020", "2000", "1150", "3"}, {"1020", "2010", "1150", "3"}});
  project.write_table("xyz", {"X", "Y", "Z", "SDIP"}, {{"1030", "2000", "1150", "12"}});
  project.write_table("tri_pt", {"PID", "XP", "YP", "ZP"},
                      {{"1", "1040", "2000", "1140"},
                       {"2", "1050", "2000", "1140"},
                       {"3", "1050", "2010", "1140"},
                       {"4", "1040", "2010", "1140"}});
  project.write_table("tri_tr", {"PID1", "PID2", "PID3"}, {{"1", "2", "3"}, {"1", "3", "4"}});
  project.write_table(
      "holes", {"BHID:A8", "FROM", "TO", "X", "Y", "Z", "AU"},
      {{"H1", "0", "2", "1060", "2005", "1151", "1.5"}, {"H1", "2", "4", "1060", "2005", "1149", "3"}});
  project.write_table("blocks", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "AU"},
                      {{"1005", "2005", "1150", "10", "10", "10", "0.5"},
                       {"1015", "2005", "1150", "10", "10", "10", "1"},
                       {"1005", "2015", "1150", "10", "10", "10", "2"},
                       {"1015", "2015", "1150", "10", "10", "10", "4"}});
  project.write_table("stats", {"REEF:A8", "AU"}, {{"A1", "2.5"}});
}

}  // namespace window_testing
