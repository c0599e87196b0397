#pragma once
// The fitting window's state and every edit a geologist makes in it, below the window system: the
// experimental points of each direction, the model being fitted (a model-file record) and its
// curves, and the handles a user drags. The window (src/platform/qt/variogram_fitting_window.h),
// the answers file and the tests call the same operations.
//
// Edits keep the record usable: an edit that would not (a negative sill, a range not above zero, an
// unknown structure type or axis, a value that is no number) is refused, false, and changes nothing.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/geostatistics/experimental_directions.h"
#include "platform/datamine/geostatistics/variogram_record.h"

namespace platform::dm {

// A point of the chart a user can drag: the nugget and each structure's sill (dragged up and down;
// sills hold for every direction), each structure's range along each direction (dragged along the
// distance axis, on that direction's curve).
struct FittingHandle {
  enum class Kind { Nugget, Sill, Range };
  Kind kind = Kind::Nugget;
  std::size_t structure = 0;  // Sill, Range
  std::size_t direction = 0;  // Range
  double distance = 0, value = 0;
};

class VariogramFitting {
 public:
  // The fitting starts from the model as the model file holds it (`stored`, the record of the model's
  // number) where there is one, else from the automatic fit; either is one operation away.
  VariogramFitting(std::string variogram_file, std::string model_file,
                   std::vector<ExperimentalDirection> directions, VariogramRecord automatic,
                   std::optional<VariogramRecord> stored = std::nullopt);

  const std::string& variogram_file() const { return variogram_file_; }
  const std::string& model_file() const { return model_file_; }
  const std::vector<ExperimentalDirection>& directions() const { return directions_; }
  const VariogramRecord& record() const { return record_; }
  const VariogramRecord& automatic() const { return automatic_; }
  const std::optional<VariogramRecord>& stored() const { return stored_; }

  // The model becomes the automatic fit, or the stored model again (false: there is none); its
  // number stays as it stands.
  void use_automatic_fit();
  bool use_stored_model();
  // Per field of the record (kVariogramRecordFields): whether its value differs from the stored
  // model's, which is what saving it over the stored record changes. Every field without one.
  std::array<bool, 18> changed_fields() const;

  bool set_number(double number);  // a whole number, 0 to 1e9
  bool set_nugget(double nugget);
  // kSpherical, kExponential, kGaussian or kNoStructure. A structure given a type while its ranges
  // are 0 takes half the largest distance along every axis.
  bool set_type(std::size_t structure, int type);
  bool set_sill(std::size_t structure, double sill);
  bool set_range(std::size_t structure, std::size_t axis, double range);  // axis 0, 1, 2
  bool set_angle(std::size_t turn, double degrees);                       // turn 0, 1, 2
  bool set_axis(std::size_t turn, int axis);                              // 1 X, 2 Y, 3 Z
  // One of the 18 fields by its name (VREFNUM, NUGGET, ST1PAR2, VAXIS3 ...); false also for a name
  // that is none of them.
  bool set_field(std::string_view name, double value);

  // The model's value along a direction at a distance (the nugget alone at distance 0: the curve's
  // start).
  double model_value(std::size_t direction, double distance) const;
  // How far along a direction a structure reaches: its range there.
  double range_along(std::size_t structure, std::size_t direction) const;
  // The model's curve along a direction from 0 to `up_to`: `steps` equal steps, with the ranges of
  // the structures along it added so that the curve bends where the model does.
  std::vector<std::pair<double, double>> curve(std::size_t direction, double up_to, int steps) const;

  // The handles where they are now; the sill handles stand at `sill_distance` on the distance axis.
  std::vector<FittingHandle> handles(double sill_distance) const;
  // A handle dragged to a point of the chart: the nugget and the sills follow `value` (the sill
  // of a structure is what lies between the structures below it and `value`), a range `distance`
  // (along the model axis the handle's direction runs nearest, so that the structure reaches
  // `distance` along that direction where it can). Values below 0 count as 0.
  void drag(const FittingHandle& handle, double distance, double value);

 private:
  std::string variogram_file_, model_file_;
  std::vector<ExperimentalDirection> directions_;
  VariogramRecord automatic_;
  std::optional<VariogramRecord> stored_;
  VariogramRecord record_;
};

// The handle nearest a point of the chart, when one lies within `tolerance` pixels of it; the chart
// shows `pixels_per_distance` and `pixels_per_value` pixels a unit.
std::optional<std::size_t> nearest_handle(const std::vector<FittingHandle>& handles, double distance,
                                          double value, double pixels_per_distance, double pixels_per_value,
                                          double tolerance);

}  // namespace platform::dm
