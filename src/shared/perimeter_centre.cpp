#include "shared/perimeter_centre.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "platform/datamine/table.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

enum class Axis { X, Y };

// The statistics of XP and YP, as text: a header line, then the XP row, then the YP row, each row
// beginning with MINIMUM, MAXIMUM and RANGE.
const std::string kStatsText = "_tmpstat.csv";

float centre(Procedure& p, const std::string& perimeter, Axis axis) {
  if (!m_checkdatamine1()) return 0;
  auto& dm = p.create_datamine();
  if (m_check_if_file_exist_f003("_tstat.dm")) {
    dm.ParseCommand("delete  &IN=_tstat @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
  }
  remove_scratch_file(kStatsText);
  const std::string stats = "stats  &IN=" + perimeter + " &OUT=_tstat *F1=XP *F2=YP";
  dm.ParseCommand(axis == Axis::X ? stats : stats + " '' ''");
  dm.ParseCommand("output  &IN=_tstat *F1=MINIMUM *F2=MAXIMUM *F3=RANGE @CSV=1 @NODD=0 @ECHO=0 '" +
                  kStatsText + "'");
  m_SlowDown_f029(g_time_delay);

  if (axis == Axis::X) base::ch_dir(g_project_dir);
  const int channel = p.open_channel(kStatsText, base::OpenMode::Input);
  base::line_input(channel);                       // the header
  if (axis == Axis::Y) base::line_input(channel);  // the XP row
  const double minimum = base::input_number(channel);
  base::input_number(channel);  // MAXIMUM
  const double range = base::input_number(channel);
  p.close_channel(channel);
  // A perimeter without any value of the field gets the package's absent value as its statistics:
  // that is a perimeter without a centre, not one at -1.5E+30.
  if (platform::dm::is_absent(minimum) || platform::dm::is_absent(range))
    base::raise_error(base::err::kInvalidProcedureCall, "The perimeter " + perimeter + " holds no " +
                                                            (axis == Axis::X ? "XP" : "YP") + " values");

  const auto result = static_cast<float>(minimum + range / 2);
  p.release_datamine();
  return result;
}

}  // namespace

float m_get_centre_of_perimeterx_f007(const std::string& perimeter) {
  return run_procedure(
      {213, " ", "m_get_centre_of_perimeterx_f007.bas"},
      [&](Procedure& p) { return centre(p, perimeter, Axis::X); }, 0.0f);
}

float m_get_centre_of_perimetery_f008(const std::string& perimeter) {
  return run_procedure(
      {214, " ", "m_get_centre_of_perimetery_f008.bas"},
      [&](Procedure& p) { return centre(p, perimeter, Axis::Y); }, 0.0f);
}
