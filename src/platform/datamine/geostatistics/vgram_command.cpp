// vgram: experimental variograms of one field along a fan of directions.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "base/text_rules.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geostatistics/experimental_variogram.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

// The parameters the stand-in works with; the others the package knows (@NSUBLAG, @KEYMETH,
// @LOGCON ...) are accepted and listed in the journal as ignored.
const std::set<std::string> kUsedParameters = {"LAG",    "NLAGS",  "AZI",    "HORANG", "DIP",    "VERANG",
                                               "NUMHOR", "HORINC", "NUMVER", "VERINC", "ANGLE1", "ANGLE2",
                                               "ANGLE3", "AXIS1",  "AXIS2",  "AXIS3"};

VariogramSettings settings_of(const CommandText& command) {
  VariogramSettings s;
  s.lag = positive_parameter(command, "LAG");
  s.lags = count_parameter(command, "NLAGS", 10);
  s.horizontal_tolerance = number_parameter(command, "HORANG", 90.0);
  s.vertical_tolerance = number_parameter(command, "VERANG", 90.0);
  std::array<AxisTurn, 3> turns;
  const int default_axes[] = {3, 1, 3};
  for (int t = 0; t < 3; ++t) {
    const auto n = std::to_string(t + 1);
    turns[t].degrees = number_parameter(command, "ANGLE" + n, 0.0);
    const double axis = number_parameter(command, "AXIS" + n, default_axes[t]);
    if (axis != 1 && axis != 2 && axis != 3)
      reject("@AXIS" + n + "=" + format_number(axis) + " is not 1, 2 or 3");
    turns[t].axis = static_cast<int>(axis);
  }
  s.frame = Rotation(turns);
  const double azimuth = number_parameter(command, "AZI", 0.0), dip = number_parameter(command, "DIP", 0.0);
  const double horizontal_step = number_parameter(command, "HORINC", 0.0);
  const double vertical_step = number_parameter(command, "VERINC", 0.0);
  const int horizontal = count_parameter(command, "NUMHOR", 1),
            vertical = count_parameter(command, "NUMVER", 1);
  for (int h = 0; h < horizontal; ++h)
    for (int v = 0; v < vertical; ++v)
      s.directions.push_back({azimuth + h * horizontal_step, dip + v * vertical_step});
  return s;
}

// The selected samples with coordinates and a value of the variable.
std::vector<Sample> samples_of(const SelectedInput& in, const CommandText& command) {
  std::vector<std::size_t> fields;
  for (const char* name : {"X", "Y", "Z", "F1"}) {
    const auto f = in.field(required_field_name(command, name));
    if (in.fields()[f].type != FieldType::Numeric) reject("field " + in.fields()[f].name + " is not numeric");
    fields.push_back(f);
  }
  std::vector<Sample> samples;
  in.for_each_chunk(fields, [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    for (auto r : rows) {
      Sample s{{chunk.number(0, r), chunk.number(1, r), chunk.number(2, r)}, chunk.number(3, r)};
      if (!is_absent(s.at[0]) && !is_absent(s.at[1]) && !is_absent(s.at[2]) && !is_absent(s.value))
        samples.push_back(s);
    }
  });
  return samples;
}

// "VGRAM  &IN=_tmpvp &OUT=vAd11_AU_ALL1 *X=X *Y=Y *Z=Z *F1=AU @LAG=25 @NLAGS=10 @AZI=0 @HORANG=22.5
// @DIP=0 @VERANG=22.5 @NUMHOR=4 @HORINC=45 @NUMVER=1 @VERINC=0 @ANGLE1=0 @AXIS1=3 ... {AU<50} ''":
// one record of &OUT per direction (azimuths outer, dips inner) and lag holding pairs: AZI, DIP,
// LAG (the lag number), AVE.DIST, VGRAM, NUMPAIRS, and in every record AVGRADE and VRGRADE, the
// mean and population variance of the samples used (experimental_variogram.h).
void run_vgram(const CommandText& command, CommandContext& context) {
  const SelectedInput in(context, command);
  const auto out_name = context.required_file(command, "OUT");
  const auto settings = settings_of(command);
  const auto samples = samples_of(in, command);

  std::string ignored;
  for (const auto& [name, value] : command.params)
    if (!kUsedParameters.count(base::to_upper(name))) ignored += " @" + name;
  if (!ignored.empty()) context.note("parameters accepted and ignored:" + ignored);

  double mean = 0.0, variance = 0.0;
  for (const auto& s : samples) mean += s.value;
  if (!samples.empty()) mean /= static_cast<double>(samples.size());
  for (const auto& s : samples) variance += (s.value - mean) * (s.value - mean);
  if (!samples.empty()) variance /= static_cast<double>(samples.size());

  const auto figures = experimental_variogram(samples, settings);
  Table out;
  for (const char* name : {"AZI", "DIP", "LAG", "AVE.DIST", "VGRAM", "NUMPAIRS", "AVGRADE", "VRGRADE"})
    out.add_field({name, FieldType::Numeric, 0});
  for (std::size_t d = 0; d < figures.size(); ++d)
    for (std::size_t k = 0; k < figures[d].size(); ++k) {
      const auto& f = figures[d][k];
      if (f.pairs == 0) continue;
      const double values[] = {settings.directions[d].azimuth,
                               settings.directions[d].dip,
                               static_cast<double>(k + 1),
                               f.mean_distance(),
                               f.gamma(),
                               static_cast<double>(f.pairs),
                               samples.empty() ? kAbsent : mean,
                               samples.empty() ? kAbsent : variance};
      const auto row = out.add_row();
      for (std::size_t c = 0; c < std::size(values); ++c) out.set_number(c, row, values[c]);
    }
  context.note(std::to_string(samples.size()) + " samples, " + std::to_string(out.rows()) +
               " variogram points");
  context.write_table(out_name, out);
}

const CommandRegistration vgram_command({"vgram"}, run_vgram);

}  // namespace

}  // namespace platform::dm
