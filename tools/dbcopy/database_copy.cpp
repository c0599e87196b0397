#include "dbcopy/database_copy.h"

#include <filesystem>
#include <system_error>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/project_lock.h"
#include "base/removal.h"
#include "platform/database.h"
#include "shell/project_database.h"

namespace dbcopy {

namespace {

constexpr const char* kUsage = "usage: oxv-dbcopy USER INSTALLATION_DIR PROJECT_DIR 0|1\n";

void add_missing_project_tables(const std::string& database_path) {
  auto database = platform::open_database(database_path);
  for (const auto& layout : shell::project_tables())
    if (!database->table_exists(layout.name)) database->create_table(layout.table_def());
}

void put_database(const std::string& source, const std::string& target) {
  const std::string part = target + ".part";
  try {
    base::file_copy(source, part);
    add_missing_project_tables(part);
    // A project database that is a link or that its owner made read-only is not replaced.
    base::put_in_place(base::resolve(part), base::resolve(target));
  } catch (...) {
    base::remove_file(base::resolve(part));
    throw;
  }
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 4 || (args[3] != "0" && args[3] != "1")) {
    err << kUsage;
    return 2;
  }
  const std::string& user = args[0];
  const std::string source = args[1] + "\\OXV.mdb";
  const std::string& project = args[2];
  const std::string target = project + "\\OXV.mdb";
  const bool replace = args[3] == "0";
  try {
    if (!base::file_exists(source)) {
      err << "oxv-dbcopy: the installation database " << source << " was not found\n";
      return 1;
    }
    if (!base::dir_exists(project)) {
      err << "oxv-dbcopy: the project directory " << project << " was not found\n";
      return 1;
    }
    // The project is shared as a command line shares it while it writes (base/project_lock.h): never
    // while a workbench holds it, and no workbench takes it until the database is in place.
    const base::ProjectShare share(base::resolve(project));
    if (!share.refusal().empty()) {
      err << "oxv-dbcopy: the project " << project << " cannot be written: " << share.refusal() << ". "
          << target << " was not changed.\n";
      return 1;
    }
    if (!replace && base::file_exists(target)) {
      out << target << " exists and is kept\n";
      return 0;
    }
    put_database(source, target);
    out << target << " put in place for " << user << "\n";
    return 0;
  } catch (const base::RuntimeError& e) {
    err << "oxv-dbcopy: " << e.description() << "\n";
    return 1;
  }
}

}  // namespace dbcopy
