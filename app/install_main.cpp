// oxv-install: prepares an installation in the drive map. Builds the installation database
// "C:\Program Files\OXV\OXV.mdb" and, for a project folder named on the command line, the folder and
// its project database OXV.mdb. Databases that exist already are left as they are.
//
//   oxv-install [PROJECT_DIR]        PROJECT_DIR as a Windows path, such as C:\oxvdemo
#include <filesystem>
#include <iostream>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_size_limit.h"
#include "shell/installation.h"
#include "shell/project_database.h"

namespace {

void ensure_database(const std::string& path, void (*create)(std::string_view)) {
  if (base::file_exists(path)) {
    std::cout << path << " is kept as it is\n";
    return;
  }
  // A folder that cannot be made is told by the database's own refusal below.
  std::error_code ec;
  std::filesystem::create_directories(base::resolve(path).parent_path(), ec);
  create(path);
  std::cout << path << " created\n";
}

}  // namespace

int main(int argc, char** argv) {
  base::ignore_file_size_signal();
  if (argc > 2) {
    std::cerr << "usage: oxv-install [PROJECT_DIR]\n";
    return 2;
  }
  try {
    ensure_database(std::string(shell::kInstallDir) + "\\OXV.mdb", shell::create_installation_database);
    if (argc == 2) ensure_database(std::string(argv[1]) + "\\OXV.mdb", shell::create_project_database);
  } catch (const base::RuntimeError& e) {
    std::cerr << "oxv-install: " << e.description() << "\n";
    return 1;
  }
  return 0;
}
