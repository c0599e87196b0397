#pragma once
// The frame the block and the tailings reconciliation run in: the package's check, the procedure's
// one handler, and what the user learns when a step fails - which step stopped and why - after the
// error log has it and a workbook being filled has been dropped unsaved.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/excel.h"
#include "reconciliation/block_recon_run.h"
#include "shared/procedure_failure.h"

// The spreadsheet program of a run, once the run has opened its workbook.
struct ReconSpreadsheet {
  std::unique_ptr<office::ExcelApplication> excel;
  // A run that stops drops the workbook without saving it or showing it.
  void drop_unsaved();
};

using ReconBody = std::function<void(Procedure&, ReconProgress&, ReconSpreadsheet&)>;

// Runs `body` when the package runs (nothing happens when the user declines to start it). A runtime
// error is logged under `id`; the user is then told "<what> stopped while <step>: <reason>.".
void run_reconciliation(ProcedureId id, const std::string& what, const ReconBody& body);

// Copies an installation template to its working copy, opens the copy in a new spreadsheet program
// and makes it visible: released without quit(), the program hands the workbook to the user's
// spreadsheet program. Raises when the template is missing or cannot be opened.
std::unique_ptr<office::ExcelApplication> open_template_copy(const std::string& template_path,
                                                             const std::string& copy_path);

// Saves the active workbook as `workbook` in the project directory (format 51), where the run's other
// results lie. When it was not saved (the user declined to replace an earlier one, or the write
// failed) the user is told so and the workbook stays open, unsaved. True when saved.
bool save_in_project(office::ExcelApplication& excel, const std::string& workbook);

// The base name of a surveyed surface from its triangle file ("080524_tr" gives "080524"). A name
// shorter than three characters raises "Invalid procedure call" (5) naming the `which` surface.
std::string surveyed_surface_base(const std::string& triangle_file, const char* which);

// The unrotated start-model prototype of the block-model origins form as typed: origin X, Y, Z; cell
// size X, Y, Z; cells in X, Y, Z.
std::array<std::string, 9> start_model_prototype();
