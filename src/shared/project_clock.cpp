#include "shared/project_clock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "base/disk_clock.h"
#include "base/drives.h"
#include "base/file_times.h"
#include "base/project_gate.h"
#include "base/removal.h"
#include "base/walked_names.h"
#include "shared/shared_state.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStampName = "_tmprun_start";

// A file's time is stamped from the system's coarse clock, which may lag the precise one a little: a
// file written just after a start read from the precise one may carry a time a few milliseconds
// before it.
constexpr auto kStampLag = std::chrono::milliseconds(100);

// Sets the stamp's time to the disk's now; false when it may not be. Only a plain file of this user's
// with one name is touched: what another user put at the stamp's name is left alone.
bool stamp(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat status {};
  const bool own = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
                   status.st_uid == ::geteuid();
  // No times given: the disk sets its own now, as it does for a write (a share, the server's).
  const bool stamped = own && ::futimens(fd, nullptr) == 0;
  // Closed before the time is read: some shares settle a file's times when it is closed.
  return ::close(fd) == 0 && stamped;
}

}  // namespace

fs::file_time_type project_time_now(const fs::path& folder) {
  const fs::path file = folder / kStampName;
  // A project this program may not change (another program holds it) is not stamped either.
  if (!folder.empty() && base::project_write_refusal(file).empty() && stamp(file)) {
    if (const auto& hook = base::disk_stamp_hook()) hook(file);
    const auto stamped = base::name_status_at(file);
    // The stamp has told its time: it leaves nothing in the project.
    base::remove_file(file);
    if (stamped.reached() && S_ISREG(stamped.status.st_mode)) return base::written_time(stamped.status);
  }
  return fs::file_time_type::clock::now() - kStampLag;
}

fs::path project_folder() {
  if (g_project_dir.empty()) return {};
  try {
    return base::resolve(g_project_dir);
  } catch (const std::exception&) {
    return {};
  }
}

void set_project_stamp_hook(std::function<void(const fs::path&)> hook) {
  // One hook for every stamp of the disk: the project's lock tells the time of a take by it too.
  base::set_disk_stamp_hook(std::move(hook));
}
