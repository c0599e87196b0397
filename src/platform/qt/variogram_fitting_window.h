#pragma once
// The package's variogram-fitting window on the screen: the chart of the experimental points and
// the model (variogram_fitting_chart.h) beside boxes for every field of the model record - its
// number, the nugget, each structure's type, sill and ranges, the turns of the axes. Typing into a
// box and dragging a handle both edit the fitting; the curves follow at once. The window opens on
// the model the model file holds under that number where there is one ("Stored model" goes back to
// it) and "Automatic fit" replaces it with the stand-in's own fit; below them the window says which
// fields a save would change. "Save" hands the model back to varfit, "Cancel" (or closing the
// window) leaves the fitting as it came.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "platform/datamine/geostatistics/variogram_fitting.h"
#include "platform/qt/variogram_fitting_chart.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qtview {

// The chart comes from its module (`chart_module`, the build's by default). Where the module cannot
// be loaded the window says so in the chart's place, naming the file and the reason, and the model is
// fitted in the boxes alone.
class VariogramFittingWindow : public QDialog, private FittingChartSource {
 public:
  explicit VariogramFittingWindow(const platform::dm::VariogramFitting& fitting, QWidget* parent = nullptr,
                                  const std::string& chart_module = variogram_chart_module());
  ~VariogramFittingWindow() override;

  // The fitting as the user has edited it so far.
  const platform::dm::VariogramFitting& fitting() const { return working_; }
  // The chart; none when its module could not be loaded.
  FittingChart* chart() const { return chart_; }

 private:
  // What the chart reads of the fitting and the edits it makes (FittingChartSource).
  const std::vector<platform::dm::ExperimentalDirection>& directions() const override;
  double sill() const override;
  double reach() const override;
  std::vector<std::pair<double, double>> curve(std::size_t direction, double up_to, int steps) const override;
  std::vector<platform::dm::FittingHandle> handles(double sill_distance) const override;
  std::optional<platform::dm::FittingHandle> handle_near(double sill_distance, double distance, double value,
                                                         double pixels_per_distance, double pixels_per_value,
                                                         double tolerance) const override;
  void drag(const platform::dm::FittingHandle& handle, double distance, double value) override;

  // The chart drawn again, when there is one (FittingChart::refresh).
  void redraw(bool rescale);
  // A box for the record's field `index` (platform::dm::kVariogramRecordFields).
  QLineEdit* field_box(std::size_t index);
  // A choice for the record's field `index` among `choices` (text, value).
  QComboBox* field_choice(std::size_t index, const std::vector<std::pair<const char*, int>>& choices);
  // Every box and choice showing the record as it is now, and what a save changes.
  void show_record();
  // The whole model replaced (the automatic fit, the stored model): boxes and curves anew.
  void replaced();

  platform::dm::VariogramFitting working_;
  FittingChart* chart_ = nullptr;
  std::vector<std::pair<QLineEdit*, std::size_t>> boxes_;
  std::vector<std::pair<QComboBox*, std::size_t>> choices_;
  QLabel* changes_ = nullptr;
  // The value of the field being typed into, as it was before the first key.
  std::optional<double> before_typing_;
};

// The fitting window the program installs for varfit (platform::dm::set_fitting_window): shows the
// fitting until the user saves (true, the fitting then holds the saved model) or cancels. The main
// window's event loop runs on while it is open; the window is modal, as the package's is.
bool fit_variogram_in_window(platform::dm::VariogramFitting& fitting);

}  // namespace qtview
