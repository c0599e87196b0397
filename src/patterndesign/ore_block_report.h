#pragma once
// The ore-block report: the block that "Model" last measured, as a small sheet of a new workbook -
// a header block (bench, project, area, material type) and one row per block attribute with the
// form's total or mean and the package's statistics of the block's cells.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace office {
class ExcelApplication;
}

// One line of the statistics extract _tstats2.csv: the field described, then its number of
// records, of samples, of missing values, minimum and maximum, as read.
struct ReportStatistic {
  std::string field;
  std::array<std::string, 5> values;
};

// The lines after the header, at most ten (the eleventh raises error 9, as the table of ten places
// it is read into would).
std::vector<ReportStatistic> read_report_statistics(std::string_view extract);

// The texts of the form's boxes the report shows.
struct OreBlockReportBoxes {
  std::string bench, project, area, material_type;
  // Volume, Density, Tonnes, AUTOT, CUTOT, STOT, FETOT, NSR: column C of rows 6 to 13.
  std::array<std::string, 8> attributes;
};

// Steps 5 to 8 of the report on a new workbook of `excel`, which is made visible: the fixed cells,
// the rows of the fields found (exact names; a field named twice fills its row twice, the later line
// standing; MCODE and other names are skipped) and the formats.
void write_ore_block_report(office::ExcelApplication& excel, const OreBlockReportBoxes& boxes,
                            const std::vector<ReportStatistic>& statistics);
