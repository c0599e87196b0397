// The chart of the variogram-fitting window drawn with Qt Charts: the whole of the module that
// platform/qt/variogram_fitting_chart.h loads.
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/variogram_fitting_chart.h"

namespace qtview {

namespace {

using platform::dm::FittingHandle;

// How a direction is drawn, in the order of the v-file: its colour, the shape of its points and
// the dash of its curve, so that directions stay apart where their curves lie on one another and
// without telling colours apart. More directions than styles repeat them in other combinations.
const QColor kDirectionColours[] = {QColor(31, 119, 180),  QColor(214, 39, 40),   QColor(44, 160, 44),
                                    QColor(255, 127, 14),  QColor(148, 103, 189), QColor(140, 86, 75),
                                    QColor(227, 119, 194), QColor(23, 190, 207)};
// The rectangle is the handles' shape, so no direction's.
const QScatterSeries::MarkerShape kDirectionShapes[] = {
    QScatterSeries::MarkerShapeCircle, QScatterSeries::MarkerShapeTriangle,
    QScatterSeries::MarkerShapePentagon, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar};
const Qt::PenStyle kDirectionDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine,
                                         Qt::DashDotDotLine};

QColor direction_colour(std::size_t d) {
  return kDirectionColours[d % std::size(kDirectionColours)];
}

QScatterSeries::MarkerShape direction_shape(std::size_t d) {
  return kDirectionShapes[d % std::size(kDirectionShapes)];
}

QPen direction_curve_pen(std::size_t d) {
  QPen pen(direction_colour(d), 2);
  pen.setStyle(kDirectionDashes[d % std::size(kDirectionDashes)]);
  return pen;
}

QString number_text(double v) {
  return QString::number(v, 'g', 6);
}

QString pairs_text(double pairs) {
  return QString::number(pairs, 'f', 0);
}

// "AZI 45 DIP 0 (1234 pairs)"; without pair counts in the file, the direction alone.
QString direction_name(const platform::dm::ExperimentalDirection& d) {
  double pairs = 0;
  for (const auto& p : d.points) pairs += std::max(p.pairs, 0.0);
  const auto name =
      QString("AZI %1 DIP %2").arg(number_text(d.direction.azimuth), number_text(d.direction.dip));
  return pairs > 0 ? QString("%1 (%2 pairs)").arg(name, pairs_text(pairs)) : name;
}

void hide_from_legend(QChart* chart, QAbstractSeries* series) {
  for (auto* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

// Steps of the curves between 0 and the end of the distance axis.
constexpr int kCurveSteps = 200;

// Marker sizes of the experimental points: 0 for the fewest pairs (or a file without pair counts)
// to kMarkerSizes - 1 for the most.
constexpr int kMarkerSizes = 4;

int marker_size_class(double pairs, double most_pairs) {
  if (!(most_pairs > 0) || !(pairs > 0)) return 0;
  return std::min(kMarkerSizes - 1, static_cast<int>(kMarkerSizes * std::sqrt(pairs / most_pairs)));
}

class VariogramFittingChart final : public QChartView, public FittingChart {
 public:
  VariogramFittingChart(FittingChartSource& fitting, QWidget* parent);

  QWidget* widget() override { return this; }
  void refresh(bool rescale) override;
  QWidget* viewport() const override { return QChartView::viewport(); }
  QPoint viewport_position(double distance, double value) const override;
  std::vector<FittingHandle> handles() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointF value_at(const QPointF& viewport_point) const;
  double sill_distance() const;
  // The pair counts beside their points, after the axes or the plot area have changed.
  void place_pair_labels();

  FittingChartSource& fitting_;
  QValueAxis* distance_axis_ = nullptr;
  QValueAxis* value_axis_ = nullptr;
  std::vector<QLineSeries*> curves_;
  std::vector<QScatterSeries*> range_handles_;
  QLineSeries* sill_line_ = nullptr;
  QScatterSeries* sill_handles_ = nullptr;
  std::vector<std::pair<QGraphicsSimpleTextItem*, QPointF>> pair_labels_;  // at (distance, value)
  std::optional<FittingHandle> dragged_;
};

}  // namespace

VariogramFittingChart::VariogramFittingChart(FittingChartSource& fitting, QWidget* parent)
    : QChartView(new QChart(), parent), fitting_(fitting) {
  // The chart given at construction belongs to the view (one set later would leave the view's own).
  auto* chart = this->chart();
  setRenderHint(QPainter::Antialiasing);
  QFont pair_label_font = font();
  pair_label_font.setPointSizeF(std::max(6.0, 0.8 * pair_label_font.pointSizeF()));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  distance_axis_ = new QValueAxis(chart);
  distance_axis_->setTitleText("Lag distance");
  distance_axis_->setLabelFormat("%g");
  distance_axis_->setMinorTickCount(1);
  value_axis_ = new QValueAxis(chart);
  value_axis_->setTitleText("Variogram \u03b3(h)");
  value_axis_->setLabelFormat("%g");
  chart->addAxis(distance_axis_, Qt::AlignBottom);
  chart->addAxis(value_axis_, Qt::AlignLeft);
  const auto attach = [&](QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(distance_axis_);
    series->attachAxis(value_axis_);
  };

  // The experimental points, in four marker sizes by the square root of the lag's pairs over the
  // most pairs of any lag (one series a size: the Qt Charts of Debian 12 misplace markers sized
  // point by point), each labelled with its pairs. The direction's name goes to the legend through
  // a series of no points.
  double most_pairs = 0;
  for (const auto& d : fitting_.directions())
    for (const auto& p : d.points) most_pairs = std::max(most_pairs, p.pairs);
  for (std::size_t d = 0; d < fitting_.directions().size(); ++d) {
    const auto& direction = fitting_.directions()[d];
    auto* name = new QScatterSeries(chart);
    name->setName(direction_name(direction));
    name->setColor(direction_colour(d));
    name->setBorderColor(direction_colour(d));
    name->setMarkerShape(direction_shape(d));
    name->setMarkerSize(10);  // the legend's marker
    attach(name);
    for (int size_class = 0; size_class < kMarkerSizes; ++size_class) {
      auto* points = new QScatterSeries(chart);
      points->setColor(direction_colour(d));
      points->setBorderColor(direction_colour(d));
      points->setMarkerShape(direction_shape(d));
      points->setMarkerSize(7 + 3 * size_class);
      for (const auto& p : direction.points)
        if (marker_size_class(p.pairs, most_pairs) == size_class) points->append(p.distance, p.gamma);
      attach(points);
      hide_from_legend(chart, points);
    }
    for (const auto& p : direction.points) {
      if (!(p.pairs > 0)) continue;
      auto* label = new QGraphicsSimpleTextItem(pairs_text(p.pairs), chart);
      label->setBrush(direction_colour(d).darker(130));
      label->setFont(pair_label_font);
      label->setZValue(1);  // over the curves
      pair_labels_.push_back({label, QPointF(p.distance, p.gamma)});
    }
  }
  for (std::size_t d = 0; d < fitting_.directions().size(); ++d) {
    auto* curve = new QLineSeries(chart);
    curve->setPen(direction_curve_pen(d));
    attach(curve);
    hide_from_legend(chart, curve);
    curves_.push_back(curve);
  }
  sill_line_ = new QLineSeries(chart);
  sill_line_->setName("Sill");
  sill_line_->setPen(QPen(Qt::darkGray, 1.5, Qt::DashLine));
  attach(sill_line_);
  // Handles over everything: the nugget and the sills in black, the ranges in their direction's colour.
  for (std::size_t d = 0; d < fitting_.directions().size(); ++d) {
    auto* handles = new QScatterSeries(chart);
    handles->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    handles->setMarkerSize(10);
    handles->setColor(Qt::white);
    handles->setBorderColor(direction_colour(d));
    handles->setPen(QPen(direction_colour(d), 2));
    attach(handles);
    hide_from_legend(chart, handles);
    range_handles_.push_back(handles);
  }
  sill_handles_ = new QScatterSeries(chart);
  sill_handles_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  sill_handles_->setMarkerSize(10);
  sill_handles_->setColor(Qt::black);
  sill_handles_->setBorderColor(Qt::black);
  attach(sill_handles_);
  hide_from_legend(chart, sill_handles_);
  connect(chart, &QChart::plotAreaChanged, this, [this] { place_pair_labels(); });
  refresh(true);
}

void VariogramFittingChart::place_pair_labels() {
  const auto area = chart()->plotArea();
  for (const auto& [label, point] : pair_labels_) {
    // Up and to the right of the point, clear of its largest marker.
    const QPointF at = chart()->mapToPosition(point) + QPointF(6, -6 - label->boundingRect().height());
    label->setPos(at);
    label->setVisible(area.contains(chart()->mapToPosition(point)));
  }
}

void VariogramFittingChart::refresh(bool rescale) {
  if (rescale) {
    double top = fitting_.sill();
    for (const auto& direction : fitting_.directions())
      for (const auto& p : direction.points) top = std::max(top, p.gamma);
    distance_axis_->setRange(0, 1.1 * fitting_.reach());
    value_axis_->setRange(0, top > 0 ? 1.15 * top : 1);
    distance_axis_->applyNiceNumbers();
    value_axis_->applyNiceNumbers();
    place_pair_labels();
  }
  const double end = distance_axis_->max();
  for (std::size_t d = 0; d < curves_.size(); ++d) {
    QList<QPointF> points;
    for (const auto& [h, g] : fitting_.curve(d, end, kCurveSteps)) points.append({h, g});
    curves_[d]->replace(points);
  }
  sill_line_->replace(QList<QPointF>{{0, fitting_.sill()}, {end, fitting_.sill()}});
  std::vector<QList<QPointF>> ranges(range_handles_.size());
  QList<QPointF> sills;
  for (const auto& h : handles()) {
    if (h.kind == FittingHandle::Kind::Range)
      ranges[h.direction].append({h.distance, h.value});
    else
      sills.append({h.distance, h.value});
  }
  for (std::size_t d = 0; d < range_handles_.size(); ++d) range_handles_[d]->replace(ranges[d]);
  sill_handles_->replace(sills);
}

double VariogramFittingChart::sill_distance() const {
  return 0.92 * distance_axis_->max();
}

std::vector<FittingHandle> VariogramFittingChart::handles() const {
  return fitting_.handles(sill_distance());
}

QPointF VariogramFittingChart::value_at(const QPointF& viewport_point) const {
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(viewport_point.toPoint())));
}

QPoint VariogramFittingChart::viewport_position(double distance, double value) const {
  return mapFromScene(chart()->mapToScene(chart()->mapToPosition({distance, value})));
}

void VariogramFittingChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const auto at = value_at(event->position());
    const auto area = chart()->plotArea();
    const double per_distance = area.width() / (distance_axis_->max() - distance_axis_->min());
    const double per_value = area.height() / (value_axis_->max() - value_axis_->min());
    if (const auto picked =
            fitting_.handle_near(sill_distance(), at.x(), at.y(), per_distance, per_value, kPickPixels)) {
      dragged_ = picked;
      event->accept();
      return;
    }
  }
  QChartView::mousePressEvent(event);
}

void VariogramFittingChart::mouseMoveEvent(QMouseEvent* event) {
  if (!dragged_) {
    QChartView::mouseMoveEvent(event);
    return;
  }
  const auto at = value_at(event->position());
  fitting_.drag(*dragged_, at.x(), at.y());
  refresh(false);  // the axes stay put under the mouse
  event->accept();
}

void VariogramFittingChart::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragged_) {
    QChartView::mouseReleaseEvent(event);
    return;
  }
  dragged_.reset();
  event->accept();
}

}  // namespace qtview

// The module's entry (platform/qt/variogram_fitting_chart.h).
extern "C" __attribute__((visibility("default"))) qtview::FittingChart* oxv_make_variogram_fitting_chart(
    qtview::FittingChartSource& source, QWidget* parent) {
  return new qtview::VariogramFittingChart(source, parent);
}
