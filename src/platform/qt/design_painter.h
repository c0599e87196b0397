#pragma once
// The design window's picture: its scene (platform/datamine/designwindow/design_scene.h) drawn
// through the view's camera, over a grid with coordinates and under the legends of the fields
// shown in colour. The window paints it, and a test or a benchmark draws it into an image.
#include <QColor>

#include "platform/datamine/designwindow/design_scene.h"
#include "platform/datamine/designwindow/view_camera.h"

class QPainter;

namespace qtview {

// A colour of the window's drawing on the screen.
QColor screen_colour(const platform::dm::Rgb& colour);

// Draws the whole picture on a painter over a device of the camera's screen size.
void paint_design_view(QPainter& painter, const platform::dm::DesignScene& scene,
                       const platform::dm::ViewCamera& camera);

// The parts of the picture, in the order paint_design_view draws them.
void paint_design_grid(QPainter& painter, const platform::dm::ViewCamera& camera);
void paint_design_scene(QPainter& painter, const platform::dm::DesignScene& scene,
                        const platform::dm::ViewCamera& camera);
void paint_design_legends(QPainter& painter, const platform::dm::DesignScene& scene,
                          const platform::dm::ViewCamera& camera);

}  // namespace qtview
