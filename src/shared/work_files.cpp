#include "shared/work_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_times.h"
#include "base/project_gate.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "base/walked_names.h"

namespace {

namespace fs = std::filesystem;

// A work file a run that ended wrote, as it left it: the file under the name when it is removed must
// be that one, not one written since (a run that writes before it declares itself a run).
struct LeftFile {
  fs::path path;
  struct stat status {};
};

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The work files runs that ended wrote, to be removed before the next run.
std::vector<LeftFile>& left_by_runs() {
  static std::vector<LeftFile> files;
  return files;
}

// A work file: a plain file (never a link or a folder) under a work name that is no result's.
bool work_file(const std::string& name, const struct stat& status, bool link) {
  return base::work_file(name) && !link && S_ISREG(status.st_mode);
}

// The work files of `folder` (listed as the walk of every name reaches it: base/walked_names.h) last
// written at or after `since`.
std::vector<fs::path> work_files_since(const fs::path& folder, fs::file_time_type since) {
  std::vector<fs::path> found;
  for (const auto& listed : base::list_folder(folder).names)
    if (work_file(listed.name, listed.status, listed.link) && base::written_time(listed.status) >= since)
      found.push_back(folder / listed.name);
  return found;
}

// What stands at `file`'s own name, a link not followed; nothing when nothing does.
std::optional<struct stat> at_name(const fs::path& file) {
  const auto reached = base::name_status_at(file);
  if (!reached.reached()) return std::nullopt;
  return reached.status;
}

// Removes `file` when it is still a work file, through the project's gate: only in a project this
// program may change, as another program's steps write work files of their own.
void remove_work_file(const fs::path& file) {
  if (const auto status = at_name(file);
      status && work_file(file.filename().string(), *status, S_ISLNK(status->st_mode)))
    base::remove_file(file);
}

}  // namespace

void remove_work_files(const fs::path& folder, fs::file_time_type since) {
  for (const fs::path& file : work_files_since(folder, since)) remove_work_file(file);
}

void end_step_run(const fs::path& folder, fs::file_time_type since) {
  // In a folder this program may not change (one put where the project was, or another program's),
  // the work files are not the run's: none is taken for the next run to remove.
  if (!base::project_write_refusal(folder).empty()) return;
  for (fs::path& file : work_files_since(folder, since))
    if (const auto status = at_name(file)) left_by_runs().push_back({std::move(file), *status});
}

void remove_work_files_of_earlier_runs() {
  for (const LeftFile& left : std::exchange(left_by_runs(), {}))
    if (const auto now = at_name(left.path); now && same_file(*now, left.status)) remove_work_file(left.path);
}

void remove_work_files_left_before(const fs::path& folder, fs::file_time_type since) {
  if (!base::project_write_refusal(folder).empty()) return;
  for (const auto& listed : base::list_folder(folder).names)
    if (base::to_lower(listed.name).starts_with("_tmp") &&
        work_file(listed.name, listed.status, listed.link) && listed.status.st_uid == ::geteuid() &&
        base::written_time(listed.status) < since)
      base::remove_file(folder / listed.name);
}
