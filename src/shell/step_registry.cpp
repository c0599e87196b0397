#include "shell/step_registry.h"

#include <map>
#include <stdexcept>

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shell/frm_main.h"
#include "shell/step_end.h"

namespace shell {

namespace {

struct Registry {
  std::map<std::string, FormProvider> forms;    // by lower-case name
  std::map<std::string, StepRoutine> routines;  // by lower-case name
  std::map<std::string, StepRoutineWithTexts> routines_with_texts;
};

Registry& registry() {
  static Registry r;
  return r;
}

Registry& registry_as_loaded() {
  static Registry r;
  return r;
}

std::string key(std::string_view name) {
  return base::to_lower(name);
}

}  // namespace

void register_step_form(std::string_view name, FormProvider form) {
  registry().forms[key(name)] = std::move(form);
}

void register_step_routine(std::string_view name, StepRoutine routine) {
  registry().routines[key(name)] = std::move(routine);
}

void register_step_routine_with_texts(std::string_view name, StepRoutineWithTexts routine) {
  registry().routines_with_texts[key(name)] = std::move(routine);
}

void clear_step_registry() {
  registry() = {};
}

void keep_registrations_as_loaded() {
  registry_as_loaded() = registry();
}

void restore_registrations_as_loaded() {
  registry() = registry_as_loaded();
}

bool step_registered(std::string_view name) {
  return registry().routines.count(key(name)) != 0 || registry().routines_with_texts.count(key(name)) != 0 ||
         step_form(name) != nullptr;
}

forms::Form* step_form(std::string_view name) {
  const auto& forms = registry().forms;
  auto it = forms.find(key(name));
  return it == forms.end() ? forms::find_form(name) : &it->second();
}

forms::Form& registered_form(std::string_view name) {
  if (forms::Form* form = step_form(name)) return *form;
  throw std::logic_error("no form " + std::string(name) + " is registered as a step");
}

bool call_step(std::string_view name) {
  const auto& routines = registry().routines;
  auto it = routines.find(key(name));
  if (it == routines.end()) {
    step_not_available();
    return false;
  }
  // A copy: the routine may register or clear steps while it runs.
  const StepRoutine routine = it->second;
  routine();
  return true;
}

bool call_step(std::string_view name, const std::vector<std::string>& texts) {
  const auto& routines = registry().routines_with_texts;
  auto it = routines.find(key(name));
  if (it == routines.end()) {
    step_not_available();
    return false;
  }
  const StepRoutineWithTexts routine = it->second;
  routine(texts);
  return true;
}

bool show_step_form(std::string_view name, forms::Modality modality) {
  forms::Form* form = step_form(name);
  if (!form) {
    step_not_available();
    return false;
  }
  form->show(modality);
  return true;
}

void step_not_available() {
  dialogs::msg_box(kStepNotAvailable);
  show_main_window();
}

std::vector<std::string> unregistered(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& name : names)
    if (!step_registered(name)) out.push_back(name);
  return out;
}

}  // namespace shell
