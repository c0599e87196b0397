#include "platform/datamine/blockmodels/cell_overlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::dm {

namespace {

// Pieces thinner than this fraction of a cell on an axis are rounding left-overs, not volume.
constexpr double kSliver = 1e-6;

}  // namespace

Box intersection(const Box& a, const Box& b) {
  Box shared;
  for (int axis = 0; axis < 3; ++axis) {
    shared.low[axis] = std::max(a.low[axis], b.low[axis]);
    shared.high[axis] = std::min(a.high[axis], b.high[axis]);
  }
  return shared;
}

Box bounding_box(const Box& a, const Box& b) {
  Box box;
  for (int axis = 0; axis < 3; ++axis) {
    box.low[axis] = std::min(a.low[axis], b.low[axis]);
    box.high[axis] = std::max(a.high[axis], b.high[axis]);
  }
  return box;
}

bool overlap(const Box& a, const Box& b, const Vector3& near) {
  const auto shared = intersection(a, b);
  for (int axis = 0; axis < 3; ++axis)
    if (shared.high[axis] - shared.low[axis] <= near[axis]) return false;
  return true;
}

bool within(const Box& box, const Box& outer, const Vector3& near) {
  for (int axis = 0; axis < 3; ++axis)
    if (box.low[axis] < outer.low[axis] - near[axis] || box.high[axis] > outer.high[axis] + near[axis])
      return false;
  return true;
}

double for_each_overlap(const ModelFrame& frame, const Box& box,
                        const std::function<void(std::int64_t ijk, const Box& piece)>& each) {
  std::array<std::int64_t, 3> first{}, last{};
  for (int a = 0; a < 3; ++a) {
    const double size = frame.cell_size[a];
    const double cells = static_cast<double>(frame.counts[a]);
    const double from = std::clamp((box.low[a] - frame.origin[a]) / size, -1.0, cells + 1);
    const double to = std::clamp((box.high[a] - frame.origin[a]) / size, -1.0, cells + 1);
    first[a] = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(from + kSliver)));
    last[a] =
        std::min<std::int64_t>(frame.counts[a] - 1, static_cast<std::int64_t>(std::ceil(to - kSliver)) - 1);
    if (!(to > from)) last[a] = first[a] - 1;  // also a NaN
  }
  double inside = 0;
  for (auto i = first[0]; i <= last[0]; ++i)
    for (auto j = first[1]; j <= last[1]; ++j)
      for (auto k = first[2]; k <= last[2]; ++k) {
        const CellIndex index{i, j, k};
        const auto piece = intersection(box, frame.cell_box(index));
        const auto size = piece.size();
        if (size[0] <= kSliver * frame.cell_size[0] || size[1] <= kSliver * frame.cell_size[1] ||
            size[2] <= kSliver * frame.cell_size[2])
          continue;
        inside += piece.volume();
        each(frame.ijk(index), piece);
      }
  return std::max(0.0, box.volume() - inside);
}

std::vector<double> cuts_along(int axis, const Box& cell, const std::vector<Box>& boxes, double thinnest) {
  std::vector<double> cuts, faces;
  cuts_along(axis, cell, boxes, thinnest, cuts, faces);
  return cuts;
}

void cuts_along(int axis, const Box& cell, const std::vector<Box>& boxes, double thinnest,
                std::vector<double>& cuts, std::vector<double>& faces) {
  faces.assign({cell.low[axis], cell.high[axis]});
  for (const auto& b : boxes) {
    if (b.low[axis] > cell.low[axis] && b.low[axis] < cell.high[axis]) faces.push_back(b.low[axis]);
    if (b.high[axis] > cell.low[axis] && b.high[axis] < cell.high[axis]) faces.push_back(b.high[axis]);
  }
  std::sort(faces.begin(), faces.end());
  cuts.assign(1, faces.front());
  for (auto face : faces)
    if (face - cuts.back() >= thinnest) cuts.push_back(face);
  // The last cut is the cell's upper face, even when a face just below it was taken.
  if (cuts.size() > 1 && cell.high[axis] - cuts.back() < thinnest) cuts.pop_back();
  cuts.push_back(cell.high[axis]);
}

std::size_t last_covering(const std::vector<Box>& boxes, const Vector3& point) {
  for (std::size_t i = boxes.size(); i-- > 0;)
    if (boxes[i].contains(point)) return i;
  return boxes.size();
}

}  // namespace platform::dm
