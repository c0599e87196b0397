// The yardstick of the surface benchmarks: the same surface made by a plain CGAL program, as one would
// write it with the library alone. It reads FOLDER/points.dm (PVALUE, XP, YP, ZP: strings, or spot
// heights each a PVALUE of its own, as surface_scale_bench writes them), makes the constrained
// Delaunay triangulation in plan with every segment of a string a constraint (CGAL's own bulk
// insertion of points and constraints), and writes its triangles (PID1, PID2, PID3) and points
// (PID, XP, YP, ZP) to FOLDER/cgal_tr.dm and FOLDER/cgal_pt.dm.
//
//   plain_cgal_surface FOLDER
//
// The benchmark's strings never cross and no two points share a place, so the program does not
// deal with either.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/datamine/table.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::size_t, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

int run(const std::filesystem::path& folder) {
  using platform::dm::Table;
  const Table points = platform::dm::read_table_file(folder / "points.dm");
  const auto& pvalue = points.numbers(static_cast<std::size_t>(points.find("PVALUE")));
  const auto& x = points.numbers(static_cast<std::size_t>(points.find("XP")));
  const auto& y = points.numbers(static_cast<std::size_t>(points.find("YP")));
  const auto& z = points.numbers(static_cast<std::size_t>(points.find("ZP")));

  std::vector<std::pair<Cdt::Point, std::size_t>> plan;
  plan.reserve(points.rows());
  std::vector<std::pair<std::size_t, std::size_t>> segments;
  for (std::size_t r = 0; r < points.rows(); ++r) {
    plan.emplace_back(Cdt::Point(x[r], y[r]), r);
    if (r > 0 && pvalue[r] == pvalue[r - 1]) segments.emplace_back(r - 1, r);
  }
  Cdt cdt;
  cdt.insert(plan.begin(), plan.end());
  std::vector<Cdt::Vertex_handle> vertex(points.rows());
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) vertex[v->info()] = v;
  for (const auto& [a, b] : segments) cdt.insert_constraint(vertex[a], vertex[b]);

  Table triangles({{"PID1"}, {"PID2"}, {"PID3"}});
  triangles.resize(cdt.number_of_faces());
  std::size_t t = 0;
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f, ++t)
    for (int k = 0; k < 3; ++k)
      triangles.set_number(static_cast<std::size_t>(k), t, static_cast<double>(f->vertex(k)->info() + 1));
  Table corners({{"PID"}, {"XP"}, {"YP"}, {"ZP"}});
  corners.resize(points.rows());
  for (std::size_t r = 0; r < points.rows(); ++r) {
    const double values[] = {static_cast<double>(r + 1), x[r], y[r], z[r]};
    for (std::size_t f = 0; f < 4; ++f) corners.set_number(f, r, values[f]);
  }
  platform::dm::write_table_file(folder / "cgal_tr.dm", triangles);
  platform::dm::write_table_file(folder / "cgal_pt.dm", corners);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plain_cgal_surface FOLDER\n");
    return 2;
  }
  try {
    return run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
