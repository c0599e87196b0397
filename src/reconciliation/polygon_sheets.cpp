#include "reconciliation/polygon_sheets.h"

#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "reconciliation/model_tonnages.h"
#include "reconciliation/recon_waits.h"
#include "reconciliation/recon_workbook.h"
#include "reconciliation/recon_zones.h"
#include "reconciliation/statistics_csv.h"
#include "shared/csv_fields.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kPolygonList = "_tcountid.csv";
constexpr int kFirstRow = 5;
constexpr int kFirstZoneColumn = 20;
// A polygon of no more volume than this holds no cell of the model.
constexpr double kEmptyVolume = 0.000001;
// The grams of a troy ounce, as the reconciliation workbook has always used it.
constexpr double kGramsPerOunce = 31.103477;
constexpr double kPoundsPerKilogram = 2.2046226;

double whole(double value) {
  return base::round_decimals(value, 0);
}

std::string selper_command(const std::string& cells, const GradeControlPolygon& polygon) {
  return "selper  &IN=" + cells + " &PERIMIN=cgcpg &OUT=_tmpm *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @PVALUE=" +
         base::number_text(polygon.pvalue) + " @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0";
}

GradeControlPolygon read_polygon(const std::string& line) {
  std::vector<std::string> items(1);
  m_getcsvfields_f026(line, items);
  items.resize(6);
  return {base::numeric_prefix(items[1]), base::numeric_prefix(items[2]), base::trim(items[3]),
          base::numeric_prefix(items[4]), base::trim(items[5])};
}

// Sends the statistics of the cells now in `cells` as sgcpg<suffix> and reads them back by field.
ReconTotals polygon_totals(Procedure& p, platform::DatamineObject& dm, const std::string& cells,
                           const std::string& suffix) {
  const std::string csv = "_tmodpg" + suffix + ".csv";
  dm.ParseCommand(totals_statistics_command(cells, "sgcpg" + suffix));
  read_back_output(dm, statistics_output_command("sgcpg" + suffix, csv), csv, g_time_delay,
                   "The totals of a grade-control polygon");
  base::ch_dir(g_project_dir);
  return read_totals_by_field(p, csv);
}

std::array<ReconTotals, 4> zone_totals(Procedure& p, platform::DatamineObject& dm,
                                       const GradeControlPolygon& polygon) {
  std::array<ReconTotals, 4> zones;
  for (std::size_t k = 0; k < kReconZones.size(); ++k) {
    const std::string zone = kReconZones[k].lower;
    dm.ParseCommand(selper_command("_tmod" + zone + "r", polygon));
    zones[k] = polygon_totals(p, dm, "_tmpm", zone);
  }
  return zones;
}

void add(ReconTotals& sums, const ReconTotals& t) {
  sums.volume += t.volume;
  sums.tonnage += t.tonnage;
  sums.gold += t.gold;
  sums.copper += t.copper;
  sums.sulphur += t.sulphur;
  sums.density += t.density;
}

void set_if_tonnage(office::ExcelApplication& excel, int row, int column, const ReconTotals& t, double sum) {
  if (t.tonnage > 0) excel.cells(row, column).set_value(t.per_tonne(sum));
}

void write_zone_columns(office::ExcelApplication& excel, int row, int column, const ReconTotals& t) {
  excel.cells(row, column).set_value(t.volume);
  excel.cells(row, column + 1).set_value(t.tonnage);
  set_if_tonnage(excel, row, column + 2, t, t.density);
  set_if_tonnage(excel, row, column + 3, t, t.gold);
  excel.cells(row, column + 4).set_value(whole(t.gold));
  excel.cells(row, column + 5).set_value(gold_ounces(t));
  set_if_tonnage(excel, row, column + 6, t, t.copper);
  excel.cells(row, column + 7).set_value(copper_pounds(t));
  set_if_tonnage(excel, row, column + 8, t, t.sulphur);
  excel.cells(row, column + 9).set_value(whole(t.sulphur));
}

// The zone name of a polygon's REEFC; another code leaves the cell empty.
const char* zone_of(double reefc) {
  for (std::size_t k = 0; k < kReconZones.size(); ++k)
    if (reefc == static_cast<double>(k + 1)) return kReconZones[k].code;
  return nullptr;
}

void outline(office::Range range) {
  range.borders(office::xl::kDiagonalDown).set_line_style(office::xl::kNone);
  range.borders(office::xl::kDiagonalUp).set_line_style(office::xl::kNone);
  for (int edge : {office::xl::kEdgeLeft, office::xl::kEdgeTop, office::xl::kEdgeBottom,
                   office::xl::kEdgeRight, office::xl::kInsideVertical}) {
    auto border = range.borders(edge);
    border.set_line_style(office::xl::kContinuous);
    border.set_color_index(0);
    border.set_tint_and_shade(0);
    border.set_weight(office::xl::kThin);
  }
}

void highlight(office::Range range) {
  outline(range);
  range.borders(office::xl::kInsideHorizontal).set_line_style(office::xl::kNone);
  auto fill = range.interior();
  fill.set_pattern(office::xl::kSolid);
  fill.set_pattern_color_index(office::xl::kAutomatic);
  fill.set_theme_color(office::xl::kThemeColorAccent1);
  fill.set_tint_and_shade(0.799981688894314);
  fill.set_pattern_tint_and_shade(0);
  range.font().set_bold(true);
}

}  // namespace

double gold_ounces(const ReconTotals& totals) {
  return whole(totals.gold / kGramsPerOunce);
}

double copper_pounds(const ReconTotals& totals) {
  return whole(totals.copper * 10 * kPoundsPerKilogram);
}

void write_polygon_row(office::ExcelApplication& excel, int row, const GradeControlPolygon& polygon,
                       const ReconTotals& t, const std::array<ReconTotals, 4>* zones) {
  // ID and MTYPE are text fields of the polygon file: written as texts, so "00123" keeps its zeros.
  excel.cells(row, 3).set_text(polygon.id);
  excel.cells(row, 4).set_value(t.volume);
  excel.cells(row, 5).set_value(t.tonnage);
  set_if_tonnage(excel, row, 6, t, t.density);
  set_if_tonnage(excel, row, 7, t, t.gold);
  excel.cells(row, 8).set_value(whole(t.gold));
  excel.cells(row, 9).set_value(gold_ounces(t));
  set_if_tonnage(excel, row, 10, t, t.copper);
  excel.cells(row, 11).set_value(copper_pounds(t));
  set_if_tonnage(excel, row, 12, t, t.sulphur);
  excel.cells(row, 13).set_value(whole(t.sulphur));
  excel.cells(row, 14).set_value(polygon.bench);
  if (zones) {
    for (std::size_t k = 0; k < zones->size(); ++k)
      write_zone_columns(excel, row, kFirstZoneColumn + 10 * static_cast<int>(k), (*zones)[k]);
    excel.cells(row, 18).set_formula_r1c1("=RC[2]+RC[12]+RC[22]+RC[32]");
    excel.cells(row, 19).set_formula_r1c1("=RC[-15]-RC[-1]");
  }
  if (const char* zone = zone_of(polygon.reefc)) excel.cells(row, 15).set_value(zone);
  excel.cells(row, 16).set_text(polygon.mtype);
}

void write_polygon_total_row(office::ExcelApplication& excel, int row, const ReconTotals& sums) {
  excel.cells(row, 3).set_value("Total/Av");
  excel.cells(row, 4).set_value(sums.volume);
  excel.cells(row, 5).set_value(sums.tonnage);
  // The metal of all the polygons, worked out from their sums as a polygon's row is from its own.
  excel.cells(row, 8).set_value(whole(sums.gold));
  excel.cells(row, 9).set_value(gold_ounces(sums));
  excel.cells(row, 11).set_value(copper_pounds(sums));
  excel.cells(row, 13).set_value(whole(sums.sulphur));
  if (sums.tonnage <= 0) return;
  excel.cells(row, 6).set_value(sums.density / sums.tonnage);
  excel.cells(row, 7).set_value(sums.gold / sums.tonnage);
  excel.cells(row, 10).set_value(sums.copper / sums.tonnage);
  excel.cells(row, 12).set_value(sums.sulphur / sums.tonnage);
}

void format_polygon_table(office::ExcelApplication& excel, int total_row) {
  const std::string last = std::to_string(total_row);
  outline(excel.range("C5:P" + last));
  auto header = excel.range("C4:P4");
  header.set_horizontal_alignment(office::xl::kCenter);
  header.set_vertical_alignment(office::xl::kBottom);
  header.set_wrap_text(false);
  header.set_orientation(0);
  header.set_indent_level(0);
  header.set_shrink_to_fit(false);
  header.set_merge_cells(false);
  highlight(header);
  highlight(excel.range("C" + last + ":P" + last));
}

std::string difference_formula(int model, int total_row) {
  const int offset = total_row - (42 + model);
  const std::string rows = offset == 0  ? "R"
                           : offset > 0 ? "R[+" + std::to_string(offset) + "]"
                                        : "R[" + std::to_string(offset) + "]";
  return "=R[-30]C-'mod" + std::to_string(model) + "'!" + rows + "C";
}

void write_polygon_sheet(Procedure& p, platform::DatamineObject& dm, office::ExcelApplication& excel,
                         const BlockReconRun& run, std::size_t i, ReconProgress& progress) {
  const int model = static_cast<int>(i) + 1;
  const std::string number = std::to_string(model);
  const std::string sheet = "mod" + number;
  progress.step = "filling the polygon sheet " + sheet;
  excel.select_sheet(sheet);
  excel.range("G2").set_value("Model: " + run.models[i]);

  base::ch_dir(g_project_dir);
  const int list = p.open_channel(kPolygonList, base::OpenMode::Input);
  if (!base::eof(list)) base::line_input(list);  // the header
  dm.ParseCommand("delete  &IN=_tmpma @CONFIRM=0");
  recon_wait();
  int polygons = 0;
  int row = kFirstRow;
  ReconTotals sums;
  while (!base::eof(list)) {
    const GradeControlPolygon polygon = read_polygon(base::line_input(list));
    ++polygons;
    progress.step = "totalling " + run.reblocked(i) + " in grade-control polygon " + polygon.id;
    dm.ParseCommand(selper_command("_tmod" + number, polygon));
    dm.ParseCommand(
        "extra  &IN=_tmpm &OUT=_TMPM1 @ECHO=0 'VOL=XINC*YINC*ZINC' 'TON=VOL*DENSITY' 'WAUTOT=TON*AUTOT' "
        "'WCUTOT=CUTOT*TON' 'WSTOT=STOT*TON' 'WDENSITY=DENSITY*TON' 'GO'");
    dm.ParseCommand("extra  &IN=_tmpm1 &OUT=_TMPM2 @ECHO=0 'BENCH=" + base::number_text(polygon.bench) +
                    "' 'GCPGID;A16=\"" + polygon.id + "\"' 'MODEL;A20=\"" + run.reblocked(i) + "\"' '' 'GO'");
    recon_wait();
    if (polygons == 1) {
      dm.ParseCommand("copy  &IN=_tmpm2 &OUT=_tmpma");
    } else {
      dm.ParseCommand("append  &IN1=_tmpma &IN2=_tmpm2 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      dm.ParseCommand("copy  &IN=_tmp &OUT=_tmpma");
    }
    recon_wait();
    const ReconTotals totals = polygon_totals(p, dm, "_tmpm2", number);
    if (totals.volume <= kEmptyVolume) continue;
    std::array<ReconTotals, 4> zones;
    if (model == 2) zones = zone_totals(p, dm, polygon);
    write_polygon_row(excel, row, polygon, totals, model == 2 ? &zones : nullptr);
    add(sums, totals);
    ++row;
  }
  p.close_channel(list);

  progress.step = "writing the total row of the polygon sheet " + sheet;
  write_polygon_total_row(excel, row, sums);
  format_polygon_table(excel, row);
  // Printed on what the sheet fills: the polygon table, for model 2 with its four zone tables beside it.
  print_on_pages(excel, (model == 2 ? "C2:BG" : "C2:P") + std::to_string(row), model == 2 ? 4 : 1);
  if (model <= 2) {
    excel.select_sheet("dtm");
    excel.range("D" + std::to_string(42 + model) + ":E" + std::to_string(42 + model))
        .set_formula_r1c1(difference_formula(model, row));
  }
  dm.ParseCommand("copy  &IN=_tmpma &OUT=blkmod" + number);
  recon_wait();
}
