#pragma once
// The design window's drawing area: the picture of the window's contents through the view's camera,
// and the mouse and keys turned into the window's edits (platform/datamine/designwindow/
// window_edits.h) by the tool the user has chosen.
//
// Mouse: the wheel zooms about the cursor; dragging with the middle or right button pans, and so
// does dragging with the left button where the tool has nothing to drag (in the orbit it turns the
// view). A left click does what the tool does:
//   pick           selects the string under the cursor (Ctrl adds it to the selection)
//   digitise       adds a vertex there (snapped to a loaded point or vertex nearby, which is marked
//                  under the cursor before the click); a right click, a double click or Enter ends
//                  the string, Backspace takes back its last vertex
//   move point     drags the vertex or point under the cursor to where the button is let go
//   insert point   adds a vertex on the side of a string under the cursor
//   delete point   deletes the vertex or point under the cursor
//   delete string  deletes the string under the cursor
//   recolour       gives the string under the cursor the chosen colour
//   section line   two clicks: the section through them is shown
//   query          reads the fields of the string, point, sample or cell under the cursor
// Keys: Ctrl+Z undoes the last edit, Escape drops the string being digitised.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/datamine/designwindow/design_scene.h"
#include "platform/datamine/designwindow/view_camera.h"
#include "platform/datamine/designwindow/view_frame.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/datamine/designwindow/window_query.h"

namespace qtview {

enum class DesignTool {
  pick,
  digitise,
  move_point,
  insert_point,
  delete_point,
  delete_string,
  recolour,
  section_line,
  query
};

class DesignCanvas : public QWidget {
 public:
  explicit DesignCanvas(QWidget* parent = nullptr);

  // How near the cursor a string or a point must be drawn to be picked, in screen pixels.
  static constexpr double kPickPixels = 6;

  const platform::dm::ViewCamera& camera() const { return camera_; }
  // Shows the world through `camera` (its screen taken from this widget), keeping the scale and the
  // middle of the screen unless `fit` zooms to everything.
  void set_camera(platform::dm::ViewCamera camera, bool fit);
  void zoom_all();
  // Fits the view to a box of the world: its corners as the view sees them fill the screen.
  void frame(const platform::dm::Box3& box);
  const platform::dm::SceneChoices& choices() const { return choices_; }
  void set_choices(const platform::dm::SceneChoices& choices);
  // The scene as the window now holds it (built again when the window or the view changed).
  const platform::dm::DesignScene& scene();
  // The drillhole and model files as read for drawing.
  platform::dm::SceneFiles& files() { return files_; }
  // What the query finds under a point of the widget.
  std::optional<platform::dm::QueryAnswer> query(const QPointF& at);
  // Where a click of the digitise tool at the cursor would put the vertex when it snaps to a loaded
  // point or vertex; nothing when it would not snap.
  const std::optional<platform::dm::Vector3>& snap() const { return snap_; }

  DesignTool tool() const { return tool_; }
  void set_tool(DesignTool tool);
  // The Z of points digitised in a plan: typed by the user, else the plan's own height.
  void set_typed_z(std::optional<double> z) { typed_z_ = z; }
  // The colour the recolour tool gives a string (new strings take the window's own colour).
  void set_colour(double colour) { colour_ = colour; }

  // The world position under a point of the widget: on the view's plane.
  platform::dm::Vector3 world_at(const QPointF& at) const;

  // Told to the window around it.
  std::function<void(const QString&)> on_cursor;   // the cursor's X, Y and Z
  std::function<void(const QString&)> on_message;  // a click that found nothing to act on
  std::function<void()> on_edited;                 // the user changed the window's contents
  std::function<void(const platform::dm::Vector3&, const platform::dm::Vector3&)> on_section_line;
  std::function<void(const std::optional<platform::dm::QueryAnswer>&)> on_query;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What the scene was built for: the window's revision, the view's plane and the choices.
  struct SceneKey {
    std::uint64_t revision = 0;
    platform::dm::ViewKind kind = platform::dm::ViewKind::Plan;
    platform::dm::Vector3 origin{}, right{};
    platform::dm::SceneChoices choices;
    bool operator==(const SceneKey& other) const;
  };
  SceneKey key() const;

  platform::dm::ViewAxes axes() const;
  platform::dm::ViewPoint seen(const QPointF& at) const;
  double tolerance() const { return camera_.metres(kPickPixels); }
  // The string, and the side of a string, drawn nearest the cursor within the pick's reach: the
  // window's own search, or the way back of a perimeter drawn closed where that is nearer.
  std::optional<std::size_t> string_at(const QPointF& at);
  std::optional<platform::dm::SegmentHit> side_at(const QPointF& at);
  void click(const QPointF& at, Qt::KeyboardModifiers modifiers);
  void finish_digitising();
  void edited();
  void tell(const QString& message);
  void paint_tool(QPainter& painter);

  // The picture of the scene as last painted, and the camera it was painted through: the cursor's
  // moves draw the tools over it without painting the scene again.
  bool picture_is_current() const;
  QImage picture_;
  std::optional<SceneKey> picture_scene_;
  platform::dm::ViewCamera picture_camera_ = platform::dm::ViewCamera::plan(0);

  platform::dm::ViewCamera camera_ = platform::dm::ViewCamera::plan(0);
  platform::dm::SceneChoices choices_;
  platform::dm::SceneFiles files_;
  platform::dm::DesignScene scene_;
  std::optional<SceneKey> built_;
  DesignTool tool_ = DesignTool::pick;
  std::optional<double> typed_z_;
  double colour_ = 53;

  // The mouse: where the left button went down, whether it drags, and the last position seen.
  std::optional<QPointF> pressed_;
  Qt::MouseButton button_ = Qt::NoButton;
  bool dragging_ = false;
  QPointF last_;
  QPointF cursor_;
  std::optional<platform::dm::PointHit> grabbed_;  // the point the move tool holds
  std::optional<platform::dm::Vector3> snap_;
  std::optional<platform::dm::Vector3> section_start_;
};

}  // namespace qtview
