#pragma once
// The forms collection: one default instance per form class, found by type or by name, the list of
// loaded forms in the order they were loaded, the background window of the child windows, the end
// of the program, and the window-on-top service.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/view.h"

namespace forms {

namespace detail {
using Factory = std::function<std::unique_ptr<Form>()>;
Form& instance(const std::string& name, const Factory& factory);
void register_factory(const std::string& name, Factory factory);
void register_mdi_parent(const std::string& name);
}  // namespace detail

// The default instance of a form class (which names itself in `form_name`), created on first use
// with its design values; it is not loaded until it is shown or touched.
template <class F>
F& instance() {
  Form& form = detail::instance(F::form_name, [] { return std::make_unique<F>(); });
  auto* typed = dynamic_cast<F*>(&form);
  if (!typed) throw std::logic_error("two form classes use the name " + std::string(F::form_name));
  return *typed;
}

// Makes a form class known by name; a form's own source file calls it once at start-up:
//   const bool registered = forms::register_form<frm_message>();
template <class F>
bool register_form() {
  detail::register_factory(F::form_name, [] { return std::make_unique<F>(); });
  return true;
}
// The same for the one background window that holds the child windows.
template <class F>
bool register_mdi_parent() {
  register_form<F>();
  detail::register_mdi_parent(F::form_name);
  return true;
}

// A form by name, without regard to case; nullptr when no form of that name is known.
Form* find_form(std::string_view name);
// The names of every form class made known by name, in the order of their names without regard to case.
std::vector<std::string> registered_forms();
// The background window of the child windows, nullptr when the program has none.
Form* mdi_parent();
// The loaded forms in the order they were loaded (first-opened first).
std::vector<Form*> loaded_forms();
// The program's main window (the form styled as main that was loaded last), nullptr before one loads.
Form* main_form();

// Puts the top-level form whose caption is exactly `caption` above all other windows; false when no
// loaded form but a child window of the background window has that caption (nothing happens then).
bool make_topmost(std::string_view caption);

// End: every form is dropped at once, without its unload events, and the program has ended.
void end_program();
// True after end_program(), and while no form is loaded once a form has been loaded.
bool program_ended();

// The view that draws the forms (nullptr: none; a modal show then fails).
void set_view(View* view);
View* view();

// Sounds the warning bell through the view (nothing without one).
void beep();

// A fresh start for tests: every form instance is dropped without events and created anew on next use.
void reset_runtime();

// Runtime bookkeeping called by Form.
namespace detail {
void form_loaded(Form& form);
void form_unloaded(Form& form);
}  // namespace detail

}  // namespace forms
