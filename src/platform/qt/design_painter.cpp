// The design window's scene on the screen: model cells, wireframes, strings with their symbols,
// drillholes, points and labels, each kind over the one before.
#include "platform/qt/design_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace qtview {

namespace {

using platform::dm::DesignScene;
using platform::dm::Rgb;
using platform::dm::SceneSegment;
using platform::dm::ScreenPoint;
using platform::dm::Vector3;
using platform::dm::ViewCamera;
using platform::dm::ViewKind;

// Above this many lines of one kind the picture is drawn without smoothing: the difference is not
// seen among so many, and smoothing would cost a redraw several times over.
constexpr std::size_t kMostSmoothedLines = 50000;

std::uint32_t key(const Rgb& c) {
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

QPointF screen(const ViewCamera& camera, const Vector3& p) {
  const ScreenPoint s = camera.to_screen(p);
  return {s.x, s.y};
}

// Lines gathered by colour, so that each colour is drawn in one call; lines seen end on (a vertical
// hole in a plan) are gathered as dots. A line short in the world (a piece of a sample cut at a
// reef's contact) stays a line, however short: drawn as a dot, it would look like a hole seen end on.
class LinesByColour {
 public:
  // Room for `expected` lines in the first colour: most kinds are drawn in one colour or a few.
  explicit LinesByColour(std::size_t expected) : expected_(expected) {}
  void add(const Rgb& c, const QLineF& line, bool long_in_the_world) {
    auto& group = group_of(c);
    if (long_in_the_world && std::abs(line.dx()) < 0.5 && std::abs(line.dy()) < 0.5)
      group.dots.push_back(line.p1());
    else
      group.lines.push_back(line);
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& g : groups_) n += g.lines.size() + g.dots.size();
    return n;
  }
  // The lines in their colours, `width` pixels wide, the dots two and a half times as wide; with
  // `edge`, each on a dark edge of a pixel each side first. So many that they could not be told
  // apart anyway, they are drawn one pixel wide and the dots as small squares, without edges: a
  // wide pen costs a redraw many times over.
  void draw(QPainter& painter, double width, bool edge) const {
    if (size() > kMostSmoothedLines) {
      for (const auto& g : groups_) draw_thin(painter, g);
      return;
    }
    if (edge)
      for (const auto& g : groups_) draw_group(painter, g, QColor(40, 40, 40), width + 2, 1.25 * width + 2);
    for (const auto& g : groups_)
      draw_group(painter, g, QColor::fromRgb(static_cast<QRgb>(g.key)), width, 1.25 * width);
  }

 private:
  struct Group {
    std::uint32_t key;
    std::vector<QLineF> lines;
    std::vector<QPointF> dots;
  };
  Group& group_of(const Rgb& c) {
    const auto k = key(c);
    if (groups_.empty() || groups_[last_].key != k) {
      last_ = static_cast<std::size_t>(
          std::find_if(groups_.begin(), groups_.end(), [k](const Group& g) { return g.key == k; }) -
          groups_.begin());
      if (last_ == groups_.size()) {
        groups_.push_back({k, {}, {}});
        if (groups_.size() == 1) groups_.back().lines.reserve(expected_);
      }
    }
    return groups_[last_];
  }
  // Lines `width` wide, dots of radius `radius`.
  static void draw_group(QPainter& painter, const Group& g, const QColor& colour, double width,
                         double radius) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(g.lines.data(), static_cast<int>(g.lines.size()));
    painter.setPen(QPen(colour, 2 * radius, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(g.dots.data(), static_cast<int>(g.dots.size()));
  }

  static void draw_thin(QPainter& painter, const Group& g) {
    const QColor colour = QColor::fromRgb(static_cast<QRgb>(g.key));
    painter.setPen(QPen(colour, 0));
    painter.drawLines(g.lines.data(), static_cast<int>(g.lines.size()));
    for (const auto& dot : g.dots) painter.fillRect(QRectF(dot.x() - 1, dot.y() - 1, 3, 3), colour);
  }

  std::size_t expected_;
  std::vector<Group> groups_;
  std::size_t last_ = 0;
};

// Whether a line between two screen positions can touch the screen (with a margin).
bool on_screen(const QPointF& a, const QPointF& b, const ViewCamera& camera, double margin = 4) {
  return !(std::max(a.x(), b.x()) < -margin || std::min(a.x(), b.x()) > camera.width() + margin ||
           std::max(a.y(), b.y()) < -margin || std::min(a.y(), b.y()) > camera.height() + margin);
}

// Lines of a kind, in their colours; with `edge`, each on a dark edge of a pixel each side, so that a
// hole stands out on cells of its own colour.
void paint_segments(QPainter& painter, const std::vector<SceneSegment>& segments, const ViewCamera& camera,
                    double width, bool edge = false) {
  LinesByColour lines(segments.size());
  for (const auto& s : segments) {
    const QPointF a = screen(camera, s.a), b = screen(camera, s.b);
    if (!on_screen(a, b, camera)) continue;
    // At least a pixel long were it seen side on.
    const bool long_in_the_world =
        std::hypot(s.b[0] - s.a[0], s.b[1] - s.a[1], s.b[2] - s.a[2]) * camera.scale() >= 1;
    lines.add(s.colour, {a, b}, long_in_the_world);
  }
  painter.setRenderHint(QPainter::Antialiasing, lines.size() <= kMostSmoothedLines);
  lines.draw(painter, width, edge);
}

void paint_cells(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRectF screen_rect(0, 0, camera.width(), camera.height());
  for (const auto& cell : scene.cells) {
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (const auto& p : cell.corners) {
      const auto s = camera.to_screen(p);
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    const QRectF rect(QPointF(x0, y0), QPointF(x1, y1));
    if (!rect.intersects(screen_rect)) continue;
    painter.fillRect(rect, screen_colour(cell.colour));
    // The cells' sides where a cell is large enough on the screen to see them.
    if (rect.width() >= 8 && rect.height() >= 8) {
      painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
      painter.drawRect(rect);
    }
  }
}

// How light a face of the wireframes is drawn: by how squarely it faces the viewer.
QColor shaded(const platform::dm::SceneTriangle& face, const Vector3& toward) {
  const auto& c = face.corners;
  const Vector3 e1{c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
  const Vector3 e2{c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
  const Vector3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                  e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::hypot(n[0], n[1], n[2]);
  const double facing =
      length > 0 ? std::abs(n[0] * toward[0] + n[1] * toward[1] + n[2] * toward[2]) / length : 0;
  const double light = 0.35 + 0.65 * facing;
  return QColor(static_cast<int>(face.colour.r * light), static_cast<int>(face.colour.g * light),
                static_cast<int>(face.colour.b * light));
}

// The faces of the wireframes from the far ones to the near ones, each shaded. A face smaller than
// a pixel on the screen is a pixel: among a million faces most are, and drawing them as triangles
// would cost a redraw many times over.
void paint_faces(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  const auto& faces = scene.wireframe_faces;
  std::vector<std::array<QPointF, 3>> corners;          // of the faces on the screen
  std::vector<std::pair<double, std::uint32_t>> order;  // their depth and their index in `corners`
  std::vector<std::uint32_t> face;                      // and in the scene's faces
  corners.reserve(faces.size());
  order.reserve(faces.size());
  face.reserve(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const auto& c = faces[f].corners;
    const std::array<QPointF, 3> p{screen(camera, c[0]), screen(camera, c[1]), screen(camera, c[2])};
    if (!on_screen(p[0], p[1], camera) && !on_screen(p[1], p[2], camera)) continue;
    const double depth = camera.to_view(c[0])[2] + camera.to_view(c[1])[2] + camera.to_view(c[2])[2];
    order.emplace_back(depth, static_cast<std::uint32_t>(corners.size()));
    corners.push_back(p);
    face.push_back(static_cast<std::uint32_t>(f));
  }
  std::sort(order.begin(), order.end());
  const bool smooth = order.size() <= kMostSmoothedLines;
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  if (!smooth) painter.setPen(Qt::NoPen);
  const auto& toward = camera.toward_viewer();
  for (const auto& [depth, i] : order) {
    const QColor shade = shaded(faces[face[i]], toward);
    const auto& p = corners[i];
    const double x0 = std::min({p[0].x(), p[1].x(), p[2].x()}), x1 = std::max({p[0].x(), p[1].x(), p[2].x()});
    const double y0 = std::min({p[0].y(), p[1].y(), p[2].y()}), y1 = std::max({p[0].y(), p[1].y(), p[2].y()});
    if (x1 - x0 < 1 && y1 - y0 < 1) {
      painter.fillRect(QRectF(std::floor(x0), std::floor(y0), 1, 1), shade);
      continue;
    }
    // Smoothed faces take an outline of their own colour, so that no seam shows between them.
    if (smooth) painter.setPen(QPen(shade, 0));
    painter.setBrush(shade);
    painter.drawConvexPolygon(p.data(), 3);
  }
  painter.setBrush(Qt::NoBrush);
}

Qt::PenStyle pen_style(int line_style) {
  switch (line_style) {
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DotLine;
    case 4:
      return Qt::DashDotLine;
    case 5:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

// A SYMBOL at a screen position: 1 plus, 2 cross, 3 square, 4 circle, 5 triangle, 6 diamond; any
// other code a filled dot. Size in pixels across.
void paint_symbol(QPainter& painter, const QPointF& at, int symbol, double size) {
  const double r = size / 2;
  switch (symbol) {
    case 1:
      painter.drawLine(at + QPointF(-r, 0), at + QPointF(r, 0));
      painter.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
      break;
    case 2:
      painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
      painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
      break;
    case 3:
      painter.drawRect(QRectF(at.x() - r, at.y() - r, size, size));
      break;
    case 4:
      painter.drawEllipse(at, r, r);
      break;
    case 5: {
      const QPointF t[3] = {at + QPointF(0, -r), at + QPointF(r, r), at + QPointF(-r, r)};
      painter.drawPolygon(t, 3);
      break;
    }
    case 6: {
      const QPointF d[4] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)};
      painter.drawPolygon(d, 4);
      break;
    }
    default: {
      const QBrush before = painter.brush();
      painter.setBrush(painter.pen().color());
      painter.drawEllipse(at, r * 0.6, r * 0.6);
      painter.setBrush(before);
    }
  }
}

void paint_strings(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const auto& s : scene.strings) {
    const QColor c = screen_colour(s.colour);
    for (const auto& part : s.parts) {
      QPolygonF line;
      line.reserve(static_cast<int>(part.size()));
      for (const auto& p : part) line << screen(camera, p);
      // A white edge sets the string off from the cells and holes under it; a selected string
      // stands out on a pale yellow band. Two pixels wide, a perimeter keeps its colour over a
      // model's cells.
      painter.setPen(s.selected
                         ? QPen(QColor(255, 220, 0, 170), 7.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                         : QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(line);
      // A string of one point (a blast hole) has no line to carry the band: a selected one stands on a
      // yellow disc wider than its symbol.
      if (line.size() == 1 && s.selected) {
        painter.setPen(QPen(QColor(255, 220, 0), 20, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(line.front());
      }
      painter.setPen(QPen(c, s.selected ? 3 : 2, pen_style(s.line_style), Qt::RoundCap, Qt::RoundJoin));
      if (line.size() == 1)
        painter.drawPoint(line.front());
      else
        painter.drawPolyline(line);
    }
    if (s.symbol == 0) continue;
    painter.setPen(QPen(c, 1.2));
    for (std::size_t i = 0; i < s.points.size(); ++i)
      if (s.shown[i]) paint_symbol(painter, screen(camera, s.points[i]), s.symbol, 7);
  }
}

void paint_points(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  painter.setRenderHint(QPainter::Antialiasing, scene.points.size() <= kMostSmoothedLines);
  for (const auto& p : scene.points) {
    const QPointF at = screen(camera, p.at);
    if (!on_screen(at, at, camera, 8)) continue;
    painter.setPen(QPen(screen_colour(p.colour), 1.2));
    paint_symbol(painter, at, p.symbol, 7);
  }
}

// Labels in their string's colour on a white edge, so that they read over lines and cells.
void paint_labels(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont font = painter.font();
  font.setPixelSize(13);
  font.setBold(true);
  for (const auto& label : scene.labels) {
    const QPointF at = screen(camera, label.at);
    if (!on_screen(at, at, camera, 60)) continue;
    QPainterPath text;
    text.addText(0, 0, font, QString::fromStdString(label.text));
    const QRectF box = text.boundingRect();
    text.translate(at - box.center());
    painter.strokePath(text, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(text, screen_colour(label.colour));
  }
}

// The string being digitised: its sides and a square at each vertex, so that the user sees what a
// click added.
void paint_digitised(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  if (scene.digitised.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPolygonF line;
  for (const auto& p : scene.digitised) line << screen(camera, p);
  if (scene.digitised_closed) line << line.front();
  painter.setPen(QPen(screen_colour(scene.digitised_colour), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(line);
  painter.setPen(QPen(Qt::black, 1));
  for (const auto& p : scene.digitised) paint_symbol(painter, screen(camera, p), 3, 6);
}

}  // namespace

QColor screen_colour(const Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

void paint_design_scene(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  paint_cells(painter, scene, camera);
  if (camera.kind() == ViewKind::Orbit)
    paint_faces(painter, scene, camera);
  else
    paint_segments(painter, scene.wireframe_lines, camera, camera.kind() == ViewKind::Section ? 2 : 1);
  paint_strings(painter, scene, camera);
  // The holes over the strings: a perimeter drawn along a row of holes does not hide them.
  paint_segments(painter, scene.hole_samples, camera, 3, true);
  paint_points(painter, scene, camera);
  paint_labels(painter, scene, camera);
  paint_digitised(painter, scene, camera);
}

void paint_design_view(QPainter& painter, const DesignScene& scene, const ViewCamera& camera) {
  painter.fillRect(QRectF(0, 0, camera.width(), camera.height()), Qt::white);
  paint_design_grid(painter, camera);
  paint_design_scene(painter, scene, camera);
  paint_design_legends(painter, scene, camera);
}

}  // namespace qtview
