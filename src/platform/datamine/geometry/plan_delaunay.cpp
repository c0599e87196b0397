#include "platform/datamine/geometry/plan_delaunay.h"

#include <dlfcn.h>
#include <geos_c.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace platform::dm {

namespace {

// GEOS is loaded when the first triangulation needs it, not when a program starts: its two libraries
// cost a command-line process more to load and relocate than all the rest of its start (dmcmd runs
// one process a command, and most never triangulate). The functions used are looked up once.
struct GeosLibrary {
  decltype(&GEOS_init_r) init;
  decltype(&GEOS_finish_r) finish;
  decltype(&GEOSGeom_createPointFromXY_r) point;
  decltype(&GEOSGeom_destroy_r) destroy;
  decltype(&GEOSGeom_createCollection_r) collection;
  decltype(&GEOSDelaunayTriangulation_r) delaunay;
  decltype(&GEOSGetNumGeometries_r) count;
  decltype(&GEOSGetGeometryN_r) part;
  decltype(&GEOSGetExteriorRing_r) ring;
  decltype(&GEOSGeom_getCoordSeq_r) sequence;
  decltype(&GEOSCoordSeq_getXY_r) xy;
};

const GeosLibrary& geos() {
  static const GeosLibrary library = [] {
    const std::string name = "libgeos_c.so." + std::to_string(GEOS_CAPI_VERSION_MAJOR);
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
      throw std::runtime_error("the points cannot be triangulated: GEOS (" + name +
                               ", Debian package libgeos-c1v5) cannot be loaded");
    const auto find = [handle, &name](auto& function, const char* symbol) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, symbol));
      if (!function)
        throw std::runtime_error("the points cannot be triangulated: " + name + " has no " + symbol);
    };
    GeosLibrary l{};
    find(l.init, "GEOS_init_r");
    find(l.finish, "GEOS_finish_r");
    find(l.point, "GEOSGeom_createPointFromXY_r");
    find(l.destroy, "GEOSGeom_destroy_r");
    find(l.collection, "GEOSGeom_createCollection_r");
    find(l.delaunay, "GEOSDelaunayTriangulation_r");
    find(l.count, "GEOSGetNumGeometries_r");
    find(l.part, "GEOSGetGeometryN_r");
    find(l.ring, "GEOSGetExteriorRing_r");
    find(l.sequence, "GEOSGeom_getCoordSeq_r");
    find(l.xy, "GEOSCoordSeq_getXY_r");
    return l;
  }();
  return library;
}

// A GEOS context of its own, so that triangulations on several threads do not meet.
class GeosContext {
 public:
  GeosContext() : handle_(geos().init()) {}
  ~GeosContext() { geos().finish(handle_); }
  GeosContext(const GeosContext&) = delete;
  GeosContext& operator=(const GeosContext&) = delete;
  GEOSContextHandle_t get() const { return handle_; }

 private:
  GEOSContextHandle_t handle_;
};

struct PlanKey {
  double x, y;
  bool operator==(const PlanKey&) const = default;
};
struct PlanKeyHash {
  std::size_t operator()(const PlanKey& k) const {
    return std::hash<double>()(k.x) * 1000003u ^ std::hash<double>()(k.y);
  }
};

}  // namespace

std::vector<std::array<std::size_t, 3>> delaunay_in_plan(const std::vector<PlanPoint>& points) {
  std::vector<std::array<std::size_t, 3>> triangles;
  if (points.size() < 3) return triangles;
  const GeosLibrary& g = geos();
  const GeosContext context;
  const auto ctx = context.get();
  std::vector<GEOSGeometry*> parts;
  parts.reserve(points.size());
  std::unordered_map<PlanKey, std::size_t, PlanKeyHash> index;
  index.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    parts.push_back(g.point(ctx, points[i].x, points[i].y));
    index.emplace(PlanKey{points[i].x, points[i].y}, i);
  }
  const auto deleter = [ctx, &g](GEOSGeometry* geometry) { g.destroy(ctx, geometry); };
  const std::unique_ptr<GEOSGeometry, decltype(deleter)> cloud(
      g.collection(ctx, GEOS_MULTIPOINT, parts.data(), static_cast<unsigned>(parts.size())), deleter);
  if (!cloud) throw std::runtime_error("the points could not be triangulated");
  const std::unique_ptr<GEOSGeometry, decltype(deleter)> result(g.delaunay(ctx, cloud.get(), 0, 0), deleter);
  if (!result) throw std::runtime_error("the points could not be triangulated");
  const int count = g.count(ctx, result.get());
  triangles.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int t = 0; t < count; ++t) {
    const auto* ring = g.ring(ctx, g.part(ctx, result.get(), t));
    const auto* sequence = g.sequence(ctx, ring);
    std::array<std::size_t, 3> corners{};
    for (unsigned i = 0; i < 3; ++i) {
      double x = 0, y = 0;
      g.xy(ctx, sequence, i, &x, &y);
      const auto found = index.find({x, y});
      if (found == index.end()) throw std::runtime_error("the triangulation moved a point");
      corners[i] = found->second;
    }
    const auto &a = points[corners[0]], &b = points[corners[1]], &c = points[corners[2]];
    const double turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (turn == 0) continue;
    if (turn < 0) std::swap(corners[1], corners[2]);
    triangles.push_back(corners);
  }
  return triangles;
}

}  // namespace platform::dm
