#pragma once
// The clock of the disk that holds a folder, which on a share may run ahead of this computer's or
// behind it: a file just stamped (its times set with none given, so that the disk sets its own now)
// tells it. Whether a file was written before a moment on that disk is judged by the disk's times,
// never by this computer's clock.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace base {

// Stamps the open file `fd` (at `path`) with the disk's now and reads that time back; nothing when the
// file may not be stamped (another user's).
std::optional<std::chrono::system_clock::time_point> disk_now(int fd, const std::filesystem::path& path);

// Called with a stamp's path once it is stamped and before its time is read back, in place of nothing
// (empty: again nothing): a test stands a disk with another clock in with it.
void set_disk_stamp_hook(std::function<void(const std::filesystem::path&)> hook);
const std::function<void(const std::filesystem::path&)>& disk_stamp_hook();

}  // namespace base
