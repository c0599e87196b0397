#pragma once
// The registry of steps: the entry points into the workflow's subsystems, looked up by the names the
// system gives them - forms such as "frm_select" and routines such as "m_select_data_p002". A button,
// a menu command or the confirmation form shows a registered form or calls a registered routine by its
// name, and so needs nothing of the subsystem that owns it.
//
// A form is registered here explicitly, or by registering its class with the form runtime
// (forms::register_form in the form's own source file, which every form of the program does): the
// program links every library whole, so each form of the build is found by its name. A routine is
// registered here by the subsystem that owns it (register_step_routine), once at start-up.
//
// A name that nobody registered is a step this build does not carry out: the caller says so
// (kStepNotAvailable) and the main window is shown, so the user is never left without a window.
// Names compare without regard to case.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"

namespace shell {

using FormProvider = std::function<forms::Form&()>;
using StepRoutine = std::function<void()>;

// Registers a form of a step under its name (a later registration of the same name replaces it, and
// takes precedence over a form class of that name known to the form runtime).
void register_step_form(std::string_view name, FormProvider form);
// The same for a form class: its default instance under its form_name.
template <class F>
void register_step_form() {
  register_step_form(F::form_name, []() -> forms::Form& { return forms::instance<F>(); });
}
// Registers a routine of a step under its name.
void register_step_routine(std::string_view name, StepRoutine routine);
// A routine that takes texts from its caller (file names, paths), registered under its name apart
// from the routines without them.
using StepRoutineWithTexts = std::function<void(const std::vector<std::string>& texts)>;
void register_step_routine_with_texts(std::string_view name, StepRoutineWithTexts routine);
// Forgets every registration made here (tests start from an empty registry); form classes known to the
// form runtime stay found.
void clear_step_registry();
// Keeps the registrations made so far - those the subsystems make as the program loads - and puts them
// back later: a test program starts each of its tests from the registry as the program loaded it.
void keep_registrations_as_loaded();
void restore_registrations_as_loaded();

// Whether a form or a routine of that name is registered.
bool step_registered(std::string_view name);
// The registered form of that name, nullptr when none is.
forms::Form* step_form(std::string_view name);
// The same, for a name that must be registered: std::logic_error otherwise.
forms::Form& registered_form(std::string_view name);

// Calls the registered routine: true when it ran. An unregistered routine is not available: the user
// is told so and the main window is shown; false.
bool call_step(std::string_view name);
// The same for a routine registered with texts, which it is handed.
bool call_step(std::string_view name, const std::vector<std::string>& texts);
// Shows the registered form (loading it when it is not loaded); the same as call_step() when the form
// is not registered.
bool show_step_form(std::string_view name, forms::Modality modality = forms::Modality::Modeless);

// Tells the user that the step is not available in this build and shows the main window.
void step_not_available();

// Of the names given, those that are not registered, in the order given.
std::vector<std::string> unregistered(const std::vector<std::string>& names);

}  // namespace shell
