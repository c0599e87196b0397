#pragma once
// What the steps of a kriging run share while it runs: the package, the log, the settings fixed at
// the start, the boxes read at the start, and where the loops stand (reef, pass, variable, domain,
// dip domain, and the number of samples of the domain).
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "estimation/krig_log.h"
#include "estimation/krig_settings.h"
#include "estimation/unsampled_cells.h"

namespace platform {
class DatamineObject;
}
class Procedure;

struct KrigSession {
  KrigSession(platform::DatamineObject& package, KrigLog& kriging_log, Procedure& running, KrigSettings fixed)
      : dm(package), log(kriging_log), procedure(running), settings(std::move(fixed)) {}

  platform::DatamineObject& dm;
  KrigLog& log;
  Procedure& procedure;
  KrigSettings settings;
  std::int16_t domain_type = 1;
  // The discretisation points X, Y, Z and the grade-model cell sizes X, Y, Z, trimmed.
  std::array<std::string, 3> discretisation;
  std::array<std::string, 3> cell_size;

  std::string reef;
  int pass = 1;
  std::string variable;
  int domain = 0;
  int dip = 0;
  double soft_samples = 0;  // NSAMPLES of the domain's samples within the soft boundary
  // The current reef's cells that no sample reached, which the run fills with the global mean (a
  // chain's run leaves them to the floor of 0.01).
  UnsampledCells unsampled;

  // The rows of Spar as text, read once per run: the table cannot change while the run hides its forms.
  using TableRow = std::vector<std::optional<std::string>>;
  std::optional<std::vector<TableRow>> spar_rows;

  void send(const std::string& command);
  // The reference number <domain><dip> of the current dip domain.
  std::string reference() const { return reference_number(domain, dip); }
  // The variogram model file of the reef and variable, and the experimental variogram of the current
  // dip domain, of the run's frame (Datamine names).
  std::string variogram_model() const {
    return settings.rotated_prefix + "vpar" + reef + "_" + variable + "_" + settings.ft;
  }
  std::string experimental_variogram() const {
    return settings.rotated_prefix + "v" + reef + "d" + reference() + "_" + variable + "_" + settings.ft;
  }
};

// The row of 59 asterisks that frames a critical-error entry.
inline const std::string kStars(59, '*');

// A number in a command: its shortest text without a blank (.5, 1E-05).
std::string command_number(double value);
// A number in the log: the system's number format, with the zero before the point (0.5).
std::string log_number(double value);
// A text of `n` tabs.
inline std::string tabs(int n) {
  return std::string(static_cast<std::size_t>(n), '\t');
}
