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

// The spreadsheet program of a run, once the run has opened its workbook, and the template's working
// copy it opened, kept in the project directory (a run writes nothing into the installation folder).
struct ReconSpreadsheet {
  std::unique_ptr<office::ExcelApplication> excel;
  std::string working_copy;
  // A run that stops, or whose workbook the person chose not to save, drops the workbook without
  // saving it or showing it, and its working copy with it.
  void drop_unsaved();
  // Releases the program visible, which hands the workbook to the user's spreadsheet program, and
  // removes the working copy.
  void hand_over();
};

using ReconBody = std::function<void(Procedure&, ReconProgress&, ReconSpreadsheet&)>;

// Runs `body` when the package runs (nothing happens when the user declines to start it). A runtime
// error is logged under `id`; the user is then told "<what> stopped while <step>: <reason>.", and,
// where the project holds a `workbook` of an earlier run, that it is that run's and when it was saved.
void run_reconciliation(ProcedureId id, const std::string& what, const std::string& workbook,
                        const ReconBody& body);

// Copies an installation template to its working copy `copy_name` in the project directory, opens the
// copy in a new spreadsheet program as the working copy for `workbook` (named after it when it is
// handed over unsaved) and makes it visible. Raises when the template is missing or cannot be opened.
void open_template_copy(ReconSpreadsheet& spreadsheet, const std::string& template_path,
                        const std::string& copy_name, const std::string& workbook);

// How saving the run's workbook ended.
enum class WorkbookSave { Saved, Kept, Failed };

// Saves the active workbook as `workbook` in the project directory (format 51), where the run's other
// results lie. An earlier workbook there is replaced only on a Yes (No the default): on a No the
// person is told that the earlier one stays, and the run's workbook is dropped, nothing written
// (Kept). A failed write is told, and the workbook stays open, unsaved (Failed).
WorkbookSave save_in_project(ReconSpreadsheet& spreadsheet, const std::string& workbook);

// The base name of a surveyed surface from its triangle file ("080524_tr" gives "080524"). A name
// shorter than three characters raises "Invalid procedure call" (5) naming the `which` surface.
std::string surveyed_surface_base(const std::string& triangle_file, const char* which);

// The unrotated start-model prototype of the block-model origins form as typed: origin X, Y, Z; cell
// size X, Y, Z; cells in X, Y, Z.
std::array<std::string, 9> start_model_prototype();
