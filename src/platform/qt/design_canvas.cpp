#include "platform/qt/design_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "platform/qt/design_painter.h"

namespace qtview {

namespace {

using platform::dm::design_window;
using platform::dm::Vector3;
using platform::dm::ViewCamera;
using platform::dm::ViewKind;

// How far the mouse moves with the button down before a click becomes a drag.
constexpr double kDragPixels = 4;
// Degrees the orbit turns for a pixel dragged.
constexpr double kTurnPerPixel = 0.4;

QString coordinates(const Vector3& p) {
  return QString("X %1   Y %2   Z %3").arg(p[0], 0, 'f', 2).arg(p[1], 0, 'f', 2).arg(p[2], 0, 'f', 2);
}

}  // namespace

bool DesignCanvas::SceneKey::operator==(const SceneKey& other) const {
  return revision == other.revision && kind == other.kind && origin == other.origin && right == other.right &&
         choices.hole_field == other.choices.hole_field && choices.cell_field == other.choices.cell_field &&
         choices.half_width == other.choices.half_width;
}

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(320, 240);
  setCursor(Qt::CrossCursor);
  camera_.set_screen(width(), height());
}

DesignCanvas::SceneKey DesignCanvas::key() const {
  // An orbit turns without building its scene again: nothing in it depends on the direction.
  const bool orbit = camera_.kind() == ViewKind::Orbit;
  return {design_window().revision, camera_.kind(), orbit ? Vector3{} : camera_.origin(),
          orbit ? Vector3{} : camera_.right(), choices_};
}

const platform::dm::DesignScene& DesignCanvas::scene() {
  const auto now = key();
  if (!built_ || !(*built_ == now)) {
    scene_ = platform::dm::build_scene(design_window(), camera_, choices_, files_);
    built_ = now;
  }
  return scene_;
}

void DesignCanvas::set_camera(ViewCamera camera, bool fit) {
  camera.take_screen_of(camera_);
  camera.set_screen(width(), height());
  camera_ = camera;
  if (fit) zoom_all();
  update();
}

void DesignCanvas::zoom_all() {
  camera_.fit(scene().extent(camera_));
  update();
}

void DesignCanvas::frame(const platform::dm::Box3& box) {
  if (box.empty) return;
  platform::dm::ViewBox seen;
  for (const double x : {box.low[0], box.high[0]})
    for (const double y : {box.low[1], box.high[1]})
      for (const double z : {box.low[2], box.high[2]}) {
        const auto view = camera_.to_view({x, y, z});
        seen.add(view[0], view[1]);
      }
  camera_.fit(seen);
  update();
}

std::optional<platform::dm::QueryAnswer> DesignCanvas::query(const QPointF& at) {
  const auto& drawn = scene();
  return platform::dm::query_at(design_window(), drawn, camera_, files_, {at.x(), at.y()}, kPickPixels);
}

void DesignCanvas::set_choices(const platform::dm::SceneChoices& choices) {
  choices_ = choices;
  update();
}

void DesignCanvas::set_tool(DesignTool tool) {
  tool_ = tool;
  grabbed_.reset();
  snap_.reset();
  section_start_.reset();
  update();
}

Vector3 DesignCanvas::world_at(const QPointF& at) const {
  return camera_.to_world({at.x(), at.y()});
}

platform::dm::ViewAxes DesignCanvas::axes() const {
  return {camera_.right(), camera_.up()};
}

platform::dm::ViewPoint DesignCanvas::seen(const QPointF& at) const {
  return axes().seen(world_at(at));
}

void DesignCanvas::edited() {
  if (on_edited) on_edited();
  update();
}

void DesignCanvas::tell(const QString& message) {
  if (on_message) on_message(message);
}

void DesignCanvas::finish_digitising() {
  auto& window = design_window();
  if (!window.digitising) return;
  platform::dm::finish_string(window);
  edited();
}

std::optional<std::size_t> DesignCanvas::string_at(const QPointF& at) {
  const auto string = platform::dm::nearest_string(design_window(), axes(), seen(at), tolerance());
  const auto way_back = platform::dm::nearest_way_back(scene(), axes(), seen(at), tolerance());
  if (way_back && (!string || way_back->distance < string->distance)) return way_back->string;
  if (string) return string->string;
  return std::nullopt;
}

std::optional<platform::dm::SegmentHit> DesignCanvas::side_at(const QPointF& at) {
  const auto side = platform::dm::nearest_segment(design_window(), axes(), seen(at), tolerance());
  const auto way_back = platform::dm::nearest_way_back(scene(), axes(), seen(at), tolerance());
  if (way_back && (!side || way_back->distance < side->distance)) return way_back;
  return side;
}

void DesignCanvas::click(const QPointF& at, Qt::KeyboardModifiers modifiers) {
  namespace dm = platform::dm;
  auto& window = design_window();
  const QString nothing = QString("Nothing within %1 pixels of the cursor.").arg(kPickPixels);
  switch (tool_) {
    case DesignTool::pick:
      if (const auto string = string_at(at)) {
        dm::select_string(window, *string, modifiers & Qt::ControlModifier);
        update();
      } else {
        tell(nothing);
      }
      return;
    case DesignTool::digitise: {
      Vector3 world = world_at(at);
      // In a plan a new point takes the typed Z, else the plan's height; elsewhere it lies on the
      // view's plane where the click is.
      if (camera_.kind() == ViewKind::Plan) world[2] = dm::digitising_z(window, typed_z_.value_or(world[2]));
      dm::add_vertex_snapped(window, axes(), world, tolerance());
      edited();
      return;
    }
    case DesignTool::insert_point:
      if (const auto hit = side_at(at)) {
        dm::insert_vertex(window, hit->string, hit->index, hit->at);
        edited();
      } else {
        tell(nothing);
      }
      return;
    case DesignTool::delete_point:
      if (const auto hit = dm::nearest_point(window, axes(), seen(at), tolerance())) {
        dm::delete_point(window, hit->ref);
        edited();
      } else {
        tell(nothing);
      }
      return;
    case DesignTool::delete_string:
    case DesignTool::recolour:
      if (const auto string = string_at(at)) {
        if (tool_ == DesignTool::delete_string)
          dm::delete_string(window, *string);
        else
          dm::recolour_string(window, *string, colour_);
        edited();
      } else {
        tell(nothing);
      }
      return;
    case DesignTool::section_line:
      if (camera_.kind() != ViewKind::Plan) {
        tell("Choose the line of a section in the plan.");
      } else if (!section_start_) {
        section_start_ = world_at(at);
        tell("Click the other end of the section line.");
      } else {
        const auto a = *section_start_;
        section_start_.reset();
        if (on_section_line) on_section_line(a, world_at(at));
      }
      update();
      return;
    case DesignTool::query:
      if (on_query) on_query(query(at));
      return;
    case DesignTool::move_point:
      return;  // moves on release of a drag
  }
}

bool DesignCanvas::picture_is_current() const {
  const auto& a = picture_camera_;
  const auto& b = camera_;
  return picture_scene_ && *picture_scene_ == key() && picture_.deviceIndependentSize() == QSizeF(size()) &&
         picture_.devicePixelRatio() == devicePixelRatioF() && a.kind() == b.kind() &&
         a.origin() == b.origin() && a.right() == b.right() && a.up() == b.up() && a.scale() == b.scale() &&
         a.centre_u() == b.centre_u() && a.centre_v() == b.centre_v() && a.width() == b.width() &&
         a.height() == b.height();
}

void DesignCanvas::paintEvent(QPaintEvent*) {
  const auto& drawn = scene();
  if (!picture_is_current()) {
    picture_ = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(devicePixelRatioF());
    QPainter picture(&picture_);
    paint_design_view(picture, drawn, camera_);
    picture_scene_ = key();
    picture_camera_ = camera_;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  paint_tool(painter);
}

// What the tool at work shows under the cursor: the side a digitised string would get, the point
// being moved, the start of a section line.
void DesignCanvas::paint_tool(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto& window = design_window();
  QPen rubber(QColor(60, 60, 60), 1, Qt::DashLine);
  // The vertex a click would add: at the loaded point or vertex it snaps to, marked, else at the cursor.
  QPointF next = cursor_;
  if (tool_ == DesignTool::digitise && snap_) {
    const auto at = camera_.to_screen(*snap_);
    next = QPointF(at.x, at.y);
    painter.setPen(QPen(QColor(230, 120, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(next - QPointF(5, 5), QSizeF(10, 10)));
  }
  if (tool_ == DesignTool::digitise && window.digitising && !window.digitising->vertices.empty() &&
      !window.digitising->closed) {
    const auto last = camera_.to_screen(window.digitising->vertices.back());
    painter.setPen(rubber);
    painter.drawLine(QPointF(last.x, last.y), next);
  }
  if (grabbed_ && dragging_) {
    const auto from = camera_.to_screen(grabbed_->at);
    painter.setPen(rubber);
    painter.drawLine(QPointF(from.x, from.y), cursor_);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawEllipse(cursor_, 5, 5);
  }
  if (section_start_) {
    const auto a = camera_.to_screen(*section_start_);
    painter.setPen(QPen(Qt::darkMagenta, 2, Qt::DashLine));
    painter.drawLine(QPointF(a.x, a.y), cursor_);
  }
}

void DesignCanvas::resizeEvent(QResizeEvent*) {
  // The middle of the view stays in the middle.
  camera_.set_screen(width(), height());
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  pressed_ = event->position();
  last_ = event->position();
  button_ = event->button();
  dragging_ = false;
  if (button_ == Qt::LeftButton && tool_ == DesignTool::move_point) {
    grabbed_ = platform::dm::nearest_point(design_window(), axes(), seen(event->position()), tolerance());
    if (!grabbed_) tell(QString("No point within %1 pixels of the cursor to move.").arg(kPickPixels));
  }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
  cursor_ = event->position();
  snap_.reset();
  if (tool_ == DesignTool::digitise && !pressed_)
    if (const auto hit = platform::dm::nearest_point(design_window(), axes(), seen(cursor_), tolerance()))
      snap_ = hit->at;
  if (on_cursor)
    on_cursor(camera_.kind() == ViewKind::Orbit ? QString()
              : snap_                           ? coordinates(*snap_) + "   (snaps to this point)"
                                                : coordinates(world_at(cursor_)));
  if (pressed_ && !dragging_ && QLineF(*pressed_, cursor_).length() >= kDragPixels) dragging_ = true;
  if (pressed_ && dragging_ && !grabbed_) {
    const QPointF d = cursor_ - last_;
    if (camera_.kind() == ViewKind::Orbit && button_ == Qt::LeftButton)
      camera_.turn(-d.x() * kTurnPerPixel, d.y() * kTurnPerPixel);
    else
      camera_.pan(d.x(), d.y());
  }
  last_ = cursor_;
  update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const bool was_drag = dragging_;
  const auto button = button_;
  pressed_.reset();
  dragging_ = false;
  button_ = Qt::NoButton;
  if (grabbed_) {
    const auto grabbed = *grabbed_;
    grabbed_.reset();
    if (was_drag) {
      // The point keeps its distance in front of or behind the view's plane (its Z in a plan).
      const auto to = camera_.to_view(world_at(event->position()));
      const double depth = camera_.to_view(grabbed.at)[2];
      platform::dm::move_point(design_window(), grabbed.ref, camera_.from_view({to[0], to[1], depth}));
      edited();
    }
    return;
  }
  if (was_drag) return;
  if (button == Qt::LeftButton) click(event->position(), event->modifiers());
  if (button == Qt::RightButton && tool_ == DesignTool::digitise) finish_digitising();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the two added the string's last vertex.
  if (event->button() == Qt::LeftButton && tool_ == DesignTool::digitise) finish_digitising();
}

void DesignCanvas::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  camera_.zoom(std::pow(1.25, steps), {event->position().x(), event->position().y()});
  update();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
  auto& window = design_window();
  if (event->matches(QKeySequence::Undo)) {
    if (platform::dm::undo_last_edit(window))
      edited();
    else
      tell("Nothing to undo.");
  } else if (tool_ == DesignTool::digitise &&
             (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    finish_digitising();
  } else if (tool_ == DesignTool::digitise && event->key() == Qt::Key_Backspace && window.digitising) {
    platform::dm::remove_last_vertex(window);
    edited();
  } else if (event->key() == Qt::Key_Escape) {
    if (window.digitising) {
      platform::dm::abandon_string(window);
      edited();
    }
    grabbed_.reset();
    section_start_.reset();
    update();
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace qtview
