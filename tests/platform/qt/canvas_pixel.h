#pragma once
// The pixel of the design window's drawing where a world point is drawn, for the tests that click there.
#include <QPoint>
#include <cmath>

#include "platform/qt/design_canvas.h"

inline QPoint canvas_pixel(const qtview::DesignCanvas& canvas, const platform::dm::Vector3& world) {
  const auto s = canvas.camera().to_screen(world);
  return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
}
