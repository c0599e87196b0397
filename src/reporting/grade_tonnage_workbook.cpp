#include "reporting/grade_tonnage_workbook.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/decimal_value.h"
#include "base/drives.h"
#include "base/removal.h"

namespace {

constexpr int kQuickLayout = 10;
constexpr int kGradeSeries = 2;

}  // namespace

GradeTonnageWorkbook::GradeTonnageWorkbook() : excel_(office::create_excel(office::kExcelApplication)) {
  excel_->add_workbook();
}

GradeTonnageWorkbook::~GradeTonnageWorkbook() {
  remove_working_copy();
  if (!excel_ || excel_->quit_done()) return;
  // Hidden first, so that releasing it neither asks about nor hands over the unfinished workbook.
  excel_->set_visible(false);
}

void GradeTonnageWorkbook::remove_working_copy() {
  if (working_copy_.empty()) return;
  // Through the project's gate: a project this program may not change now keeps it.
  base::remove_file(base::resolve(std::exchange(working_copy_, {})));
}

void GradeTonnageWorkbook::write_headings() {
  excel_->set_visible(true);
  excel_->cells(2, 2).set_value("Grade Tonnage Curve");
  const char* headings[] = {"File", "Date", "Cut-Off", "Tonnage", "Av Grade", "Metal", "Moz", "Av CW"};
  for (int col = 1; col <= 8; ++col) excel_->cells(3, col).set_value(headings[col - 1]);
}

void GradeTonnageWorkbook::write_rows(const std::string& model, const std::string& date,
                                      const std::vector<std::string>& cutoffs,
                                      const GradeTonnageTable& table) {
  for (std::size_t k = 0; k < cutoffs.size(); ++k) {
    const int row = 4 + static_cast<int>(k);
    excel_->cells(row, 1).set_value(model);
    excel_->cells(row, 2).set_value(date);
    excel_->cells(row, 3).set_value(cutoffs[k]);
    // Single-precision figures, written as the numbers whittle_log.csv shows (1.701137, not the
    // binary 1.70113730430603).
    const float values[] = {table.tonnage[k], table.grade[k], table.metal[k], table.moz[k], table.average_cw};
    for (int col = 4; col <= 8; ++col)
      excel_->cells(row, col).set_value(base::decimal_value(values[col - 4], base::Precision::Single));
  }
}

void GradeTonnageWorkbook::add_chart(int classes) {
  // The headings and every class of the table, whatever the length of the cut-off list.
  const std::string last_row = std::to_string(3 + classes);
  excel_->range("D3:E" + last_row).select();
  auto chart = excel_->add_chart();
  // The cut-offs of the "Cut-Off" column label the points along the axis (not 1, 2, 3 ...): the curve
  // is read as tonnage and grade above each cut-off.
  for (int series = 1; series <= 2; ++series) chart.set_series_x_values(series, "C4:C" + last_row);
  chart.set_chart_type(office::xl::kLine);
  chart.apply_layout(kQuickLayout);
  chart.set_value_axis_display_unit(office::xl::kThousands);
  chart.set_series_axis_group(kGradeSeries, office::xl::kSecondary);
  chart.set_legend_position(office::xl::kLegendPositionBottom);
}

void GradeTonnageWorkbook::hand_to_user() {
  const bool new_workbook = excel_->active_workbook().path().empty();
  excel_->hand_over();
  const auto& handed = excel_->active_workbook().handed_over;
  if (new_workbook && handed) working_copy_ = handed->windows_path;
}

void GradeTonnageWorkbook::save_as(const std::string& windows_path) {
  excel_->save_as(windows_path, office::xl::kOpenXmlWorkbookMacroEnabled);
  remove_working_copy();
}

void GradeTonnageWorkbook::quit() {
  excel_->quit();
  remove_working_copy();
}
