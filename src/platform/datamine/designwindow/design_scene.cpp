#include "platform/datamine/designwindow/design_scene.h"

#include <algorithm>
#include <cmath>

#include "base/text_rules.h"
#include "platform/datamine/designwindow/scene_parts.h"

namespace platform::dm {

DesignScene build_scene(const DesignWindow& window, const ViewCamera& camera, const SceneChoices& choices,
                        SceneFiles& files) {
  DesignScene scene;
  add_shown_files(window, camera, choices, files, scene);
  add_wireframes(window, camera, choices.half_width, scene);
  add_strings(window, camera, choices.half_width, scene);
  add_points(window, camera, choices.half_width, scene);
  if (window.digitising) {
    scene.digitised = window.digitising->vertices;
    scene.digitised_closed = window.digitising->closed;
  }
  scene.digitised_colour = colour_of_code(window.new_string_colour);
  return scene;
}

ViewBox DesignScene::extent(const ViewCamera& camera) const {
  ViewBox box;
  auto add = [&](const Vector3& p) {
    const auto view = camera.to_view(p);
    box.add(view[0], view[1]);
  };
  for (const auto& s : strings)
    for (const auto& part : s.parts)
      for (const auto& p : part) add(p);
  for (const auto& p : points) add(p.at);
  for (const auto& s : wireframe_lines) add(s.a), add(s.b);
  for (const auto& t : wireframe_faces)
    for (const auto& p : t.corners) add(p);
  for (const auto& s : hole_samples) add(s.a), add(s.b);
  for (const auto& c : cells)
    for (const auto& p : c.corners) add(p);
  for (const auto& p : digitised) add(p);
  return box;
}

std::optional<SegmentHit> nearest_way_back(const DesignScene& scene, const ViewAxes& axes, ViewPoint at,
                                           double tolerance) {
  std::optional<SegmentHit> best;
  for (const auto& s : scene.strings) {
    if (!s.closed || !s.shown.front() || !s.shown.back()) continue;
    const auto& a = s.points.back();
    const auto& b = s.points.front();
    const ViewPoint va = axes.seen(a), vb = axes.seen(b);
    const double du = vb.u - va.u, dv = vb.v - va.v;
    const double length2 = du * du + dv * dv;
    const double f =
        length2 > 0 ? std::clamp(((at.u - va.u) * du + (at.v - va.v) * dv) / length2, 0.0, 1.0) : 0;
    const double d = std::hypot(at.u - (va.u + f * du), at.v - (va.v + f * dv));
    if (d > tolerance || (best && d > best->distance)) continue;
    best = SegmentHit{s.number,
                      s.rows.back() - s.first_row,
                      {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])},
                      d};
  }
  return best;
}

std::string colour_field(const std::vector<std::string>& fields, const std::string& wanted) {
  for (const auto& f : fields)
    if (base::iequals(f, wanted)) return f;
  // The gold grade itself before the fields named after it: a kriged model carries AU_SILL, AU_FF and
  // AU_BV before its AU.
  for (const auto& f : fields)
    if (base::iequals(f, "AU")) return f;
  for (const auto& f : fields)
    if (base::to_upper(f).starts_with("AU")) return f;
  return fields.empty() ? std::string() : fields.front();
}

}  // namespace platform::dm
