#pragma once
// A closed sphere of radius 4000 about (5000, 5000, 100) as a wireframe of the current project: 250
// meridians, 100 bands, the top and bottom bands fans about the poles: 250 x 2 + 250 x 98 x 2 =
// 49,500 triangles.
#include <cmath>
#include <numbers>
#include <string>

#include "base/drives.h"
#include "platform/datamine/table.h"

namespace bench_support {

inline void write_sphere_wireframe(const std::string& triangle_file, const std::string& point_file) {
  using platform::dm::FieldType;
  using platform::dm::Table;
  constexpr int kMeridians = 250, kBands = 100;
  Table points, triangles;
  for (const char* f : {"PID", "XP", "YP", "ZP"}) points.add_field({f, FieldType::Numeric, 0});
  for (const char* f : {"TRIANGLE", "PID1", "PID2", "PID3"}) triangles.add_field({f, FieldType::Numeric, 0});
  const auto add_point = [&](double x, double y, double z) {
    const auto r = points.add_row();
    const double values[] = {static_cast<double>(r + 1), 5000 + x, 5000 + y, 100 + z};
    for (std::size_t f = 0; f < 4; ++f) points.set_number(f, r, values[f]);
    return static_cast<double>(r + 1);
  };
  const auto add_triangle = [&](double a, double b, double c) {
    const auto r = triangles.add_row();
    const double values[] = {static_cast<double>(r + 1), a, b, c};
    for (std::size_t f = 0; f < 4; ++f) triangles.set_number(f, r, values[f]);
  };
  const double top = add_point(0, 0, 4000), bottom = add_point(0, 0, -4000);
  const auto ring_point = [&](int band, int meridian) {  // band 1 .. kBands - 1
    return 3 + (band - 1) * kMeridians + meridian % kMeridians;
  };
  for (int band = 1; band < kBands; ++band) {
    const double polar = std::numbers::pi * band / kBands;
    for (int m = 0; m < kMeridians; ++m) {
      const double azimuth = 2 * std::numbers::pi * m / kMeridians;
      add_point(4000 * std::sin(polar) * std::cos(azimuth), 4000 * std::sin(polar) * std::sin(azimuth),
                4000 * std::cos(polar));
    }
  }
  for (int m = 0; m < kMeridians; ++m) {
    add_triangle(top, ring_point(1, m), ring_point(1, m + 1));
    add_triangle(bottom, ring_point(kBands - 1, m + 1), ring_point(kBands - 1, m));
    for (int band = 1; band + 1 < kBands; ++band) {
      add_triangle(ring_point(band, m), ring_point(band + 1, m), ring_point(band + 1, m + 1));
      add_triangle(ring_point(band, m), ring_point(band + 1, m + 1), ring_point(band, m + 1));
    }
  }
  platform::dm::write_table_file(base::resolve(triangle_file + ".dm"), triangles);
  platform::dm::write_table_file(base::resolve(point_file + ".dm"), points);
}

}  // namespace bench_support
