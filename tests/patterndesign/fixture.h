#pragma once
// The project the bench-design forms are tested in: C:\proj of site profile 6 in a temporary drive
// map, the headless form driver, a recording error log, a host utility whose package runs, and the
// recorder in the package's place (a test that wants the stand-in engine switches to it).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/datamine/recorder.h"
#include "platform/datamine/table.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace pattern_testing {

// Writes a small Datamine file in the current directory: fields as "BPID:A12" or "XP" (numeric),
// values as text ("-" for the absent value).
inline void write_dm(const std::string& name, const std::vector<std::string>& fields,
                     const std::vector<std::vector<std::string>>& rows) {
  platform::dm::Table table;
  for (const auto& spec : fields) {
    const auto colon = spec.find(':');
    if (colon == std::string::npos)
      table.add_field({spec, platform::dm::FieldType::Numeric, 0});
    else
      table.add_field(
          {spec.substr(0, colon), platform::dm::FieldType::Alpha, std::stoi(spec.substr(colon + 2))});
  }
  for (const auto& values : rows) {
    const auto r = table.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) {
      if (!table.is_numeric(f))
        table.set_text(f, r, values[f]);
      else if (values[f] != "-")
        table.set_number(f, r, std::stod(values[f]));
    }
  }
  platform::dm::write_table_file(base::resolve(name + ".dm"), table);
}

// A blast perimeter as the project-perimeter form stores it in blast_per: the rectangle from (x0, y0)
// to (x1, y1), its four corners anticlockwise from the south-west, on bench `level`, project
// `project`, planned (COLOUR 5, STATUS 1, FILLCODE 3019) or fired (6, 2, 3012).
struct BlastPerimeter {
  const char *x0, *x1, *y0, *y1;
  const char* level;
  int project;
  bool planned = true;
};

// Writes the perimeters in blast_per's thirteen fields to `name`, each under PVALUE 1, 2, ...
inline void write_blast_perimeters(const std::string& name, const std::vector<BlastPerimeter>& perimeters) {
  std::vector<std::vector<std::string>> records;
  int pvalue = 0;
  for (const auto& p : perimeters) {
    ++pvalue;
    const std::string project = std::to_string(p.project);
    const std::string id =
        std::string(p.level) + std::string(3 - std::min<std::size_t>(3, project.size()), '0') + project;
    int ptn = 1;
    for (const auto& [x, y] : std::vector<std::pair<const char*, const char*>>{
             {p.x0, p.y0}, {p.x1, p.y0}, {p.x1, p.y1}, {p.x0, p.y1}})
      records.push_back({x, y, p.level, std::to_string(pvalue), std::to_string(ptn++), p.planned ? "5" : "6",
                         "03-07-2026", "-", p.planned ? "1" : "2", p.level, id, project,
                         p.planned ? "3019" : "3012"});
  }
  write_dm(name,
           {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "DATE:A12", "AREA", "STATUS", "LEVEL", "BPID:A12",
            "PROJNO", "FILLCODE"},
           records);
}

// The surroundings the bench view needs on a square of plan from `low` to `high` in X and Y: the
// project perimeter around it and a flat topography at `topography`.
inline void write_bench_surroundings(const std::string& low, const std::string& high,
                                     const std::string& topography) {
  write_dm("project_per", {"PVALUE", "PTN", "XP", "YP", "ZP"},
           {{"1", "1", low, low, "0"},
            {"1", "2", high, low, "0"},
            {"1", "3", high, high, "0"},
            {"1", "4", low, high, "0"}});
  write_dm("dtopo_pt", {"PID", "XP", "YP", "ZP"},
           {{"1", low, low, topography},
            {"2", high, low, topography},
            {"3", high, high, topography},
            {"4", low, high, topography}});
  write_dm("dtopo_tr", {"PID1", "PID2", "PID3"}, {{"1", "2", "3"}, {"1", "3", "4"}});
}

// The demo's bench 3960 of site profile 6 imported into C:\proj under the names the bench view
// reads: the project perimeter, the topography, the mineralised zone, the grade-control model, and
// the blast perimeters and ore block drawn on the bench.
inline void import_demo_bench() {
  const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (const auto& [name, file] :
       std::vector<std::pair<std::string, std::string>>{{"project_per", "site_project_per"},
                                                        {"dtopo_pt", "site_dtopo_pt"},
                                                        {"dtopo_tr", "site_dtopo_tr"},
                                                        {"reef_per", "site_reef_per"},
                                                        {"gc_combined_s", "site_gc_combined_s"},
                                                        {"blast_strings", "blast_strings"},
                                                        {"oreblock_strings", "oreblock_strings"}}) {
    std::filesystem::copy_file(demo / (file + ".asc"), base::resolve("C:\\proj\\" + file + ".asc"));
    dm->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + file + ".asc'");
  }
}

// The rows a query (or a table's name) gives of the project's site database, each row's values joined
// by "|" (an empty text for a null).
inline std::vector<std::string> site_rows(const std::string& query) {
  auto db = platform::open_database("C:\\proj\\gcs_database.mdb");
  auto rs = db->open_recordset(query);
  std::vector<std::string> rows;
  if (rs->record_count() == 0) return rows;
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    std::string row;
    for (int f = 0; f < rs->field_count(); ++f) row += (f ? "|" : "") + rs->value(f).text_or_empty();
    rows.push_back(row);
  }
  return rows;
}

inline platform::dm::Table read_dm(const std::string& name) {
  return platform::dm::read_table_file(base::resolve(name + ".dm"));
}

class DesignFormTest : public testing_support::FormsTest {
 protected:
  DesignFormTest() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    drives.write("C:\\proj\\OXV.mdb", "");  // the origins form wants the project database
    g_site_profile = 6;
    shell::clear_step_registry();
  }
  ~DesignFormTest() override { shell::clear_step_registry(); }

  // The package's hole draping comes out with one hole (the draping reads the holes it made), so that
  // the holes are what the design window shows.
  void package_drapes_one_hole() {
    recorder.on_command("&OUT=_tmpdtm4", [](const std::string&) {
      write_dm("_tmpdtm4", {"PVALUE", "PTN", "XP", "YP", "ZP", "LENTE"},
               {{"1", "1", "30", "60", "3965", "6.3"}, {"1", "2", "30", "60", "3958.7", "6.3"}});
    });
  }

  // The error numbers and context texts logged, in order.
  std::vector<std::string> logged() const {
    std::vector<std::string> out;
    for (const auto& e : error_log->entries())
      out.push_back(std::to_string(e.error_number) + "|" + e.context);
    return out;
  }

  testing_support::TempDrives drives;
  std::shared_ptr<platform::RecordingErrorLog> error_log = std::make_shared<platform::RecordingErrorLog>();
  platform::ScopedCompanion<platform::RecordingErrorLog> log_scope{error_log};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

}  // namespace pattern_testing
