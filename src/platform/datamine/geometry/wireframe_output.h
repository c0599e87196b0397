#pragma once
// Wireframes that commands build (ellipse, surtri) written as the package keeps them: a point file
// PID, XP, YP, ZP and a triangle file TRIANGLE, PID1, PID2, PID3, numbered from 1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/geometry/constrained_delaunay.h"
#include "platform/datamine/geometry/rotation.h"

namespace platform::dm {

struct BuiltWireframe {
  std::vector<Vector3> points;
  std::vector<PlanTriangle> triangles;
};

// The point file and the triangle file as tables.
Table wireframe_point_table(const BuiltWireframe& wireframe);
Table wireframe_point_table(const std::vector<Vector3>& points);
Table wireframe_triangle_table(const BuiltWireframe& wireframe);
// A triangulation's triangles by 32-bit point numbers (the surfaces made have fewer than 2^32 points):
// a third of what the triangulation takes, so that it can go before the tables are made.
using CompactTriangles = std::vector<std::array<std::uint32_t, 3>>;
CompactTriangles compact_triangles(const PlanTriangulation& surface);
Table wireframe_triangle_table(const CompactTriangles& triangles);

// Writes the triangle and the point file; both names are checked before either is written, so a
// name that cannot be written leaves both files as they were.
void write_wireframe(const CommandContext& context, const std::string& triangle_file,
                     const std::string& point_file, const BuiltWireframe& wireframe);

// The same for a triangulation, its triangles written as it tells them.
void write_wireframe(const CommandContext& context, const std::string& triangle_file,
                     const std::string& point_file, const PlanTriangulation& surface);

// Writes two tables the same way.
void write_table_pair(const CommandContext& context, const std::string& first_name, const Table& first,
                      const std::string& second_name, const Table& second);

}  // namespace platform::dm
