#include "platform/desktop.h"

#include <filesystem>
#include <iostream>
#include <mutex>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/desktop/child_processes.h"

namespace desktop {

namespace {

// The reporter is set on the windows' thread and called on a reaping thread.
struct Reporter {
  std::mutex mutex;
  LateFailureReporter report;
};
Reporter& reporter() {
  static Reporter r;
  return r;
}

void report_late(const std::string& text) {
  auto& r = reporter();
  std::lock_guard lock(r.mutex);
  if (r.report)
    r.report(text);
  else
    std::cerr << text << '\n';
}

// Hands the file to xdg-open as one argument (no shell in between) and goes back to the user at once.
// Without a desktop session xdg-open runs the viewer itself and ends only when the viewer does, so
// nothing waits for it; an opener that fails (no viewer for the kind) is told when it has ended.
bool open_with_desktop_viewer(const std::string& windows_path) {
  std::string host;
  try {
    host = base::resolve(windows_path).string();
  } catch (const base::RuntimeError&) {
    return false;
  }
  if (!base::file_exists(windows_path)) return false;
  return start_child({"xdg-open", host}, true, [windows_path](int status) {
    if (status == 0) return;
    report_late("The desktop found no program to open " + windows_path + " with.");
  });
}

DocumentOpener& opener() {
  static DocumentOpener o;
  return o;
}

DocumentOpener& table_viewer() {
  static DocumentOpener v;
  return v;
}

bool is_csv(const std::string& path) {
  return path.size() >= 4 && base::iequals(std::string_view(path).substr(path.size() - 4), ".csv");
}

}  // namespace

bool open_document(std::string_view windows_path) {
  const std::string path(windows_path);
  if (opener()) return opener()(path);
  if (table_viewer() && is_csv(path)) return table_viewer()(path);
  return open_with_desktop_viewer(path);
}

void set_table_viewer(DocumentOpener viewer) {
  table_viewer() = std::move(viewer);
}

void set_document_opener(DocumentOpener o) {
  opener() = std::move(o);
}

void set_late_failure_reporter(LateFailureReporter r) {
  auto& reported = reporter();
  std::lock_guard lock(reported.mutex);
  reported.report = std::move(r);
}

}  // namespace desktop
