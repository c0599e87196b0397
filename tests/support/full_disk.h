#pragma once
// A disk that is really full: a file system of `room` bytes of its own (tmpfs), mounted in a mount
// namespace of a child process, so that nothing outside sees it. The work runs in the child with the
// disk's folder and answers a text, which the parent gets back; nullopt when this machine lets no
// process mount a file system of its own (the test then skips, naming why). The work must not stop
// the child with an exception: it answers what it met as text.
//
//   const auto said = testing_support::on_full_disk(64 * 1024, [](const fs::path& disk) { ... });
//   if (!said) GTEST_SKIP() << testing_support::kNoFullDisk;
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

inline constexpr const char* kNoFullDisk =
    "this machine lets no test mount a file system of its own (a full disk cannot be made)";

namespace full_disk_detail {
inline bool write_text(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace of this process's own: directly when it may, else inside a user namespace of its own.
inline bool own_mount_namespace() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  write_text("/proc/self/setgroups", "deny");
  return write_text("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
         write_text("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}
}  // namespace full_disk_detail

inline std::optional<std::string> on_full_disk(
    std::size_t room, const std::function<std::string(const std::filesystem::path&)>& work) {
  char folder_template[] = "/tmp/oxv_full_disk_XXXXXX";
  if (!::mkdtemp(folder_template)) return std::nullopt;
  const std::filesystem::path folder = folder_template;
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (!full_disk_detail::own_mount_namespace()) ::_exit(2);
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    const std::string options = "size=" + std::to_string(room);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) ::_exit(2);
    const std::string said = work(folder);
    const bool sent = ::write(channel[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string said;
  char piece[4096];
  for (ssize_t n; (n = ::read(channel[0], piece, sizeof piece)) > 0;)
    said.append(piece, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (child < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 2)) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "(the process on the full disk ended abnormally)";
  return said;
}

}  // namespace testing_support
