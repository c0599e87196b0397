#include "dataprep/tailings_dam_extension.h"

#include "base/channels.h"
#include "base/text_rules.h"
#include "dataprep/frm_taili_ext.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

// The waits of the design-window steps, fixed whatever the configured delay.
constexpr std::int32_t kDesignWait = 1000;
constexpr std::int32_t kSaveWait = 10000;

std::string lift_file(int n) {
  return "_tmp" + base::number_text(n);
}

// Lift 2 and later: the previous lift's perimeter raised and stepped inward, saved by the user as
// tmp and kept as _tmp<n>. False when the user saved nothing.
bool step_perimeter(platform::DatamineObject& dm, const TailingsLifts& settings, int n) {
  dm.ParseCommand("extra  &IN=" + lift_file(n - 1) + " &OUT=tmps @ECHO=0 'ZP=ZP+" +
                  base::number_text(settings.bench) + "' '' 'GO'");
  dm.ActiveProject.Data.LoadFromProject("tmps");
  dm.ParseCommand("select-all-strings");
  dm.ParseCommand("offset-inside-string '" + base::number_text(settings.berm) + "'");
  m_SlowDown_f029(kDesignWait);
  dm.ParseCommand("erase-string 'yes'");
  m_SlowDown_f029(kDesignWait);
  // A tmp of an earlier lift or run must not pass for this lift's perimeter.
  remove_scratch_file("tmp.dm");
  dialogs::msg_box("Lift " + base::number_text(n) +
                       ": save the stepped perimeter in the design window as tmp (the string is written when "
                       "you press OK).",
                   dialogs::vbInformation, "Tailings dam Extention");
  dm.ParseCommand("select-all-strings");
  dm.ExecuteCommand("write-single-string");
  m_SlowDown_f029(kSaveWait);
  dm.ParseCommand("unload-all-data");
  if (!m_check_if_file_exist_f003("tmp.dm")) return false;
  dm.ParseCommand("copy  &IN=tmp &OUT=" + lift_file(n));
  return true;
}

// The volume of lift n: the area of its perimeter times the bench height, read from _tmp.csv. A
// perimeter that vanished leaves no data line: no volume.
double lift_volume(Procedure& p, platform::DatamineObject& dm, const TailingsLifts& settings, int n) {
  dm.ParseCommand(
      "proper  &PERIMIN=" + lift_file(n) +
      " &PERIMOUT=_tmpstr @MODE=0 @AREA=1 @CLOSE=1 @CLOCKWSE=1 @VPLANE=1 @TOL=0 @REDUCE=0 @EXTEND=0 "
      "@CROSS=0 @ECHO=0");
  dm.ParseCommand("extra  &IN=_tmpstr &OUT=_tmpstr1 @ECHO=0 'VOL=AREA*" + base::number_text(settings.bench) +
                  "' '' 'GO'");
  read_back_output(dm, "output  &IN=_tmpstr1 *F1=AREA *F2=VOL @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'", "_tmp.csv",
                   g_time_delay, "lift " + base::number_text(n));
  const int channel = p.open_channel("_tmp.csv", base::OpenMode::Input);
  base::line_input(channel);  // the field names
  double volume = 0;
  if (!base::eof(channel)) {
    base::input_number(channel);  // AREA
    volume = base::input_number(channel);
  }
  p.close_channel(channel);
  return volume;
}

}  // namespace

std::string tailings_result_message(const TailingsLifts& settings, const TailingsResult& result) {
  const std::string total = base::number_text(result.volume) + " m3";
  const std::string lifts = base::number_text(result.lifts) + (result.lifts == 1 ? " lift" : " lifts");
  if (result.reached)
    return "The dam holds " + total + " in " + lifts + " (target " + base::number_text(settings.target) +
           " m3); the lift perimeters are _tmp1 to " + lift_file(result.lifts) + ".";
  return "Lift " + base::number_text(result.lifts + 1) +
         " adds no volume (its perimeter vanished or was not saved as tmp): the dam holds " + total + " in " +
         lifts + ", short of the target " + base::number_text(settings.target) + " m3.";
}

void frm_taili_ext_apply() {
  auto& form = forms::instance<frm_taili_ext>();
  const TailingsLifts settings{base::numeric_prefix(form.Text1.text()), base::trim(form.Text2.text()),
                               base::numeric_prefix(form.Text5.text()),
                               base::numeric_prefix(form.Text6.text())};
  if (!m_checkdatamine1()) return;
  run_procedure({293, "", "frm_taili_ext"}, [&](Procedure& p) {
    auto& dm = p.create_datamine();
    TailingsResult result;
    for (int n = 1;; ++n) {
      if (n == 1)
        dm.ParseCommand("copy  &IN=" + settings.perimeter + " &OUT=_tmp1");
      else if (!step_perimeter(dm, settings, n))
        break;
      const double volume = lift_volume(p, dm, settings, n);
      if (volume <= 0) break;
      result.lifts = n;
      result.volume += volume;
      if (result.volume > settings.target) {
        result.reached = true;
        break;
      }
    }
    p.release_datamine();
    dialogs::msg_box(tailings_result_message(settings, result),
                     result.reached ? dialogs::vbInformation : dialogs::vbExclamation,
                     "Tailings dam Extention");
  });
}
