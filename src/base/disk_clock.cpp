#include "base/disk_clock.h"

#include <sys/stat.h>

#include <utility>

namespace base {

namespace {

std::function<void(const std::filesystem::path&)>& hook() {
  static std::function<void(const std::filesystem::path&)> h;
  return h;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> disk_now(int fd, const std::filesystem::path& path) {
  if (::futimens(fd, nullptr) != 0) return std::nullopt;
  if (hook()) hook()(path);
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
}

void set_disk_stamp_hook(std::function<void(const std::filesystem::path&)> h) {
  hook() = std::move(h);
}

const std::function<void(const std::filesystem::path&)>& disk_stamp_hook() {
  return hook();
}

}  // namespace base
