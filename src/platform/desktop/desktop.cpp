#include "platform/desktop.h"

#include <spawn.h>

#include <chrono>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/desktop/child_processes.h"

extern char** environ;

namespace desktop {

namespace {

// How long the opener is given to say that it could not hand the file on (no viewer for its kind).
constexpr std::chrono::milliseconds kHandOverLimit{1000};

// Hands the file to xdg-open as one argument (no shell in between). Without a desktop session xdg-open
// runs the viewer itself and ends only when the viewer does, so it is not waited for beyond a short
// look at whether it failed at once.
bool open_with_desktop_viewer(const std::string& windows_path) {
  std::string host;
  try {
    host = base::resolve(windows_path).string();
  } catch (const base::RuntimeError&) {
    return false;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), host.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  const auto status = exit_status_within(pid, kHandOverLimit);
  return !status || *status == 0;
}

DocumentOpener& opener() {
  static DocumentOpener o;
  return o;
}

}  // namespace

bool open_document(std::string_view windows_path) {
  const std::string path(windows_path);
  return opener() ? opener()(path) : open_with_desktop_viewer(path);
}

void set_document_opener(DocumentOpener o) {
  opener() = std::move(o);
}

}  // namespace desktop
