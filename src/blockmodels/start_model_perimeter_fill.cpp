#include "blockmodels/start_model_perimeter_fill.h"

#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_stm_opt.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"

namespace {

constexpr int kLog = 5;
// The domain count lists at most this many domains.
constexpr int kMostDomains = 30;

bool exists(const std::string& datamine_file) {
  return m_check_if_file_exist_f003(datamine_file + ".dm") != 0;
}

// Scratch models of an earlier reef's fill: gone before this reef's, so that a domain fill that
// writes nothing never hands on another reef's cells.
void remove_fill_scratch() {
  std::vector<std::string> names = {"_tmpm", "_tmpmx"};
  for (int j = 1; j <= kMostDomains; ++j) names.push_back("_tmpm" + std::to_string(j));
  for (const auto& name : names)
    if (exists(name)) base::kill(name + ".dm");
}

std::string blank_led(const std::string& trimmed_number) {
  return base::label_text(start_model_number(trimmed_number));
}

// The fill of one perimeter file between `dplus` above and below, with the sub-cell counts given.
std::string perfil(const StartModelRun& run, const std::string& perimeters, const char* distance,
                   const std::string& sub_x, const std::string& sub_y, const std::string& sub_z) {
  return "perfil  &PROTO=" + run.prefix + "spros &MODEL=_tmpm &PERIMIN=" + perimeters +
         " @MODE=0 @DPLUS=" + distance + " @DMINUS=" + distance +
         " @PLANE='XY' @ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=" + sub_x + " @YSUBCELL=" + sub_y +
         " @ZSUBCELL=" + sub_z + " @RESOL=0 @OVCHECK=1";
}

std::string sortx(const std::string& in, const std::string& out) {
  return "sortx  &IN=" + in + " &OUT=" + out + " *KEY1=IJK @BINS=5 @ORDER=1";
}

// The reef's domains one by one, each fill sorted into _tmpm<j>, then added up in _tmpm. False when the
// reef has no domain to fill.
bool fill_per_domain(StartModelRun& run, bool split) {
  auto& dm = *run.dm;
  std::vector<std::string> domains;
  const std::int16_t n = m_get_NumOfDomains_f017(run.reef, domains);
  if (n < 1) return false;
  const std::string perimeters = run.prefix + run.reef + "dom_per";
  for (int j = 1; j <= n; ++j) {
    const std::string dom = base::number_text(start_model_number(domains[static_cast<std::size_t>(j)]));
    const std::string fill =
        split ? perfil(run, perimeters, "10", blank_led(run.sub_x), blank_led(run.sub_y), "1")
              : perfil(run, perimeters, "10", "0", "0", "0");
    dm.ParseCommand(fill + " {DOM=" + dom + "}");
    dm.ParseCommand(sortx("_tmpm", "_tmpm" + std::to_string(j)));
  }
  dm.ParseCommand("copy  &IN=_tmpm1 &OUT=_tmpm");
  for (int j = 2; j <= n; ++j) {
    dm.ParseCommand("addmod  &IN1=_tmpm &IN2=_tmpm" + std::to_string(j) + " &OUT=_tmpmx @TOLERNCE=0.0001");
    dm.ParseCommand("copy  &IN=_tmpmx &OUT=_tmpm");
  }
  return true;
}

}  // namespace

ReefFill fill_reef_inside_perimeters(StartModelRun& run) {
  auto& dm = *run.dm;
  const std::string& pfx = run.prefix;
  const std::string grade_control_perimeter = pfx + run.reef + "_gcpg_per";
  if (run.op_code == 11 && !exists(grade_control_perimeter)) {
    dialogs::msg_box(
        "File " + grade_control_perimeter + " does not exists" + '\r' + "Create a gcpg_per.dm file",
        dialogs::vbCritical);
    return ReefFill::run_ended;
  }
  remove_fill_scratch();
  // The options form keeps its defaults (per project area, regular cells) when a chain never showed it.
  auto& options = forms::instance<frm_stm_opt>();
  const bool per_domain = options.Option7.value();
  const bool split = options.Option3.value();
  // In rotated space the prototype is rotated: so is the perimeter it is filled inside.
  const std::string project_perimeter = pfx + "project_per";
  if (per_domain) {
    if (!fill_per_domain(run, split)) {
      const std::string message = "Reef " + run.reef + " has no domain in " + pfx + run.reef +
                                  "dom_per: no start model is made for it";
      base::print(kLog, {message});
      base::print(kLog);
      dialogs::msg_box(message, dialogs::vbExclamation);
      return ReefFill::reef_skipped;
    }
  } else if (split) {
    dm.ParseCommand(perfil(run, project_perimeter, "10", blank_led(run.sub_x), blank_led(run.sub_y), "1"));
  } else {
    dm.ParseCommand(perfil(run, project_perimeter, "1000", "1", "1", "1"));
    if (run.op_code == 11) {
      dm.ParseCommand("selexy  &IN=_tmpm &PERIM=" + grade_control_perimeter +
                      " &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
      dm.ParseCommand("copy  &IN=_tmpm1 &OUT=_tmpm");
    }
  }
  dm.ParseCommand(sortx("_tmpm", "_tmp1"));
  return ReefFill::filled;
}
