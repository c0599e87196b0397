#pragma once
// The polygon stage of the block reconciliation: for each named block model, its cells in the mined
// volume split by the grade-control polygons (cgcpg, listed in _tcountid.csv), one row per polygon on
// the model's sheet "mod<i>" with volume, tonnage, grades and metal (for model 2 also per ZONEM zone),
// a total row, the table's formats, the model's difference to its polygons on the summary sheet, and
// the polygon cells kept in blkmod<i>.
#include <array>
#include <string>

#include "platform/excel.h"
#include "reconciliation/block_recon_run.h"
#include "reconciliation/recon_totals.h"

class Procedure;
namespace platform {
class DatamineObject;
}

// One record of _tcountid.csv.
struct GradeControlPolygon {
  double bench = 0;
  double pvalue = 0;
  std::string id;
  double reefc = 0;
  std::string mtype;
};

// Gold ounces and copper pounds of a set of cells, to whole numbers.
double gold_ounces(const ReconTotals& totals);
double copper_pounds(const ReconTotals& totals);

// The row of a polygon on its model's sheet; `zones` (model 2 only, else nullptr) adds the ZONEM
// zones' columns and the R and S formulas.
void write_polygon_row(office::ExcelApplication& excel, int row, const GradeControlPolygon& polygon,
                       const ReconTotals& totals, const std::array<ReconTotals, 4>* zones);
// The total row under the polygons: sums, their metal (as a row's, to whole numbers), and the sums per
// tonne (not rounded) when there is tonnage.
void write_polygon_total_row(office::ExcelApplication& excel, int row, const ReconTotals& sums);
// Borders, header fill and bold of the table from the header row 4 to the total row.
void format_polygon_table(office::ExcelApplication& excel, int total_row);
// The summary's difference of model `model` (1 or 2) to its polygons, written in row 42 + model:
// the model in the mined volume (row 12 + model) minus the total row of its sheet, same column.
std::string difference_formula(int model, int total_row);

// Fills the sheet of model i (from 0) and keeps its polygon cells.
void write_polygon_sheet(Procedure& p, platform::DatamineObject& dm, office::ExcelApplication& excel,
                         const BlockReconRun& run, std::size_t i, ReconProgress& progress);
