#include "platform/datamine/geometry/wireframe_output.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/datamine/table_file.h"

namespace platform::dm {

namespace {

const std::vector<Field>& point_fields() {
  static const std::vector<Field> fields{{"PID"}, {"XP"}, {"YP"}, {"ZP"}};
  return fields;
}

const std::vector<Field>& triangle_fields() {
  static const std::vector<Field> fields{{"TRIANGLE"}, {"PID1"}, {"PID2"}, {"PID3"}};
  return fields;
}

// Sets the records of `into`, a table of point_fields(), to the points from `first` on.
void fill_points(const std::vector<Vector3>& points, std::size_t first, Table& into) {
  double* pid = into.numbers(0).data();
  double* xyz[3] = {into.numbers(1).data(), into.numbers(2).data(), into.numbers(3).data()};
  for (std::size_t r = 0; r < into.rows(); ++r) {
    const auto& point = points[first + r];
    pid[r] = static_cast<double>(first + r + 1);
    for (std::size_t a = 0; a < 3; ++a) xyz[a][r] = point[a];
  }
}

// Sets the records of `into`, a table of triangle_fields() of as many records, to `triangles`,
// numbered on from `before`.
void fill_triangles(std::span<const PlanTriangle> triangles, std::size_t before, Table& into) {
  double* number = into.numbers(0).data();
  double* pid[3] = {into.numbers(1).data(), into.numbers(2).data(), into.numbers(3).data()};
  for (std::size_t r = 0; r < triangles.size(); ++r) {
    number[r] = static_cast<double>(before + r + 1);
    for (std::size_t i = 0; i < 3; ++i) pid[i][r] = static_cast<double>(triangles[r][i] + 1);
  }
}

// The triangles of a list, a chunk of the triangle file at a time.
void list_batches(const std::vector<PlanTriangle>& triangles, const TriangleBatch& each) {
  const auto step = chunk_rows_for(triangle_fields());
  const std::span<const PlanTriangle> all(triangles);
  for (std::size_t first = 0; first < all.size(); first += step)
    each(all.subspan(first, std::min(step, all.size() - first)));
}

// The files are written a chunk of records at a time, so that a wireframe of millions of
// triangles is never held a second time as a table.
void write_points(const std::filesystem::path& path, const std::vector<Vector3>& points) {
  TableFileWriter writer(path, point_fields());
  Table chunk(point_fields());
  const auto step = chunk_rows_for(point_fields());
  for (std::size_t first = 0; first < points.size(); first += step) {
    chunk.resize(std::min(step, points.size() - first));
    fill_points(points, first, chunk);
    writer.append(chunk);
  }
  writer.commit();
}

// `batches` gives its argument the triangles in order, a batch at a time.
void write_triangles(const std::filesystem::path& path,
                     const std::function<void(const TriangleBatch&)>& batches) {
  TableFileWriter writer(path, triangle_fields());
  Table chunk(triangle_fields());
  std::size_t written = 0;
  batches([&](std::span<const PlanTriangle> batch) {
    chunk.resize(batch.size());
    fill_triangles(batch, written, chunk);
    writer.append(chunk);
    written += batch.size();
  });
  writer.commit();
}

}  // namespace

void write_table_pair(const CommandContext& context, const std::string& first_name, const Table& first,
                      const std::string& second_name, const Table& second) {
  context.table_path(first_name);
  context.table_path(second_name);
  context.write_table(first_name, first);
  context.write_table(second_name, second);
}

Table wireframe_point_table(const std::vector<Vector3>& points) {
  Table table(point_fields());
  table.resize(points.size());
  fill_points(points, 0, table);
  return table;
}

Table wireframe_point_table(const BuiltWireframe& wireframe) {
  return wireframe_point_table(wireframe.points);
}

Table wireframe_triangle_table(const BuiltWireframe& wireframe) {
  Table triangles(triangle_fields());
  triangles.resize(wireframe.triangles.size());
  fill_triangles(wireframe.triangles, 0, triangles);
  return triangles;
}

CompactTriangles compact_triangles(const PlanTriangulation& surface) {
  if (surface.points.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("a surface of 4,294,967,295 points or more");
  CompactTriangles triangles;
  triangles.reserve(surface.triangle_count());
  surface.for_each_batch(chunk_rows_for(triangle_fields()), [&](std::span<const PlanTriangle> batch) {
    for (const auto& t : batch)
      triangles.push_back({static_cast<std::uint32_t>(t[0]), static_cast<std::uint32_t>(t[1]),
                           static_cast<std::uint32_t>(t[2])});
  });
  return triangles;
}

Table wireframe_triangle_table(const CompactTriangles& triangles) {
  Table table(triangle_fields());
  table.resize(triangles.size());
  double* number = table.numbers(0).data();
  double* pid[3] = {table.numbers(1).data(), table.numbers(2).data(), table.numbers(3).data()};
  for (std::size_t r = 0; r < triangles.size(); ++r) {
    number[r] = static_cast<double>(r + 1);
    for (std::size_t i = 0; i < 3; ++i) pid[i][r] = static_cast<double>(triangles[r][i]) + 1;
  }
  return table;
}

void write_wireframe(const CommandContext& context, const std::string& triangle_file,
                     const std::string& point_file, const BuiltWireframe& wireframe) {
  const auto triangle_path = context.table_path(triangle_file);
  const auto point_path = context.table_path(point_file);
  write_triangles(triangle_path, [&](const TriangleBatch& each) { list_batches(wireframe.triangles, each); });
  write_points(point_path, wireframe.points);
}

void write_wireframe(const CommandContext& context, const std::string& triangle_file,
                     const std::string& point_file, const PlanTriangulation& surface) {
  const auto triangle_path = context.table_path(triangle_file);
  const auto point_path = context.table_path(point_file);
  write_triangles(triangle_path, [&](const TriangleBatch& each) {
    surface.for_each_batch(chunk_rows_for(triangle_fields()), each);
  });
  write_points(point_path, surface.points);
}

}  // namespace platform::dm
