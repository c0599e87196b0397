// The wireframes of the design window's scene: every edge once in a plan, the cut in a section,
// the faces in an orbit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/datamine/designwindow/scene_cuts.h"
#include "platform/datamine/designwindow/scene_parts.h"
#include "platform/datamine/designwindow/window_objects.h"

namespace platform::dm {

namespace {

// The record of each point number (PID) of the wireframes: PIDs are whole numbers from 1 as files
// number them, looked up in a table; any others through a hash.
class PointIndex {
 public:
  explicit PointIndex(const NumberColumn& pids) {
    double largest = 0;
    bool whole = true;
    for (double p : pids) {
      whole = whole && p >= 0 && p == std::floor(p);
      largest = std::max(largest, p);
    }
    if (whole && largest <= 4.0 * static_cast<double>(pids.size()) + 1024) {
      table_.assign(static_cast<std::size_t>(largest) + 1, kNone);
      for (std::size_t r = 0; r < pids.size(); ++r)
        if (table_[static_cast<std::size_t>(pids[r])] == kNone)
          table_[static_cast<std::size_t>(pids[r])] = static_cast<std::uint32_t>(r);
    } else {
      hash_.reserve(pids.size());
      for (std::size_t r = 0; r < pids.size(); ++r) hash_.emplace(pids[r], static_cast<std::uint32_t>(r));
    }
  }
  std::optional<std::uint32_t> find(double pid) const {
    if (hash_.empty()) {
      if (!(pid >= 0) || pid != std::floor(pid) || pid >= static_cast<double>(table_.size()))
        return std::nullopt;
      const auto r = table_[static_cast<std::size_t>(pid)];
      return r == kNone ? std::nullopt : std::optional(r);
    }
    const auto at = hash_.find(pid);
    return at == hash_.end() ? std::nullopt : std::optional(at->second);
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> table_;
  std::unordered_map<double, std::uint32_t> hash_;
};

// The wireframes' triangles as corners of one list of positions.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<std::array<std::uint32_t, 3>> corners;
  std::vector<Rgb> colours;  // per triangle
};

Mesh mesh_of(const DesignWindow& window) {
  Mesh mesh;
  const Table& points = window.wireframe_points;
  const Table& triangles = window.triangles;
  const int pid = points.find("PID"), xp = points.find("XP"), yp = points.find("YP"), zp = points.find("ZP");
  if (pid < 0 || xp < 0 || yp < 0 || zp < 0 || triangles.rows() == 0) return mesh;
  const PointIndex index(points.numbers(static_cast<std::size_t>(pid)));
  mesh.positions.reserve(points.rows());
  for (std::size_t r = 0; r < points.rows(); ++r)
    mesh.positions.push_back({points.number(static_cast<std::size_t>(xp), r),
                              points.number(static_cast<std::size_t>(yp), r),
                              points.number(static_cast<std::size_t>(zp), r)});
  std::array<int, 3> pids{triangles.find("PID1"), triangles.find("PID2"), triangles.find("PID3")};
  if (pids[0] < 0 || pids[1] < 0 || pids[2] < 0) return mesh;
  const int colour = triangles.find("COLOUR");
  const bool coloured = colour >= 0 && triangles.is_numeric(static_cast<std::size_t>(colour));
  const Rgb plain = colour_of_code(kWireframeColourCode);
  const ObjectLooks looks(window);
  mesh.corners.reserve(triangles.rows());
  mesh.colours.reserve(triangles.rows());
  for (std::size_t r = 0; r < triangles.rows(); ++r) {
    const auto& look = looks.of_triangle(triangles.number(static_cast<std::size_t>(pids[0]), r));
    if (look.hidden) continue;
    std::array<std::uint32_t, 3> corner{};
    bool complete = true;
    for (int k = 0; k < 3; ++k) {
      const auto at = index.find(triangles.number(static_cast<std::size_t>(pids[k]), r));
      if (!at) {
        complete = false;  // a triangle naming a point the wireframe lacks is not drawn
        break;
      }
      corner[k] = *at;
    }
    if (!complete) continue;
    mesh.corners.push_back(corner);
    const double code = look.colour ? *look.colour
                        : coloured  ? triangles.number(static_cast<std::size_t>(colour), r)
                                    : 0;
    mesh.colours.push_back(!is_absent(code) && code >= 1 ? colour_of_code(code) : plain);
  }
  return mesh;
}

// Every edge once, in the colour of the first triangle that has it.
void add_edges(const Mesh& mesh, const ViewCamera& camera, double half_width, DesignScene& scene) {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> edges;  // (both ends, the triangle)
  edges.reserve(mesh.corners.size() * 3);
  for (std::uint32_t t = 0; t < mesh.corners.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      const auto a = mesh.corners[t][k], b = mesh.corners[t][(k + 1) % 3];
      edges.emplace_back(std::uint64_t{std::min(a, b)} << 32 | std::max(a, b), t);
    }
  std::sort(edges.begin(), edges.end());
  const bool clipped = clips(camera, half_width);
  std::vector<double> w;
  if (clipped)
    for (const auto& p : mesh.positions) w.push_back(camera.to_view(p)[2]);
  scene.wireframe_lines.reserve(edges.size() / 2 + 16);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (i > 0 && edges[i].first == edges[i - 1].first) continue;
    const auto a = static_cast<std::uint32_t>(edges[i].first >> 32),
               b = static_cast<std::uint32_t>(edges[i].first);
    const Rgb colour = mesh.colours[edges[i].second];
    if (!clipped) {
      scene.wireframe_lines.push_back({mesh.positions[a], mesh.positions[b], colour});
    } else if (const auto part = clip_to_slab(mesh.positions[a], w[a], mesh.positions[b], w[b], half_width)) {
      scene.wireframe_lines.push_back({part->first, part->second, colour});
    }
  }
}

void add_cut(const Mesh& mesh, const ViewCamera& camera, DesignScene& scene) {
  std::vector<double> w;
  w.reserve(mesh.positions.size());
  for (const auto& p : mesh.positions) w.push_back(camera.to_view(p)[2]);
  for (std::size_t t = 0; t < mesh.corners.size(); ++t) {
    const auto& c = mesh.corners[t];
    const std::array<double, 3> distance{w[c[0]], w[c[1]], w[c[2]]};
    // Most triangles lie wholly on one side.
    if ((distance[0] >= 0) == (distance[1] >= 0) && (distance[1] >= 0) == (distance[2] >= 0)) continue;
    if (const auto cut =
            cut_triangle({mesh.positions[c[0]], mesh.positions[c[1]], mesh.positions[c[2]]}, distance))
      scene.wireframe_lines.push_back({cut->first, cut->second, mesh.colours[t]});
  }
}

void add_faces(const Mesh& mesh, DesignScene& scene) {
  scene.wireframe_faces.reserve(mesh.corners.size());
  for (std::size_t t = 0; t < mesh.corners.size(); ++t) {
    const auto& c = mesh.corners[t];
    scene.wireframe_faces.push_back(
        {{mesh.positions[c[0]], mesh.positions[c[1]], mesh.positions[c[2]]}, mesh.colours[t]});
  }
}

}  // namespace

void add_wireframes(const DesignWindow& window, const ViewCamera& camera, double half_width,
                    DesignScene& scene) {
  const Mesh mesh = mesh_of(window);
  if (mesh.corners.empty()) return;
  switch (camera.kind()) {
    case ViewKind::Plan:
      add_edges(mesh, camera, half_width, scene);
      break;
    case ViewKind::Section:
      add_cut(mesh, camera, scene);
      break;
    case ViewKind::Orbit:
      add_faces(mesh, scene);
      break;
  }
}

}  // namespace platform::dm
