#include "platform/forms/menu.h"

#include "platform/forms/form.h"

namespace forms {

namespace {
std::vector<Menu*> menus_under(const Form& form, const Menu* parent) {
  std::vector<Menu*> out;
  for (Control* c : form.controls())
    if (auto* m = dynamic_cast<Menu*>(c); m && m->parent() == parent) out.push_back(m);
  return out;
}
}  // namespace

Menu::Menu(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

std::vector<Menu*> Menu::items() const {
  return menus_under(form(), this);
}

void Menu::click() {
  touch();
  fire(Event::Click);
}

bool Menu::reachable() const {
  for (const Menu* m = this; m; m = m->parent_)
    if (!m->visible() || !m->enabled()) return false;
  return true;
}

std::vector<Menu*> menu_bar(const Form& form) {
  return menus_under(form, nullptr);
}

}  // namespace forms
