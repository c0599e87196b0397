#include "platform/datamine/geometry/wireframe_output.h"

#include <algorithm>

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
void fill_points(const BuiltWireframe& wireframe, std::size_t first, Table& into) {
  double* pid = into.numbers(0).data();
  double* xyz[3] = {into.numbers(1).data(), into.numbers(2).data(), into.numbers(3).data()};
  for (std::size_t r = 0; r < into.rows(); ++r) {
    const auto& point = wireframe.points[first + r];
    pid[r] = static_cast<double>(first + r + 1);
    for (std::size_t a = 0; a < 3; ++a) xyz[a][r] = point[a];
  }
}

// Sets the records of `into`, a table of triangle_fields(), to the triangles from `first` on.
void fill_triangles(const BuiltWireframe& wireframe, std::size_t first, Table& into) {
  double* number = into.numbers(0).data();
  double* pid[3] = {into.numbers(1).data(), into.numbers(2).data(), into.numbers(3).data()};
  for (std::size_t r = 0; r < into.rows(); ++r) {
    const auto& triangle = wireframe.triangles[first + r];
    number[r] = static_cast<double>(first + r + 1);
    for (std::size_t i = 0; i < 3; ++i) pid[i][r] = static_cast<double>(triangle[i] + 1);
  }
}

template <class Fill>
Table whole_table(const std::vector<Field>& fields, std::size_t rows, const BuiltWireframe& wireframe, Fill fill) {
  Table table(fields);
  table.resize(rows);
  fill(wireframe, 0, table);
  return table;
}

// Writes the file a chunk of records at a time, so that a wireframe of millions of triangles is
// never held a second time as a table.
template <class Fill>
void write_in_chunks(const std::filesystem::path& path, const std::vector<Field>& fields, std::size_t rows,
                     const BuiltWireframe& wireframe, Fill fill) {
  TableFileWriter writer(path, fields);
  Table chunk(fields);
  const auto step = chunk_rows_for(fields);
  for (std::size_t first = 0; first < rows; first += step) {
    chunk.resize(std::min(step, rows - first));
    fill(wireframe, first, chunk);
    writer.append(chunk);
  }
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

Table wireframe_point_table(const BuiltWireframe& wireframe) {
  return whole_table(point_fields(), wireframe.points.size(), wireframe, fill_points);
}

Table wireframe_triangle_table(const BuiltWireframe& wireframe) {
  return whole_table(triangle_fields(), wireframe.triangles.size(), wireframe, fill_triangles);
}

void write_wireframe(const CommandContext& context, const std::string& triangle_file,
                     const std::string& point_file, const BuiltWireframe& wireframe) {
  const auto triangle_path = context.table_path(triangle_file);
  const auto point_path = context.table_path(point_file);
  write_in_chunks(triangle_path, triangle_fields(), wireframe.triangles.size(), wireframe, fill_triangles);
  write_in_chunks(point_path, point_fields(), wireframe.points.size(), wireframe, fill_points);
}

}  // namespace platform::dm
