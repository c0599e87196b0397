#pragma once
// The workbook of the block reconciliation: a copy of the installation's template blk_recon1.xlsx,
// its summary sheet "dtm" filled with the period, the model names, the surveyed volumes and the
// totals and grades of each model in the mined volume and its zones, and saved as recon.xlsx in the
// project directory.
#include <memory>
#include <string>

#include "platform/excel.h"
#include "reconciliation/block_recon_run.h"
#include "reconciliation/recon_period.h"
#include "reconciliation/recon_totals.h"

class Procedure;

inline constexpr const char* kReconTemplate = "C:\\program files\\oxv\\blk_recon1.xlsx";
inline constexpr const char* kReconTemplateCopy = "_tblk_recon1.xlsx";  // in the project directory
inline constexpr const char* kReconWorkbook = "recon.xlsx";

// "24 May 2008 to 24 June 2008": the period as the summary's D5 shows it.
std::string reconciliation_period_text(const ReconDate& start, const ReconDate& end);

// Writes the six quantities of a row from column `first_column` on: volume, tonnage, and, when the
// tonnage is above 0, density, gold, copper and sulphur per tonne to 2 decimals.
void write_totals_row(office::ExcelApplication& excel, int row, int first_column, const ReconTotals& totals);

// The active sheet printed landscape on its `area` ("C2:P20") only, fitted to `pages_wide` pages
// across and as many down as it needs: not on the pages of every column and row it could hold.
void print_on_pages(office::ExcelApplication& excel, const std::string& area, int pages_wide);

// Fills the summary sheet (the active sheet of the template) and sets it to print on one page.
void write_recon_summary(Procedure& p, office::ExcelApplication& excel, const BlockReconRun& run,
                         const ReconDate& start, const ReconDate& end);
