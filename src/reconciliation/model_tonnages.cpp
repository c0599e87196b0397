#include "reconciliation/model_tonnages.h"

#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "reconciliation/recon_waits.h"
#include "reconciliation/recon_zones.h"
#include "reconciliation/statistics_csv.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kDensityStatistics = "statsden.csv";

std::string number(std::size_t i) {
  return std::to_string(i + 1);
}

// Sends the statistics of the six totals and their output, waiting as told after each.
void send_totals(platform::DatamineObject& dm, const std::string& cells, const std::string& stats,
                 const std::string& csv, bool short_wait_after_output) {
  dm.ParseCommand(totals_statistics_command(cells, stats));
  recon_wait();
  read_back_output(dm, statistics_output_command(stats, csv), csv,
                   short_wait_after_output ? recon_short_wait_count() : g_time_delay,
                   "The totals of " + cells);
}

void reblock(platform::DatamineObject& dm, const BlockReconRun& run, std::size_t i) {
  dm.ParseCommand("copy  &IN=" + run.models[i] + " &OUT=_tmp {ZC>" + base::number_text(run.window_bottom()) +
                  ",ZC<" + base::number_text(run.window_top()) + "}");
  dm.ParseCommand("slimod  &PROTO=sprorecon &IN=_tmp &OUT=_TMPM");
  recon_wait();
  dm.ParseCommand("sortx  &IN=_tmpm &OUT=" + run.reblocked(i) + " *KEY1=IJK @BINS=5 @ORDER=1");
  recon_wait();
}

// The density of the model's cells in the mined volume, taken before cells without tonnage are
// dropped, so that cells of a missing or zero density are seen. False when the user stops the run.
bool density_accepted(Procedure& p, platform::DatamineObject& dm, const std::string& model) {
  dm.ParseCommand("stats  &IN=_tmpm2 &OUT=_statsden *F1=VOL *F2=DENSITY {USE=1}'' ''");
  read_back_output(dm, statistics_output_command("_statsden", kDensityStatistics), kDensityStatistics,
                   g_time_delay, "The density statistics of " + model);
  const auto records = read_statistics_csv(p, kDensityStatistics);
  const FieldStatistics& density = statistics_record(records, 1, kDensityStatistics, "DENSITY");
  if (density.nmisvals <= 0 && density.numtrace <= 0) return true;
  return dialogs::msg_box(density_question(model, density.nmisvals, density.numtrace), dialogs::vbYesNo,
                          "Missing values") == dialogs::vbYes;
}

void total_zones(platform::DatamineObject& dm, std::size_t i) {
  for (const ReconZone& zone : kReconZones) {
    const std::string flag = zone.flag_field;
    const std::string cells = std::string("_tmod") + zone.lower + number(i);
    dm.ParseCommand("extra  &IN=REEF_PER &OUT=_tmpper @ECHO=0 '" + flag + "=1' 'IF (REEF==\"" + zone.code +
                    "\")' '" + flag + "=2' 'END' '' 'GO'");
    dm.ParseCommand("selper  &IN=_tmod" + number(i) + " &PERIMIN=_tmpper &OUT=" + cells +
                    " *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {" + flag + "=2}");
    send_totals(dm, cells, std::string("statsmod") + zone.lower + number(i), cells + ".csv", false);
  }
}

void total_zonem_zones(platform::DatamineObject& dm) {
  for (const ReconZone& zone : kReconZones) {
    const std::string cells = std::string("_tmod") + zone.lower + "r";
    dm.ParseCommand("copy  &IN=_tmod2 &OUT=" + cells + " " + zone.zonem);
    send_totals(dm, cells, std::string("statsmod") + zone.lower + "r", cells + ".csv", true);
  }
}

}  // namespace

std::string totals_statistics_command(const std::string& cells, const std::string& stats) {
  return "stats  &IN=" + cells + " &OUT=" + stats +
         " *F1=VOL *F2=TON *F3=WAUTOT *F4=WCUTOT *F5=WSTOT *F6=WDENSITY'' ''";
}

std::string density_question(const std::string& model, double missing, double zero_or_below) {
  std::string text =
      "In file " + model + " The number of missing density values = " + base::label_text(missing);
  if (zero_or_below > 0) text += ", of values 0 or below = " + base::label_text(zero_or_below);
  return text + " check for values =0  Continue?";
}

bool total_models_in_mined_volume(Procedure& p, platform::DatamineObject& dm, const BlockReconRun& run,
                                  ReconProgress& progress) {
  progress.step = "deleting _tmod1 and _tmod2";
  dm.ParseCommand("delete  &IN=_tmod1 @CONFIRM=0");
  dm.ParseCommand("delete  &IN=_tmod2 @CONFIRM=0");
  recon_wait();
  for (std::size_t i = 0; i < run.models.size(); ++i) {
    if (!run.named(i)) continue;
    progress.step = "re-blocking " + run.models[i] + " into " + run.reblocked(i);
    reblock(dm, run, i);
  }
  for (std::size_t i = 0; i < run.models.size(); ++i) {
    if (!run.named(i)) continue;
    const std::string model = run.reblocked(i);
    progress.step = "keeping the cells of " + model + " in the mined volume (_tmod" + number(i) + ")";
    dm.ParseCommand("addmod  &IN1=" + model + " &IN2=_tseam &OUT=_tmp @TOLERNCE=0.0001");
    // A model without one of the fields the tonnage and metal are worked from stops the run here,
    // naming the model as the person typed it and the field: the package writes no _tmpm2 then.
    progress.step = "working out the tonnage and metal of block model " + number(i) + " " + run.models[i] +
                    " in the mined volume (_tmpm2)";
    dm.ParseCommand(
        "extra  &IN=_tmp &OUT=_tmpm2 @ECHO=0 'VOL=XINC*YINC*ZINC' 'TON=VOL*DENSITY' 'WAUTOT=TON*AUTOT' "
        "'WCUTOT=CUTOT*TON' 'WSTOT=STOT*TON' 'WDENSITY=DENSITY*TON' 'GO'");
    progress.step = "keeping the cells of " + model + " with tonnage (_tmod" + number(i) + ")";
    dm.ParseCommand("copy  &IN=_tmpm2 &OUT=_tmod" + number(i) + " {USE=1,TON>0.00001}");
    progress.step = "checking the density of " + model + " (statsden.csv)";
    if (!density_accepted(p, dm, model)) return false;
    progress.step = "totalling _tmod" + number(i) + " (_tmod" + number(i) + ".csv)";
    send_totals(dm, "_tmod" + number(i), "statsmod" + number(i), "_tmod" + number(i) + ".csv", false);
    progress.step = "totalling the zones of REEF_PER for " + model;
    total_zones(dm, i);
    if (i == 1) {
      progress.step = "totalling the ZONEM zones of " + model;
      total_zonem_zones(dm);
    }
  }
  return true;
}
