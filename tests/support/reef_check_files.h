#pragma once
// Small start models, reef wireframes, surfaces and perimeters in the test project C:\proj, as the
// steps that make them leave them: what a step's check of whether a prototype holds the reef reads.
// Files are named without ".dm".
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "support/numeric_table.h"

namespace testing_support {

// A start model of whole cells, each {XC, YC, ZC, XINC, YINC, ZINC}.
inline void write_start_model(const std::string& name, const std::vector<std::vector<double>>& cells) {
  write_numeric_table(name, {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"}, cells);
}

// A rectangle of plan.
struct PlanRectangle {
  double west = 0, south = 0, east = 0, north = 0;
  // Its corners, anticlockwise from the south-west one.
  std::array<std::pair<double, double>, 4> corners() const {
    return {{{west, south}, {east, south}, {east, north}, {west, north}}};
  }
};

// One flat slab of reef over `plan`, from Z `base` to Z `top`, for each of `wfvalues`: its triangles
// in `triangles` (PID1, PID2, PID3, WFVALUE), its points in `points` (PID, XP, YP, ZP). Its top and
// base are two triangles each; its upright sides meet no vertical line, so they add nothing to what is
// read down a prototype's columns, and are left out.
inline void write_reef_slabs(const std::string& triangles, const std::string& points,
                             const std::vector<double>& wfvalues, const PlanRectangle& plan, double base,
                             double top) {
  std::vector<std::vector<double>> pt, tr;
  for (const double wfvalue : wfvalues) {
    const double first = static_cast<double>(pt.size()) + 1;
    for (const double z : {top, base})
      for (const auto& [x, y] : plan.corners()) pt.push_back({static_cast<double>(pt.size()) + 1, x, y, z});
    for (const auto& [p, q, r] : {std::array{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}})
      tr.push_back({first + p, first + q, first + r, wfvalue});
  }
  write_numeric_table(points, {"PID", "XP", "YP", "ZP"}, pt);
  write_numeric_table(triangles, {"PID1", "PID2", "PID3", "WFVALUE"}, tr);
}

// A flat surface over `plan` at Z `z`: two triangles.
inline void write_flat_surface(const std::string& triangles, const std::string& points,
                               const PlanRectangle& plan, double z) {
  std::vector<std::vector<double>> pt;
  for (const auto& [x, y] : plan.corners()) pt.push_back({static_cast<double>(pt.size()) + 1, x, y, z});
  write_numeric_table(points, {"PID", "XP", "YP", "ZP"}, pt);
  write_numeric_table(triangles, {"PID1", "PID2", "PID3"}, {{1, 2, 3}, {1, 3, 4}});
}

// Perimeters around `plan` (XP, YP): one string (PVALUE 1, 2, ...) for each of `values`, its records
// carrying the value in `field` ("DOM"); one string, PVALUE 1, when no field is given.
inline void write_rectangle_perimeter(const std::string& name, const PlanRectangle& plan,
                                      const std::string& field = "", const std::vector<double>& values = {}) {
  std::vector<std::string> fields{"PVALUE", "XP", "YP"};
  if (!field.empty()) fields.push_back(field);
  std::vector<std::vector<double>> rows;
  const std::size_t strings = field.empty() ? 1 : values.size();
  for (std::size_t k = 0; k < strings; ++k)
    for (const auto& [x, y] : plan.corners()) {
      rows.push_back({static_cast<double>(k) + 1, x, y});
      if (!field.empty()) rows.back().push_back(values[k]);
    }
  write_numeric_table(name, fields, rows);
}

}  // namespace testing_support
