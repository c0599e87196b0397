#include "shared/step_windows.h"

#include <vector>

#include "platform/forms.h"

namespace {
forms::Form* main_window() {
  return forms::find_form("frmMain");
}
}  // namespace

void show_main_window() {
  if (forms::Form* window = main_window()) window->show();
}

void hide_main_window() {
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
