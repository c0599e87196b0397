#include "platform/forms/runtime.h"

#include <algorithm>
#include <map>

#include "base/text_rules.h"

namespace forms {

namespace {

struct Runtime {
  std::map<std::string, detail::Factory> factories;        // by lower-case name
  std::map<std::string, std::string> registered_names;     // the names as registered, by lower-case name
  std::map<std::string, std::unique_ptr<Form>> instances;  // by lower-case name
  std::vector<Form*> load_order;
  std::string mdi_parent;
  std::string main_form;
  bool any_loaded = false;
  bool ended = false;
  View* view = nullptr;
};

Runtime& rt() {
  static Runtime runtime;
  return runtime;
}

std::string key(std::string_view name) {
  return base::to_lower(name);
}

}  // namespace

namespace detail {

Form& instance(const std::string& name, const Factory& factory) {
  auto& slot = rt().instances[key(name)];
  if (!slot) {
    slot = factory();
    slot->finish_design();
  }
  return *slot;
}

void register_factory(const std::string& name, Factory factory) {
  rt().factories[key(name)] = std::move(factory);
  rt().registered_names[key(name)] = name;
}

void register_mdi_parent(const std::string& name) {
  rt().mdi_parent = name;
}

void form_loaded(Form& form) {
  rt().load_order.push_back(&form);
  rt().any_loaded = true;
  if (form.style().main) rt().main_form = form.name();
}

void form_unloaded(Form& form) {
  auto& order = rt().load_order;
  order.erase(std::remove(order.begin(), order.end(), &form), order.end());
  if (order.empty())
    if (auto* v = rt().view) v->program_ended();
}

}  // namespace detail

Form* find_form(std::string_view name) {
  auto& r = rt();
  if (auto it = r.instances.find(key(name)); it != r.instances.end()) return it->second.get();
  auto factory = r.factories.find(key(name));
  if (factory == r.factories.end()) return nullptr;
  return &detail::instance(std::string(name), factory->second);
}

std::vector<std::string> registered_forms() {
  std::vector<std::string> names;
  for (const auto& [lower, name] : rt().registered_names) names.push_back(name);
  return names;
}

Form* mdi_parent() {
  return rt().mdi_parent.empty() ? nullptr : find_form(rt().mdi_parent);
}

std::vector<Form*> loaded_forms() {
  return rt().load_order;
}

Form* main_form() {
  return rt().main_form.empty() ? nullptr : find_form(rt().main_form);
}

bool make_topmost(std::string_view caption) {
  for (Form* form : rt().load_order) {
    // A child window lives inside the background window: it is no top-level window to be found.
    if (form->style().kind == FormKind::MdiChild) continue;
    if (form->caption() == caption) {
      form->set_topmost(true);
      return true;
    }
  }
  return false;
}

void end_program() {
  auto& r = rt();
  r.ended = true;
  auto forms = r.load_order;
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) (*it)->discard();
  if (r.view) r.view->program_ended();
}

bool program_ended() {
  return rt().ended || (rt().any_loaded && rt().load_order.empty());
}

void set_view(View* view) {
  rt().view = view;
}
View* view() {
  return rt().view;
}

void beep() {
  if (rt().view) rt().view->beep();
}

void reset_runtime() {
  auto& r = rt();
  auto forms = r.load_order;
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) (*it)->discard();
  r.instances.clear();
  r.load_order.clear();
  r.main_form.clear();
  r.any_loaded = false;
  r.ended = false;
}

}  // namespace forms
