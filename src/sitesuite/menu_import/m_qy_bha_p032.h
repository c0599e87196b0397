#pragma once
// The site import of site profile 6: the blast holes (and, when asked, the diamond-drill and
// reverse-circulation holes) of the site database, each table checked into log_import.txt and
// copied into a CSV file, then loaded and desurveyed by the package into bhabl (the blast-hole
// samples marked for use), bha_dd, bha_rc and, with both kinds, bha; the blast holes' summary and
// desurvey errors go to bhsum.csv and bherror.csv. It reads its options, its progress display and the
// tables through the blast-hole database form.
#include <string>

struct SiteImportResult {
  bool finished = false;
  std::string failed_step;  // the step under way when the import failed
};

// Runs the import; a failure is reported to the error log (319) and named in the result. It is the first
// stage of "Import BHABL" (bh_database.h), whose outcome tells the step's end and sets g_step_done.
SiteImportResult m_qy_bha_p032();
