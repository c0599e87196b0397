#pragma once
// The steps a workflow button or a menu command takes to start a workflow step: close the main window,
// store the operation code, bring up the background window, store each window's place and open it,
// change a control of a form, call a routine. An action is written once against Steps and taken twice:
// by a plan, which only collects the forms and routines of later subsystems it names, and then, when
// all of them are registered (step_registry.h), for real. Forms of this subsystem (the background
// window, the confirmation form, the viewers) are used directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "shared/named_controls.h"

namespace shell {

using FormChange = std::function<void(forms::Form&)>;

// Where the next form places itself: both edges, the left edge only (the top keeps its last value), or
// nothing stored.
struct Place {
  std::optional<std::int16_t> left, top;
};
inline Place at(std::int16_t left, std::int16_t top) {
  return {left, top};
}
inline Place at_left(std::int16_t left) {
  return {left, std::nullopt};
}

class Steps {
 public:
  virtual ~Steps() = default;
  // Unloads the main window, which also closes the windows of an earlier step.
  virtual void unload_main() = 0;
  virtual void store_code(std::int16_t code) = 0;
  // Opens the background window.
  virtual void background() = 0;
  // Stores the place, lets `prepare` change the form (which loads it there), then shows it modeless:
  // a registered form of a later subsystem by its name, or a form of this subsystem.
  virtual void open(std::string_view form, Place place = {}, const FormChange& prepare = {}) = 0;
  virtual void open(forms::Form& own_form, Place place = {}, const FormChange& prepare = {}) = 0;
  // Shows the form modal; false when the person closed it by its window button (which unloads it):
  // the question is cancelled, and the step goes no further.
  virtual bool open_modal(std::string_view form) = 0;
  virtual bool open_modal(forms::Form& own_form) = 0;
  // Changes a form without showing it (loading it when it is not loaded).
  virtual void change(std::string_view form, const FormChange& change) = 0;
  virtual void change(forms::Form& own_form, const FormChange& change) = 0;
  // Calls a registered routine of a later subsystem.
  virtual void call(std::string_view routine) = 0;
  // Anything that opens no registered form: a dialog, a program start, the main window.
  virtual void run(const std::function<void()>& action) = 0;
};

using StepAction = std::function<void(Steps&)>;

// The forms and routines of later subsystems the action names under the current shared state, in the
// order it names them.
std::vector<std::string> planned_targets(const StepAction& action);

// Takes the action when every form and routine it names is registered; otherwise says "This step is
// not available in this build." and changes nothing. An action that names any is not taken either
// while another program holds the project (project_hold.h): the person is told who holds it.
// Whatever happens, a window stays shown: when none is, the main window is shown again.
void take_step(const StepAction& action);

// Controls of other subsystems' forms, reached by their designer names (error 424 when absent).
using ::control_of;
using ::raise_missing_control;
void disable(forms::Form& form, std::string_view control);
void enable(forms::Form& form, std::string_view control);
void hide_control(forms::Form& form, std::string_view control);
bool option_set(forms::Form& form, std::string_view option);

}  // namespace shell
