#pragma once
// The demo as scripts/install-demo installs it, in a test's drive map: the installation folder
// "C:\Program Files\OXV" with the files it starts with and its database, the project "C:\oxvdemo"
// with the files of data/demo, its Datamine files loaded by the lines of scripts/demo-loads.dmcmd
// and its project database holding the demo's parameter rows (data/demo/parameters.csv); the default
// search and estimation files in both. The package is the stand-in.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "shell/installation.h"
#include "shell/project_database.h"
#include "support/demo_files.h"
#include "support/temp_drives.h"

namespace testing_support {

inline constexpr const char* kDemoProject = "C:\\oxvdemo";

inline std::filesystem::path source_folder(const char* folder) {
  return std::filesystem::path(OXV_SOURCE_DIR) / folder;
}

// The parameter rows the demo's generator writes (data/demo/parameters.csv, or site profile 6's
// site_parameters.csv: the table, then its fields in order) added to a project database, as
// scripts/demo-parameters.py adds them: in one transaction.
inline void load_demo_parameters(const std::string& database, const char* file = "parameters.csv") {
  auto db = platform::open_database(database);
  db->execute("BEGIN");
  std::ifstream rows(demo_folder() / file);
  for (std::string line; std::getline(rows, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> items;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    const auto& fields = shell::table_layout(items.at(0)).fields;
    auto rs = db->open_recordset(items[0]);
    rs->add_new();
    for (std::size_t i = 1; i < items.size(); ++i) {
      const int f = static_cast<int>(i - 1);
      if (fields.at(i - 1).type == platform::FieldType::Text)
        rs->set_value(f, items[i]);
      else
        rs->set_value(f, std::stod(items[i]));
    }
    rs->update();
  }
  db->execute("COMMIT");
}

// The &OUT file a command names, "" when it names none.
inline std::string output_of(const std::string& command) {
  const auto at = command.find("&OUT=");
  if (at == std::string::npos) return {};
  const auto start = at + 5;
  return command.substr(start, command.find(' ', start) - start);
}

// Runs the lines of scripts/demo-loads.dmcmd (or another file of stand-in commands there) in the
// current directory, passing over a command whose &OUT file is there already.
inline void load_demo_files(const char* commands = "demo-loads.dmcmd") {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  std::ifstream lines(source_folder("scripts") / commands);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string out = output_of(line);
    if (!out.empty() && base::file_exists(out + ".dm")) continue;
    dm->ParseCommand(line);
  }
}

// A default file of data/install (spar, epar, ...) copied into a folder and loaded there.
inline void load_default_file(const std::string& folder, const std::string& name) {
  std::filesystem::copy_file(source_folder("data") / "install" / (name + ".asc"),
                             base::resolve(folder + "\\" + name + ".asc"),
                             std::filesystem::copy_options::overwrite_existing);
  base::ch_dir(folder);
  platform::create_datamine(platform::kDatamineApplication)
      ->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
}

inline void install_demo(const TempDrives& drives, int site_profile = 1) {
  platform::use_standin();
  const std::string install(shell::kInstallDir);
  drives.make_dir(install);
  drives.make_dir(kDemoProject);
  // The files the installation starts with, as scripts/install-demo copies them (the tools and the
  // help's sources stay behind; the default parameter files are loaded below).
  for (const auto& entry : std::filesystem::directory_iterator(source_folder("data") / "install")) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || extension == ".asc" || extension == ".py" || extension == ".sh") continue;
    std::filesystem::copy_file(entry.path(), base::resolve(install + "\\" + entry.path().filename().string()),
                               std::filesystem::copy_options::overwrite_existing);
  }
  shell::create_installation_database(install + "\\OXV.mdb");
  shell::create_project_database(std::string(kDemoProject) + "\\OXV.mdb");
  load_demo_parameters(std::string(kDemoProject) + "\\OXV.mdb");
  for (const std::string& folder : {install, std::string(kDemoProject)})
    for (const char* name : {"spar", "epar", "spardec", "epardec"}) load_default_file(folder, name);
  for (const auto& entry : std::filesystem::directory_iterator(demo_folder())) {
    const std::string name = entry.path().filename().string();
    if (name == "generate.py" || name == "README.md") continue;
    std::filesystem::copy_file(entry.path(), base::resolve(std::string(kDemoProject) + "\\" + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  base::ch_dir(kDemoProject);
  load_demo_files();
  // The grade-control sites of profiles 2 and 5 keep their project perimeter, topography and reef
  // solids.
  if (site_profile == 2 || site_profile == 5) load_demo_files("demo-loads-site2.dmcmd");
  // Site profile 5's composites, which its borehole-database program would make.
  if (site_profile == 5) load_demo_files("demo-loads-site5.dmcmd");
  if (site_profile != 6) return;
  // Site profile 6 as scripts/install-demo installs it for that profile: the zone's parameter rows,
  // its zone list, domain type 3, the Datamine files of its chains and bench design, and the
  // prototypes on the site's ground.
  load_demo_parameters(std::string(kDemoProject) + "\\OXV.mdb", "site_parameters.csv");
  for (const auto& [to, from] : {std::pair{"reef_4.txt", "site_reef_4.txt"},
                                 std::pair{"prop_orig_defaults.txt", "site_prop_orig_defaults.txt"}})
    std::filesystem::copy_file(demo_folder() / from, base::resolve(std::string(kDemoProject) + "\\" + to),
                               std::filesystem::copy_options::overwrite_existing);
  drives.write(std::string(kDemoProject) + "\\domtype.txt", " 3\r\n");
  load_demo_files("demo-loads-site6.dmcmd");
}

}  // namespace testing_support
