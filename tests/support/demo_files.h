#pragma once
// The files of the demo project (data/demo) of the source tree a test was built from, and what its
// zone files say: the reef intervals of each hole, as composites over whole reefs must reproduce them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/datamine/table.h"

namespace testing_support {

// A reef of the demo as its generator plants it: the plane of its top through `level` at 1000, 2000,
// dipping east, its vertical thickness below that, and its box on the reef form under site profile 1.
struct DemoReef {
  const char* code;
  int box;
  double level, thickness;
  double top(double x, double y) const { return level - 0.08 * (x - 1000) + 0.03 * (y - 2000); }
};
inline constexpr DemoReef kDemoReefs[] = {{"A1", 13, 1150, 1.6}, {"B", 20, 1120, 1.2}, {"C", 25, 1090, 2}};

// What "Select Data" tells when it cuts the demo's sample files to its project perimeter resbdyst,
// which holds every hole: all the import's samples stay (BHADD 1559, BHARC 463, BHA both).
inline constexpr const char* kDemoPerimeterSelection =
    "Complete\n\n"
    "bha held 2022 samples and now holds the 2022 within the project perimeter project_per; bha_orig keeps "
    "it as "
    "it was.\n"
    "bhadd held 1559 samples and now holds the 1559 within the project perimeter project_per; bhadd_orig "
    "keeps "
    "it as it was.\n"
    "bharc held 463 samples and now holds the 463 within the project perimeter project_per; bharc_orig keeps "
    "it "
    "as it was.";

inline std::filesystem::path demo_folder() {
  return std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
}

// The index of a field the test expects in a table (a failure names it when it is missing).
inline std::size_t field(const platform::dm::Table& table, const char* name) {
  const int f = table.find(name);
  EXPECT_GE(f, 0) << name;
  return static_cast<std::size_t>(f);
}

// "BHID REEF FROM-TO" of each reef interval of a zone CSV of the demo (ddzone.csv, rczone.csv).
inline std::multiset<std::string> demo_reef_intervals(const char* csv) {
  std::multiset<std::string> intervals;
  std::ifstream in(demo_folder() / csv);
  for (std::string line; std::getline(in, line);) {
    std::istringstream items(line);
    std::string hole, from, to, reef;
    std::getline(items, hole, ',');
    std::getline(items, from, ',');
    std::getline(items, to, ',');
    std::getline(items, reef, ',');
    if (!reef.empty()) intervals.insert(hole + " " + reef + " " + from + "-" + to);
  }
  return intervals;
}

// The same of the composites of a file that carry a reef code.
inline std::multiset<std::string> reef_composites(const platform::dm::Table& comp) {
  const auto field = [&](const char* name) { return static_cast<std::size_t>(comp.find(name)); };
  std::multiset<std::string> got;
  for (std::size_t r = 0; r < comp.rows(); ++r)
    if (!comp.text(field("REEF"), r).empty())
      got.insert(std::string(comp.text(field("BHID"), r)) + " " + std::string(comp.text(field("REEF"), r)) +
                 " " + comp.value_text(field("FROM"), r) + "-" + comp.value_text(field("TO"), r));
  return got;
}

}  // namespace testing_support
