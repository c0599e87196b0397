#include "base/file_times.h"

#include <chrono>

#include "base/walked_names.h"

namespace base {

std::filesystem::file_time_type written_time(const struct stat& status) {
  const auto since_epoch =
      std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch)));
}

std::optional<std::filesystem::file_time_type> written_time_at(const std::filesystem::path& path) {
  const auto reached = status_at(path);
  if (!reached.reached()) return std::nullopt;
  return written_time(reached.status);
}

}  // namespace base
