#pragma once
// The first half of the site import: each table of the site database copied row by row into a CSV
// file of the project directory, every row tested on the way and each failed test written to the
// import log. A test never changes, skips or counts a row; the collar tables write only the rows of
// the hole types asked for.
#include <functional>
#include <string>
#include <vector>

#include "sitesuite/menu_import/site_row_tests.h"

namespace forms {
class DataSource;
}

struct ExtractColumn {
  const char* field;  // "" for a column left empty
  ColumnKind kind;
  ValueTest test = no_test;
  bool reversed = false;  // written and tested multiplied by -1
};

enum class CollarRows { All, BlastHoleCollars, DrillHoleCollars };

struct SiteTable {
  const char* table;
  const char* csv_file;
  const char* hole_field;
  CollarRows rows;
  bool trailing_comma;
  std::vector<ExtractColumn> columns;
};

// The hole types asked for: "Blastholes (BH)", "DD (DDH)", "RC (RCD)".
struct HoleTypes {
  bool blast_holes = false, diamond = false, reverse_circulation = false;
};

// The tables in the order the import reads them: COLLAR, ASSAY, SURVEY, GEOLOGY, then DH Collar,
// DH Assay, DH Survey, DH Litho.
const std::vector<SiteTable>& blast_hole_tables();
const std::vector<SiteTable>& drill_hole_tables();

// Writes the CSV lines of every row of `rows` on `csv_channel`, passes each failed test's log line to
// `log` and the progress (i / n x 100) to `progress`. A field the table lacks raises 3265.
void extract_rows(const forms::DataSource& rows, const SiteTable& table, HoleTypes types, int csv_channel,
                  const std::function<void(const std::string&)>& log,
                  const std::function<void(float)>& progress);
