#include "shared/step_windows.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "platform/forms.h"
#include "shared/procedure_failure.h"
#include "shared/project_clock.h"
#include "shared/shared_state.h"
#include "shared/work_files.h"

namespace {
forms::Form* main_window() {
  return forms::find_form("frmMain");
}

// When the step that has the screen began: the main window left the screen then.
std::optional<std::filesystem::file_time_type> step_start;

// The step that had the screen has ended: the work files it wrote in the project go with it, and
// those the runs of steps left.
void end_of_step_work_files() {
  ignoring_errors(remove_work_files_of_earlier_runs);
  if (!step_start || g_project_dir.empty()) return;
  const auto since = *std::exchange(step_start, std::nullopt);
  ignoring_errors([&] { remove_work_files(base::resolve(g_project_dir), since); });
}
}  // namespace

void show_main_window() {
  end_of_step_work_files();
  forms::Form* window = main_window();
  if (!window) return;
  // The main window's "Rotated" shows the space the steps now work in: while it was away a step's own
  // form (the origins form, a chain's "Rotated space") may have chosen the other space, and a box left
  // as it was would show a space no step works in.
  if (window->loaded())
    if (auto* rotated = dynamic_cast<forms::CheckBox*>(window->control("Check3")))
      rotated->set_value(g_rotated == kTrue ? forms::vbChecked : forms::vbUnchecked);
  window->show();
}

void main_window_left_screen() {
  // By the project's disk's clock, which stamps the files the step writes (project_clock.h).
  if (!step_start) step_start = project_time_now(project_folder());
}

void hide_main_window() {
  main_window_left_screen();
  if (forms::Form* window = main_window()) window->hide();
}

forms::Form* background_window() {
  return forms::mdi_parent();
}

void hide_background_window() {
  if (forms::Form* window = background_window(); window && window->loaded()) window->hide();
}

void show_background_window() {
  if (forms::Form* window = background_window(); window && window->loaded()) window->show();
}

void unload_background_window() {
  if (forms::Form* window = background_window()) window->unload();
}

void closing_forms_loaded_by(std::initializer_list<const char*> names, const std::function<void()>& read) {
  const auto loaded = [](const char* name) {
    forms::Form* form = forms::find_form(name);
    return form && form->loaded();
  };
  std::vector<const char*> closed;
  for (const char* name : names)
    if (!loaded(name)) closed.push_back(name);
  read();
  for (const char* name : closed)
    if (loaded(name)) forms::find_form(name)->unload();
}

void keeping_forms_shown(std::initializer_list<const char*> names, const std::function<void()>& run) {
  std::vector<const char*> shown;
  for (const char* name : names)
    if (forms::Form* form = forms::find_form(name); form && form->loaded() && form->visible())
      shown.push_back(name);
  run();
  for (const char* name : shown)
    if (forms::Form* form = forms::find_form(name); form && form->loaded() && !form->visible()) form->show();
}

void keeping_main_window_away(const std::function<void()>& run) {
  const forms::Form* window = main_window();
  const bool shown_before = window && window->visible();
  run();
  if (!shown_before && (window = main_window()) && window->visible()) hide_main_window();
}
