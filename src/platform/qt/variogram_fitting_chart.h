#pragma once
// The chart of the variogram-fitting window: every direction's experimental points (marker size
// growing with the lag's pairs, which label each point), the model's curve along each direction, the sill
// line, and the handles a user drags (platform/datamine/geostatistics/variogram_fitting.h), each drag turned
// into the fitting's own operation.
//
// The chart is drawn with Qt Charts, which brings its own libraries and the OpenGL ones with it. They
// live in a module of their own (variogram_chart/), loaded the first time a fitting window opens, so
// that a workbench session that never fits a variogram does not load them at its start.
#include <QPoint>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/datamine/geostatistics/variogram_fitting.h"

class QWidget;

namespace qtview {

// What the chart reads of the fitting and the edits it makes to it. The window implements it over
// platform::dm::VariogramFitting. The module reaches the fitting through this alone and links none of
// our libraries: linked into it, they would be loaded a second time beside the program's own, each
// with its own registries and globals. (Exporting the fitting's functions from every program that
// loads the module would do too, but ties the module to a list of symbols; these few calls do not.)
class FittingChartSource {
 public:
  virtual const std::vector<platform::dm::ExperimentalDirection>& directions() const = 0;
  virtual double sill() const = 0;
  // How far the distance axis must reach to show every point and the model's ranges.
  virtual double reach() const = 0;
  // VariogramFitting::curve.
  virtual std::vector<std::pair<double, double>> curve(std::size_t direction, double up_to,
                                                       int steps) const = 0;
  // VariogramFitting::handles.
  virtual std::vector<platform::dm::FittingHandle> handles(double sill_distance) const = 0;
  // platform::dm::nearest_handle among handles(sill_distance).
  virtual std::optional<platform::dm::FittingHandle> handle_near(double sill_distance, double distance,
                                                                 double value, double pixels_per_distance,
                                                                 double pixels_per_value,
                                                                 double tolerance) const = 0;
  // VariogramFitting::drag, then whatever shows the model besides the chart.
  virtual void drag(const platform::dm::FittingHandle& handle, double distance, double value) = 0;

 protected:
  ~FittingChartSource() = default;
};

// The chart as the window sees it. Its widget belongs to the parent it was made with.
class FittingChart {
 public:
  virtual QWidget* widget() = 0;
  // Draws the model again (after an edit elsewhere); `rescale` fits the axes to the points and the
  // model anew.
  virtual void refresh(bool rescale) = 0;

  // For tests driving the mouse: the widget that takes it, where a point of the chart's values lies
  // in that widget, and the handles where they are drawn now.
  virtual QWidget* viewport() const = 0;
  virtual QPoint viewport_position(double distance, double value) const = 0;
  virtual std::vector<platform::dm::FittingHandle> handles() const = 0;

  // How near, in pixels, a press must come to a handle to take it.
  static constexpr double kPickPixels = 8;

 protected:
  ~FittingChart() = default;
};

// The module's one entry, found by this name (it has C linkage): a chart of `source`, a child of
// `parent`.
using MakeFittingChart = FittingChart* (*)(FittingChartSource& source, QWidget* parent);
inline constexpr const char* kMakeFittingChart = "oxv_make_variogram_fitting_chart";

// The module this program loads (base::module_file).
std::string variogram_chart_module();
// A chart of `source` made by the module at `module_path`; std::runtime_error naming the file and
// the reason when the module cannot be loaded.
FittingChart* make_fitting_chart(FittingChartSource& source, QWidget* parent,
                                 const std::string& module_path = variogram_chart_module());

}  // namespace qtview
