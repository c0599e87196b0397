#pragma once
// Small Datamine files the reconciliation's end-to-end runs on the demo project are made of: tables
// of numbers and texts, flat surveyed surfaces and rectangular perimeters.
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/table.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace recon_testing {

// A row of numbers or texts, in the order of the table's fields.
using Row = std::vector<std::string>;

inline void write_dm_table(const std::string& name, const std::vector<platform::dm::Field>& fields,
                           const std::vector<Row>& rows) {
  platform::dm::Table table(fields);
  for (const Row& row : rows) {
    const std::size_t r = table.add_row();
    for (std::size_t f = 0; f < row.size(); ++f)
      if (fields[f].type == platform::dm::FieldType::Alpha)
        table.set_text(f, r, row[f]);
      else
        table.set_number(f, r, std::stod(row[f]));
  }
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), table);
}

// A flat surface at height z over X 990-1210, Y 1990-2210, two triangles, in <triangles> and <points>.
inline void write_flat_surface(const std::string& triangles, const std::string& points,
                               const std::string& z) {
  using platform::dm::Field;
  write_dm_table(
      points, {Field("PID"), Field("XP"), Field("YP"), Field("ZP")},
      {{"1", "990", "1990", z}, {"2", "1210", "1990", z}, {"3", "1210", "2210", z}, {"4", "990", "2210", z}});
  write_dm_table(triangles, {Field("TRIANGLE"), Field("PID1"), Field("PID2"), Field("PID3")},
                 {{"1", "1", "2", "3"}, {"2", "1", "3", "4"}});
}

// The corners of a rectangle at ZP 1104 as perimeter points (PVALUE, PTN, XP, YP, ZP), each followed
// by `more`.
inline std::vector<Row> rectangle(const std::string& pvalue, double x1, double x2, double y1, double y2,
                                  const Row& more = {}) {
  std::vector<Row> rows;
  const double xs[] = {x1, x2, x2, x1}, ys[] = {y1, y1, y2, y2};
  for (int k = 0; k < 4; ++k) {
    Row row = {pvalue, std::to_string(k + 1), std::to_string(xs[k]), std::to_string(ys[k]), "1104"};
    row.insert(row.end(), more.begin(), more.end());
    rows.push_back(row);
  }
  return rows;
}

inline const std::vector<platform::dm::Field>& perimeter_fields() {
  using platform::dm::Field;
  static const std::vector<Field> fields = {Field("PVALUE"), Field("PTN"), Field("XP"), Field("YP"),
                                            Field("ZP")};
  return fields;
}

// The demo project imported into C:\\proj with the project database the forms look for; the test's
// own files are added by the derived fixture's SetUp after this one.
class ReconDemoProject : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::register_shell_windows();
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

}  // namespace recon_testing
