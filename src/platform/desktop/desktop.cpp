#include "platform/desktop.h"

#include <filesystem>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/desktop/detached_process.h"

namespace desktop {

namespace {

// Hands the file to xdg-open as one argument (no shell in between). Nothing waits for it: the opener
// may wait for the viewer it starts (it does under a plain window manager), and the workbench must
// stay in the user's hands meanwhile. A file that is not there is not handed over.
bool open_with_desktop_viewer(const std::string& windows_path) {
  std::string host;
  try {
    host = base::resolve(windows_path).string();
  } catch (const base::RuntimeError&) {
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host, ec)) return false;
  return start_detached({"xdg-open", host}, true);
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

void set_document_opener(DocumentOpener o) { opener() = std::move(o); }

}  // namespace desktop
