#include "reconciliation/mined_volume.h"

#include <cmath>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "reconciliation/recon_waits.h"
#include "reconciliation/statistics_csv.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kMinedVolumeStatistics = "statseam.csv";
constexpr const char* kPolygonList = "_tcountid.csv";

// An answer of the prototype command: a blank and the value in single quotes.
std::string answer(const std::string& text) {
  return " '" + text + "'";
}

}  // namespace

std::string recon_prototype_command(const std::array<std::string, 9>& box) {
  const auto scaled = [&](std::size_t k, double factor) {
    return answer(base::label_text(base::numeric_prefix(box[k - 1]) * factor));
  };
  return "protom  &OUT=sprorecon @ROTMOD=0 'N' 'Y'" + answer(box[0]) + answer(box[1]) + answer(box[2]) +
         scaled(4, 0.5) + scaled(5, 0.5) + answer(box[5]) + scaled(7, 2) + scaled(8, 2) + answer(box[8]);
}

std::string level_window_command(double bottom, double top) {
  return "copy  &IN=_tgcpg1 &OUT=cgcpg {ZP>" + base::number_text(bottom) + ",ZP<" + base::number_text(top) +
         "}";
}

void create_recon_prototype(platform::DatamineObject& dm, const std::array<std::string, 9>& start_prototype) {
  dm.ParseCommand(recon_prototype_command(start_prototype));
  recon_wait();
}

void join_surveyed_surfaces(platform::DatamineObject& dm, const BlockReconRun& run) {
  const std::string& previous = run.previous_surface;
  const std::string& current = run.current_surface;
  dm.ParseCommand("addtri  &WIRETR1=" + previous + "_tr &WIREPT1=" + previous + "_pt &WIRETR2=" + current +
                  "_tr &WIREPT2=" + current + "_pt &WIRETROU=rec_tr &WIREPTOU=rec_pt");
}

void measure_mined_volume(Procedure& p, platform::DatamineObject& dm, BlockReconRun& run) {
  const std::string& previous = run.previous_surface;
  dm.ParseCommand(std::string("trifil  &PROTO=sprorecon &MODEL=_tmpfill") + " &WIRETR=rec_tr &WIREPT=rec_pt" +
                  " @MODLTYPE=5 @ZONE=1 @MAXDIP=0 @SPLITS=0 @PLANE='XY' " +
                  "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0");
  recon_wait();
  dm.ParseCommand("extra  &IN=_tmpfill &OUT=_tmpseam @ECHO=0 'USE=1' '' 'GO'");
  dm.ParseCommand("seltri  &IN=_tmpseam &OUT=_tmpseam2 &WIRETR=" + previous + "_tr &WIREPT=" + previous +
                  "_pt *X=XC *Y=YC *Z=ZC @SELECT=2 @TOLERANC=0.0001");
  dm.ParseCommand("extra  &IN=_tmpseam2 &OUT=_tmpseam3 @ECHO=0 'VOLW=XINC*YINC*ZINC' '' 'GO'");
  dm.ParseCommand("selexy  &IN=_tmpseam3 &PERIM=" + run.footprint +
                  " &OUT=_tmpseam4 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
  dm.ParseCommand("sortx  &IN=_tmpseam4 &OUT=_tseam *KEY1=IJK @BINS=5 @ORDER=1");
  dm.ParseCommand("stats  &IN=_tseam &OUT=statseam *F1=VOLW *F2=ZC'' ''");
  read_back_output(dm, statistics_output_command("statseam", kMinedVolumeStatistics), kMinedVolumeStatistics,
                   recon_short_wait_count(), "The statistics of the mined volume _tseam");

  base::ch_dir(g_project_dir);
  const auto records = read_statistics_csv(p, kMinedVolumeStatistics);
  run.mined_volume = statistics_record(records, 0, kMinedVolumeStatistics, "VOLW").total;
  const FieldStatistics& levels = statistics_record(records, 1, kMinedVolumeStatistics, "ZC");
  run.lowest_level = levels.minimum;
  run.highest_level = levels.maximum;
}

void select_grade_control_polygons(Procedure& p, platform::DatamineObject& dm, BlockReconRun& run) {
  dm.ParseCommand("selexy  &IN=" + run.polygons + " &PERIM=" + run.footprint +
                  " &OUT=_tgcpg *X=XP *Y=YP @OUTSIDE=0 @PRINT=0");
  dm.ParseCommand("checkit  &IN=_tgcpg &OUT=_tgcpg1");
  dm.ParseCommand("copy  &IN=_tgcpg1 &OUT=_tgcpg2 {PTN=1}");
  dm.ParseCommand("extra  &IN=_tgcpg2 &OUT=_tgcpg1 @ECHO=0 'FLAG=1' 'GO'");
  dm.ParseCommand("selcop  &IN=_tgcpg1 &OUT=_tgcpg2 *F1=ID *F2=FLAG @KEEPALL=0");
  dm.ParseCommand("sortx  &IN=" + run.polygons +
                  " &OUT=_tgcpgs *KEY1=ID *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1");
  dm.ParseCommand("sortx  &IN=_tgcpg2 &OUT=_tgcpg2s *KEY1=ID @BINS=5 @ORDER=1");
  dm.ParseCommand("subjoi  &IN1=_tgcpgs &IN2=_tgcpg2s &OUT=_tgcpg1 *KEY1=ID");
  dm.ParseCommand(level_window_command(run.window_bottom(), run.window_top()));
  recon_wait();
  dm.ParseCommand("count  &IN=cgcpg &OUT=_TCOUNT *KEY1=BENCH *KEY2=PVALUE *KEY3=ID *KEY4=REEFC *KEY5=MTYPE");
  read_back_output(
      dm,
      "output  &IN=_tcount *F1=BENCH *F2=PVALUE *F3=ID *F4=REEFC *F5=MTYPE @CSV=1 @NODD=0 @ECHO=0 "
      "'_tcountid.csv'",
      kPolygonList, g_time_delay, "The list of grade-control polygons");

  base::ch_dir(g_project_dir);
  const int channel = p.open_channel(kPolygonList, base::OpenMode::Input);
  int lines = 0;
  if (!base::eof(channel)) base::line_input(channel);  // the header
  for (; !base::eof(channel); ++lines) base::line_input(channel);
  p.close_channel(channel);
  run.polygon_count = lines;
}
