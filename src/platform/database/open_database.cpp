// Opening a database file: the storage is chosen by what the file holds, not by its name, so a
// client's Access file and the workbench's own SQLite file both open under the name "*.mdb".
#include <sys/stat.h>

#include "base/drives.h"
#include "base/errors.h"
#include "base/walked_names.h"
#include "platform/database.h"
#include "platform/database/sqlite_statement.h"
#include "platform/database/storages.h"

namespace platform {
namespace {

std::unique_ptr<Database> open_host(const std::string& name, const std::filesystem::path& file,
                                    OpenOptions options) {
  // A link at the database's name, or at a journal's, is never followed, to whatever it leads.
  if (const auto link = sqlite::link_among(file, false); !link.empty())
    base::raise_error(base::err::kPathFileAccessError,
                      "The database " + name + " cannot be used: " + link + ".");
  if (const auto reached = base::status_at(file); !reached.reached() || !S_ISREG(reached.status.st_mode))
    base::raise_error(dberr::kFileNotFound, "Could not find file '" + name + "'.");
  switch (storage_format(file)) {
    case StorageFormat::Sqlite:
      return open_sqlite_database(name, file, options);
    case StorageFormat::Jet:
      return open_jet_database(name, file);
    case StorageFormat::Unknown:
      break;
  }
  raise_unrecognised_format(name);
}

}  // namespace

std::unique_ptr<Database> open_database(std::string_view windows_path, OpenOptions options) {
  return open_host(std::string(windows_path), base::resolve(windows_path), options);
}

std::unique_ptr<Database> open_database_file(const std::filesystem::path& host_path, OpenOptions options) {
  return open_host(host_path.string(), host_path, options);
}

}  // namespace platform
