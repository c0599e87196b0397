#pragma once
// The site import of site profile 2: up to seven CSV exports (collar, assay, survey, stratigraphy,
// geology, magnetic susceptibility, structure) into Datamine tables, desurveyed into BHA (with bhadd
// and BHARC in interactive runs), optionally with the grade-control flag intervals merged in, with
// the hole summary and desurvey error reports and an entry in log_import.txt.
//
// Interactive (g_batch_flag 0): the files are chosen in dialogs and "Import complete" ends the run.
// Batch (g_batch_flag -1, the grade-control chain): fixed file names in the project directory, the
// samples cut to the level band of frm_flag, no completion box.
//
// The boxes of frm_import2 must be loaded and ticked before the call. A run that loads its files ends
// through its outcome, read from BHA: g_step_done is -1 after a complete run (BHA written by it, with
// records) and 0 when the run failed, stopped at a bad record or left no BHA; the early ends (Datamine
// not started, a batch file missing, a wrong header, a cancelled file dialog) leave it as it was.
void m_import_kelbrun_p022();
