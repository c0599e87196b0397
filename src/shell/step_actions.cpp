#include "shell/step_actions.h"

#include <utility>

#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/MDIForm1.h"
#include "shell/frm_main.h"
#include "shell/project_hold.h"
#include "shell/step_end.h"
#include "shell/step_registry.h"

namespace shell {

namespace {

class Plan : public Steps {
 public:
  void unload_main() override {}
  void store_code(std::int16_t) override {}
  void background() override {}
  void open(std::string_view form, Place, const FormChange&) override { note(form); }
  void open(forms::Form&, Place, const FormChange&) override {}
  // A plan follows the whole step, as if every question were answered.
  bool open_modal(std::string_view form) override {
    note(form);
    return true;
  }
  bool open_modal(forms::Form&) override { return true; }
  void change(std::string_view form, const FormChange&) override { note(form); }
  void change(forms::Form&, const FormChange&) override {}
  void call(std::string_view routine) override { note(routine); }
  void run(const std::function<void()>&) override {}
  std::vector<std::string> targets;

 private:
  void note(std::string_view target) {
    for (const auto& t : targets)
      if (base::iequals(t, target)) return;
    targets.emplace_back(target);
  }
};

// The program ends when its last window goes, so no step unloads the main window before it has a
// window of its own to show: the unload waits for the step's first window, which follows it at once.
// A step that shows none of its own (a routine asking its questions in boxes) hides the main window
// instead; the routine shows it again at its end, and so does the step if it does not.
class Run : public Steps {
 public:
  // After the step: an unload no window followed is taken now (the main window comes back below).
  void finish() { settle(); }
  void unload_main() override { unload_pending_ = true; }
  void store_code(std::int16_t code) override { g_op_code = code; }
  void background() override {
    settle();
    forms::instance<MDIForm1>().show();
  }
  void open(std::string_view form, Place place, const FormChange& prepare) override {
    open(registered_form(form), place, prepare);
  }
  void open(forms::Form& form, Place place, const FormChange& prepare) override {
    settle();
    if (place.left) g_next_left = *place.left;
    if (place.top) g_next_top = *place.top;
    if (prepare) prepare(form);
    form.show();
  }
  bool open_modal(std::string_view form) override { return open_modal(registered_form(form)); }
  bool open_modal(forms::Form& form) override {
    settle();
    form.show(forms::Modality::Modal);
    return form.loaded();
  }
  void change(std::string_view form, const FormChange& change) override {
    this->change(registered_form(form), change);
  }
  void change(forms::Form& form, const FormChange& change) override {
    settle();
    form.load();
    change(form);
  }
  void call(std::string_view routine) override {
    if (std::exchange(unload_pending_, false)) hide_main_window();
    call_step(routine);
  }
  void run(const std::function<void()>& action) override { action(); }

 private:
  // The main window's unload, taken when the step's own window follows.
  void settle() {
    if (std::exchange(unload_pending_, false)) forms::instance<frmMain>().unload();
  }

  bool unload_pending_ = false;
};

// A step never ends with no window shown: the main window comes back.
void leave_a_window_shown() {
  for (forms::Form* form : forms::loaded_forms())
    if (form->visible()) return;
  show_main_window();
}

}  // namespace

std::vector<std::string> planned_targets(const StepAction& action) {
  Plan plan;
  action(plan);
  return plan.targets;
}

void take_step(const StepAction& action) {
  const auto targets = planned_targets(action);
  if (!unregistered(targets).empty()) {
    step_not_available();
    return;
  }
  // Every step of a later subsystem writes in the project: none starts in a project another program
  // holds. What this subsystem shows by itself (the viewers) stays open.
  if (!targets.empty() && !project_open_for_writing()) {
    leave_a_window_shown();
    return;
  }
  try {
    Run run;
    action(run);
    run.finish();
  } catch (...) {
    leave_a_window_shown();
    throw;
  }
  leave_a_window_shown();
}

void disable(forms::Form& form, std::string_view control) {
  control_of(form, control).set_enabled(false);
}
void enable(forms::Form& form, std::string_view control) {
  control_of(form, control).set_enabled(true);
}
void hide_control(forms::Form& form, std::string_view control) {
  control_of(form, control).set_visible(false);
}
bool option_set(forms::Form& form, std::string_view option) {
  return control_of<forms::OptionButton>(form, option).value();
}

}  // namespace shell
