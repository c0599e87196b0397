#include "reconciliation/m_recon_tailings_p088.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/prototype_block.h"
#include "platform/datamine.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "platform/excel.h"
#include "reconciliation/block_recon_run.h"
#include "reconciliation/frm_recon_tail.h"
#include "reconciliation/recon_run_frame.h"
#include "reconciliation/recon_waits.h"
#include "reconciliation/statistics_csv.h"
#include "shared/all_zero_table.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr int kLogChannel = 5;
constexpr const char* kTemplate = "C:\\program files\\oxv\\recon_tail.xlsx";
// The template's working copy, in the project directory for the run, and the filled workbook, kept
// with the project's other results; an earlier one is replaced only when the user agrees.
constexpr const char* kTemplateCopy = "_trecon_tail.xlsx";
constexpr const char* kWorkbook = "trecon_tail.xlsx";
// The seven volume models, in the order they are measured.
constexpr std::array<const char*, 7> kVolumes = {"total",    "movedtm",  "movemper", "minedtm",
                                                 "minemper", "belowdtm", "belowmper"};

struct TailingsInputs {
  double report = 0;
  std::array<std::string, 4> models;  // empty: no model; "x" appended once re-blocked
  std::string previous, current, base_surface;
  std::string mined_perimeter, footprint;
  std::string surveyed_volume;
};

TailingsInputs inputs_of(frm_recon_tail& form) {
  TailingsInputs in;
  in.report = base::numeric_prefix(form.Text2.text());
  in.models = {form.Text7.text(), form.Text13.text(), form.Text14.text(), form.Text15.text()};
  in.previous = surveyed_surface_base(form.Text8.text(), "previous");
  in.current = surveyed_surface_base(form.Text9.text(), "current");
  in.base_surface = surveyed_surface_base(form.Text25.text(), "base");
  in.mined_perimeter = form.Text11.text();
  in.footprint = form.Text12.text();
  in.surveyed_volume = form.Text20.text();
  return in;
}

// The volume models between the surveys, in the order the run builds them.
void send_volume_models(platform::DatamineObject& dm, const TailingsInputs& in) {
  const std::string& ps = in.previous;
  const std::string& bs = in.base_surface;
  const std::string& mp = in.mined_perimeter;
  const auto seltri = [](const std::string& from, const std::string& to, const std::string& surface,
                         int select) {
    return "seltri  &IN=" + from + " &OUT=" + to + " &WIRETR=" + surface + "_tr &WIREPT=" + surface +
           "_pt *X=XC *Y=YC *Z=ZC @SELECT=" + std::to_string(select) + " @TOLERANC=0.0001";
  };
  const auto selexy = [](const std::string& from, const std::string& perimeter, const std::string& to) {
    return "selexy  &IN=" + from + " &PERIM=" + perimeter + " &OUT=" + to +
           " *X=XC *Y=YC @OUTSIDE=0 @PRINT=0";
  };
  const auto sortx = [](const std::string& from, const std::string& to) {
    return "sortx  &IN=" + from + " &OUT=" + to + " *KEY1=IJK @BINS=5 @ORDER=1";
  };
  for (const std::string& command : {
           "addtri  &WIRETR1=" + ps + "_tr &WIREPT1=" + ps + "_pt &WIRETR2=" + in.current +
               "_tr &WIREPT2=" + in.current + "_pt &WIRETROU=rec_tr &WIREPTOU=rec_pt",
           std::string("trifil  &PROTO=sprorecon &MODEL=_tmpfill") + " &WIRETR=rec_tr &WIREPT=rec_pt" +
               " @MODLTYPE=5 @MAXDIP=0 @SPLITS=0 @PLANE='XY' " +
               "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
           selexy("_tmpfill", in.footprint, "_tmpfill2"),
           std::string("extra  &IN=_tmpfill2 &OUT=_total1 @ECHO=0 'USE=1' '' 'GO'"),
           "trifil  &PROTO=sprorecon2 &MODEL=_tmp1" + (" &WIRETR=" + bs + "_tr &WIREPT=" + bs + "_pt") +
               " @MODLTYPE=3 @MAXDIP=0 @SPLITS=0 @PLANE='XY' " +
               "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
           std::string("extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'USE=2' '' 'GO'"),
           std::string("slimod  &PROTO=sprorecon &IN=_tmp2 &OUT=_tmp3"),
           sortx("_total1", "_total1s"),
           sortx("_tmp3", "_tmp4"),
           std::string("addmod  &IN1=_tmp4 &IN2=_total1s &OUT=_tmp5 @TOLERNCE=0.0001"),
           seltri("_tmp5", "_tmp6", bs, 2),
           std::string("copy  &IN=_tmp6 &OUT=_belowdtm1 {USE=1}"),
           selexy("_belowdtm1", mp, "_belowmper1"),
           seltri("_total1", "_tmp", ps, 2),
           sortx("_tmp", "_tmps"),
           sortx("_belowdtm1", "_tmps2"),
           std::string("addmod  &IN1=_tmps &IN2=_tmps2 &OUT=_tmp7 @TOLERNCE=0.0001"),
           sortx("_tmp7", "_tmp7s"),
           seltri("_tmp7s", "_tmpseams", bs, 1),
           sortx("_tmpseams", "_minedtm1"),
           selexy("_minedtm1", mp, "_minemper1"),
           seltri("_total1", "_movedtm1", ps, 1),
           selexy("_movedtm1", mp, "_movemper1"),
       })
    dm.ParseCommand(command);
  for (const char* v : kVolumes)
    dm.ParseCommand(std::string("extra  &IN=_") + v + "1 &OUT=_" + v +
                    "2 @ECHO=0 'VOLW=XINC*YINC*ZINC' '' 'GO'");
}

struct Measured {
  std::array<double, 7> volumes{};
  double lowest = 0, highest = 0;
};

Measured measure_volumes(Procedure& p, platform::DatamineObject& dm, ReconProgress& progress) {
  Measured measured;
  for (std::size_t i = 0; i < kVolumes.size(); ++i) {
    const std::string v = kVolumes[i];
    const std::string csv = "s_" + v + ".csv";
    progress.step = "measuring the volume _" + v + "2 (" + csv + ")";
    dm.ParseCommand("stats  &IN=_" + v + "2 &OUT=_s_" + v + " *F1=VOLW *F2=ZC'' ''");
    read_back_output(dm, statistics_output_command("_s_" + v, csv), csv,
                     i == 0 ? g_time_delay : recon_short_wait_count(), "The statistics of _" + v + "2");
    base::ch_dir(g_project_dir);
    const auto records = read_statistics_csv(p, csv);
    measured.volumes[i] = statistics_record(records, 0, csv, "VOLW").total;
    const FieldStatistics& levels = statistics_record(records, 1, csv, "ZC");
    if (i == 0) {
      measured.lowest = levels.minimum - 100;
      measured.highest = levels.maximum + 100;
    }
  }
  return measured;
}

void delete_if_present(platform::DatamineObject& dm, const std::string& model) {
  if (m_check_if_file_exist_f003(model + ".dm")) dm.ParseCommand("delete  &IN=" + model + " @CONFIRM=0");
}

void reblock_and_total(platform::DatamineObject& dm, TailingsInputs& in, const Measured& measured,
                       ReconProgress& progress) {
  recon_wait();
  delete_if_present(dm, "tmod1");
  delete_if_present(dm, "tmod2");
  recon_wait();
  for (std::string& model : in.models) {
    if (model.empty()) continue;
    progress.step = "re-blocking " + model;
    dm.ParseCommand("copy  &IN=" + model + " &OUT=_tmp {ZC>" + base::number_text(measured.lowest) + ",ZC<" +
                    base::number_text(measured.highest) + "}");
    dm.ParseCommand("slimod  &PROTO=sprorecon &IN=_tmp &OUT=_tmpm");
    model += "x";
    dm.ParseCommand("sortx  &IN=_tmpm &OUT=" + model + " *KEY1=IJK @BINS=20 @ORDER=1");
  }
  for (std::size_t i = 0; i < in.models.size(); ++i) {
    if (in.models[i].empty()) continue;
    const std::string k = std::to_string(i + 1);
    progress.step = "totalling tmod" + k + " (tmod" + k + ".csv)";
    recon_wait();
    dm.ParseCommand("addmod  &IN1=" + in.models[i] + " &IN2=_minemper1 &OUT=_tmp @TOLERNCE=0.0001");
    dm.ParseCommand(
        "extra  &IN=_tmp &OUT=_tmpm2 @ECHO=0 'SG=1.42' 'VOL=XINC*YINC*ZINC' 'TON=VOL*SG' 'WAU=TON*AU' "
        "'WU=U*TON' "
        "'WSG=SG*TON' 'GO'");
    dm.ParseCommand("copy  &IN=_tmpm2 &OUT=tmod" + k + " {USE=1,TON>0.00001}");
    dm.ParseCommand("stats  &IN=tmod" + k + " &OUT=statsmod" + k +
                    " *F1=VOL *F2=TON *F3=WAU *F4=WU *F5=WSG *F6=AU *F7=U '' ''");
    recon_wait();
    read_back_output(
        dm,
        "output  &IN=statsmod" + k +
            " *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM *F7=MEAN "
            "*F8=TOTAL *F9=FIELD *F10=STANDDEV @CSV=1 @NODD=0 @ECHO=0 'tmod" +
            k + ".csv'",
        "tmod" + k + ".csv", g_time_delay, "The totals of tmod" + k);
  }
}

double rounded(double value) {
  return base::round_decimals(value, 2);
}

// The first model's figures, from tmod1.csv (VOL, TON, WAU, WU, WSG, AU, U).
void write_first_model(Procedure& p, office::ExcelApplication& excel, const Measured& measured) {
  const auto records = read_statistics_csv(p, "tmod1.csv");
  const char* fields[] = {"VOL", "TON", "WAU", "WU", "WSG", "AU", "U"};
  std::array<FieldStatistics, 7> r;
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = statistics_record(records, i, "tmod1.csv", fields[i]);
  const char* volume_cells[] = {"D10", "D12", "D16", "D14", "D18", "D13", "D17"};
  // Volumes and tonnes to the centimetre's and the ten kilogrammes' place: sums of many cells carry
  // the last digits of their binary fractions (14200.0000000005 t), which are no part of the figure.
  for (std::size_t i = 0; i < kVolumes.size(); ++i)
    excel.range(volume_cells[i]).set_value(rounded(measured.volumes[i]));
  excel.range("D21").set_value(rounded(r[0].total));
  const double tonnes = r[1].total;
  excel.range("D26").set_value(rounded(tonnes));
  excel.range("D27").set_value(rounded(tonnes));
  if (tonnes <= 0) return;
  excel.range("D28").set_value(rounded(r[4].total / tonnes));
  excel.range("G26").set_value(rounded(r[2].total / tonnes));
  excel.range("G27").set_value(rounded(r[3].total / tonnes));
  for (const auto& [row, grade] : {std::pair{26, r[5]}, std::pair{27, r[6]}}) {
    excel.cells(row, 5).set_value(rounded(grade.minimum));
    excel.cells(row, 6).set_value(rounded(grade.maximum));
    excel.cells(row, 8).set_value(rounded(grade.standdev));
  }
}

// The levels the surveyed surfaces span: the lowest and highest Z of the points of the previous,
// current and base surfaces; none when no points file can be read.
std::optional<std::pair<double, double>> surveyed_levels(const TailingsInputs& in) {
  std::optional<std::pair<double, double>> levels;
  for (const std::string& surface : {in.previous, in.current, in.base_surface}) {
    try {
      const platform::dm::TableFileReader points(base::resolve(g_project_dir + "\\" + surface + "_pt.dm"));
      const int z = points.find("ZP");
      if (z < 0) continue;
      const platform::dm::Table table = points.read_all({static_cast<std::size_t>(z)});
      for (std::size_t r = 0; r < table.rows(); ++r) {
        const double level = table.number(0, r);
        if (!std::isfinite(level) || level <= platform::dm::kAbsent) continue;
        if (!levels) levels = std::pair{level, level};
        levels->first = std::min(levels->first, level);
        levels->second = std::max(levels->second, level);
      }
    } catch (const std::exception&) {
    }
  }
  return levels;
}

// Why nothing was measured: the prototype the volumes are counted in, the Start block of the origins
// form, lies elsewhere than the dam between the surveys; where the surveys can be read, the levels the
// dam lies at are named beside the prototype's.
std::string prototype_missed_the_dam(const std::array<std::string, 9>& box, const TailingsInputs& in) {
  const double bottom = base::numeric_prefix(box[2]);
  const double top = bottom + base::numeric_prefix(box[5]) * base::numeric_prefix(box[8]);
  const auto level = [](double z) { return base::plain_number_text(z, base::Precision::Double); };
  const auto dam = surveyed_levels(in);
  return "No cell of the prototype lies between the surveyed surfaces" +
         (dam ? ", which lie from Z " + level(dam->first) + " to " + level(dam->second) + " (" +
                    in.base_surface + ", " + in.current + ", " + in.previous + ")"
              : std::string()) +
         ". The prototype is the Start block of the block-model origins form (Z " + level(bottom) + " to " +
         level(top) + "): set its origin and cells around the dam and run again.";
}

void run_tailings(Procedure& p, ReconProgress& progress, ReconSpreadsheet& spreadsheet) {
  // The volumes are counted in the Start block's prototype: its boxes are checked by their rules before
  // anything is written (the run has no button of the origins form to check them).
  if (!block_boxes_hold(0, "The tailings reconciliation did not run.")) return;
  auto& dm = p.create_datamine();
  auto& form = forms::instance<frm_recon_tail>();
  progress.step = "writing log_recon_tail.txt";
  base::ch_dir(g_project_dir);
  p.open_channel("log_recon_tail.txt", base::OpenMode::Output, kLogChannel);
  base::print(kLogChannel, {"Reconciliation for ", base::numeric_prefix(form.Text2.text())});
  m_print_line_f028();

  progress.step = "reading the names of the set-up form";
  TailingsInputs in = inputs_of(form);
  if (in.models[0].empty()) dialogs::msg_box("error no 1st block model", dialogs::vbCritical);
  progress.step = "creating the prototypes sprorecon and sprorecon2";
  const std::array<std::string, 9> prototype = start_model_prototype();
  for (const std::string& command : tailings_prototype_commands(prototype)) dm.ParseCommand(command);
  progress.step = "building the volume models between the surveys";
  send_volume_models(dm, in);
  const Measured measured = measure_volumes(p, dm, progress);
  reblock_and_total(dm, in, measured, progress);

  recon_wait();
  progress.step = std::string("opening the workbook template ") + kTemplate;
  open_template_copy(spreadsheet, kTemplate, kTemplateCopy, kWorkbook);
  auto& excel = *spreadsheet.excel;
  progress.step = "filling the workbook trecon_tail.xlsx";
  // Each model under the person's name for it, not that of its re-blocked working copy (tailmodx).
  const char* name_cells[] = {"D4", "C14", "C15", "C16"};
  for (std::size_t i = 0; i < in.models.size(); ++i)
    if (!in.models[i].empty())
      excel.range(name_cells[i]).set_value(in.models[i].substr(0, in.models[i].size() - 1));
  excel.range("D8").set_value(in.surveyed_volume);
  if (!in.models[0].empty()) {
    base::ch_dir(g_project_dir);
    write_first_model(p, excel, measured);
  }
  progress.step = "saving trecon_tail.xlsx";
  const WorkbookSave saved = save_in_project(spreadsheet, kWorkbook);
  p.close_channel(kLogChannel);
  p.release_datamine();
  if (saved == WorkbookSave::Kept) return;
  if (std::all_of(measured.volumes.begin(), measured.volumes.end(), [](double v) { return v == 0; }))
    tell_all_zero_table(kWorkbook, prototype_missed_the_dam(prototype, in));
  // Released visible: the user's spreadsheet program shows the workbook, saved or not.
  spreadsheet.hand_over();
}

}  // namespace

std::array<std::string, 2> tailings_prototype_commands(const std::array<std::string, 9>& box) {
  const auto value = [&box](std::size_t k) { return base::numeric_prefix(box[k]); };
  const double ex = value(3) * value(6);
  const double ey = value(4) * value(7);
  const double ez = value(5) * value(8);
  const std::string origin = " '" + box[0] + "' '" + box[1] + "' '" + box[2];
  const std::string head = " @ROTMOD=0 'N' 'Y'" + origin;
  const std::string z = "' '" + base::label_text(ez);
  return {"protom  &OUT=sprorecon" + head + "' '1' '1" + z + "' '" + base::label_text(ex) + "' '" +
              base::label_text(ey) + "' '1'",
          "protom  &OUT=sprorecon2" + head + "' '10' '10" + z + "' '" + base::label_text(ex / 10) + "' '" +
              base::label_text(ey / 10) + "' '1'"};
}

void m_recon_tailings_p088() {
  run_reconciliation({250, " ", "m_recon_tailings_p088.bas"}, "The tailings reconciliation", kWorkbook,
                     run_tailings);
}
