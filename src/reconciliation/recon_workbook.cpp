#include "reconciliation/recon_workbook.h"

#include "base/drives.h"
#include "base/text_rules.h"
#include "reconciliation/recon_zones.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr int kColumnD = 4;
constexpr int kColumnL = 12;

std::string date_text(const ReconDate& date) {
  return base::number_text(date.day) + " " + date.month + " " + base::number_text(date.year);
}

}  // namespace

std::string reconciliation_period_text(const ReconDate& start, const ReconDate& end) {
  return date_text(start) + " to " + date_text(end);
}

void write_totals_row(office::ExcelApplication& excel, int row, int first_column, const ReconTotals& totals) {
  excel.cells(row, first_column).set_value(totals.volume);
  excel.cells(row, first_column + 1).set_value(totals.tonnage);
  if (totals.tonnage <= 0) return;
  excel.cells(row, first_column + 2).set_value(totals.per_tonne(totals.density));
  excel.cells(row, first_column + 3).set_value(totals.per_tonne(totals.gold));
  excel.cells(row, first_column + 4).set_value(totals.per_tonne(totals.copper));
  excel.cells(row, first_column + 5).set_value(totals.per_tonne(totals.sulphur));
}

void print_on_pages(office::ExcelApplication& excel, const std::string& area, int pages_wide) {
  excel.set_print_area(area);
  excel.set_page_orientation(office::xl::kLandscape);
  excel.set_fit_to_pages(pages_wide, 0);
}

void write_recon_summary(Procedure& p, office::ExcelApplication& excel, const BlockReconRun& run,
                         const ReconDate& start, const ReconDate& end) {
  // The summary's tables span B2 to Q48 (the ZONEM columns L to Q beside the model columns).
  print_on_pages(excel, "B2:Q48", 1);
  excel.range("D5").set_value(reconciliation_period_text(start, end));
  for (std::size_t i = 0; i < run.models.size(); ++i)
    if (run.named(i)) excel.cells(13 + static_cast<int>(i), 3).set_value(run.models[i]);
  excel.range("D48").set_value(run.surveyed_volume);

  base::ch_dir(g_project_dir);
  for (std::size_t i = 0; i < run.models.size(); ++i) {
    if (!run.named(i)) continue;
    const int model = static_cast<int>(i) + 1;
    if (model == 1) excel.range("D12").set_value(run.mined_volume);
    write_totals_row(excel, 12 + model, kColumnD,
                     read_totals_in_order(p, "_tmod" + std::to_string(model) + ".csv"));
    for (int k = 0; k < static_cast<int>(kReconZones.size()); ++k) {
      const std::string zone = kReconZones[static_cast<std::size_t>(k)].lower;
      const int row = 17 + model + 5 * k;
      write_totals_row(excel, row, kColumnD,
                       read_totals_in_order(p, "_tmod" + zone + std::to_string(model) + ".csv"));
      if (model == 2)
        write_totals_row(excel, row, kColumnL, read_totals_in_order(p, "_tmod" + zone + "r.csv"));
    }
  }
}
