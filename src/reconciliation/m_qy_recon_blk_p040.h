#pragma once
// The block reconciliation of an open pit: up to four block models compared with what was mined
// between two surveyed surfaces. Run by the block-model origins form's "Apply" for operation code 25,
// which the set-up form qy_recon stores; it reads qy_recon's boxes and the start-model prototype of
// the origins form while it runs, and writes log_recon.txt in the project directory.
//
// Its stages, in order: the mined volume between the surveys and the grade-control polygons in it
// (mined_volume.h); each model's tonnages and grades in the mined volume and its zones
// (model_tonnages.h), with a Yes/No question when cells lack a density; the workbook recon.xlsx from
// the installation's template (recon_workbook.h) with a sheet of grade-control polygons per model
// (polygon_sheets.h); "Complete", and the workbook handed to the user's spreadsheet program.
//
// A failure is logged (336, "m_qy_recon_blk_p040.bas") and the user is told which step stopped and
// why; no later stage runs and a workbook being filled is dropped unsaved. A workbook that could not
// be saved (the user kept an existing recon.xlsx) is told, stays open unsaved, and the run does not
// say "Complete".
void m_qy_recon_blk_p040();
