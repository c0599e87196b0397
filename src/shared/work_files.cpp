#include "shared/work_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/project_gate.h"
#include "base/removal.h"
#include "base/text_rules.h"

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
bool work_file(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  if (!base::work_file(name)) return false;
  std::error_code ec;
  return !entry.is_symlink(ec) && entry.is_regular_file(ec) && !ec;
}

// The work files of `folder` last written at or after `since`.
std::vector<fs::path> work_files_since(const fs::path& folder, fs::file_time_type since) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!work_file(*it)) continue;
    std::error_code entry;
    const auto written = it->last_write_time(entry);
    if (!entry && written >= since) found.push_back(it->path());
  }
  return found;
}

// Removes `file` when it is still a work file, through the project's gate: only in a project this
// program may change, as another program's steps write work files of their own.
void remove_work_file(const fs::path& file) {
  std::error_code ec;
  const fs::directory_entry entry(file, ec);
  if (!ec && work_file(entry)) base::remove_file(file);
}

}  // namespace

void remove_work_files(const fs::path& folder, fs::file_time_type since) {
  for (const fs::path& file : work_files_since(folder, since)) remove_work_file(file);
}

void end_step_run(const fs::path& folder, fs::file_time_type since) {
  // In a folder this program may not change (one put where the project was, or another program's),
  // the work files are not the run's: none is taken for the next run to remove.
  if (!base::project_write_refusal(folder).empty()) return;
  for (fs::path& file : work_files_since(folder, since)) {
    LeftFile left{std::move(file)};
    if (::lstat(left.path.c_str(), &left.status) == 0) left_by_runs().push_back(std::move(left));
  }
}

void remove_work_files_of_earlier_runs() {
  for (const LeftFile& left : std::exchange(left_by_runs(), {})) {
    struct stat now {};
    if (::lstat(left.path.c_str(), &now) == 0 && same_file(now, left.status)) remove_work_file(left.path);
  }
}

void remove_work_files_left_before(const fs::path& folder, fs::file_time_type since) {
  if (!base::project_write_refusal(folder).empty()) return;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!base::to_lower(it->path().filename().string()).starts_with("_tmp") || !work_file(*it)) continue;
    struct stat status {};
    if (::lstat(it->path().c_str(), &status) != 0 || status.st_uid != ::geteuid()) continue;
    std::error_code entry;
    if (const auto written = it->last_write_time(entry); !entry && written < since)
      base::remove_file(it->path());
  }
}
