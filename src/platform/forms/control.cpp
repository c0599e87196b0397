#include "platform/forms/control.h"

#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"

namespace forms {

Control::Control(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  owner_.add_control(this);
}

Control::~Control() {
  detail::forget(*this);
  detail::forget_close_box(*this);
  owner_.remove_control(this);
}

std::string Control::display_name() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::touch() const {
  owner_.touch();
}

void Control::changed() {
  owner_.control_changed(*this);
}

Rect Control::geometry() const {
  return read(common_.geometry);
}
void Control::set_geometry(Rect r) {
  assign(common_.geometry, r);
}
bool Control::visible() const {
  return read(common_.visible);
}
void Control::set_visible(bool v) {
  assign(common_.visible, v);
}
bool Control::enabled() const {
  return read(common_.enabled);
}
void Control::set_enabled(bool v) {
  assign(common_.enabled, v);
}
int Control::tab_index() const {
  return read(common_.tab_index);
}
void Control::set_tab_index(int i) {
  assign(common_.tab_index, i);
}
Font Control::font() const {
  return read(common_.font);
}
void Control::set_font(Font f) {
  assign(common_.font, std::move(f));
}
Color Control::fore_color() const {
  return read(common_.fore_color);
}
void Control::set_fore_color(Color c) {
  assign(common_.fore_color, c);
}
Color Control::back_color() const {
  return read(common_.back_color);
}
void Control::set_back_color(Color c) {
  assign(common_.back_color, c);
}
std::string Control::tag() const {
  return read(common_.tag);
}
void Control::set_tag(std::string t) {
  assign(common_.tag, std::move(t));
}
std::string Control::tool_tip_text() const {
  return read(common_.tool_tip_text);
}
void Control::set_tool_tip_text(std::string t) {
  assign(common_.tool_tip_text, std::move(t));
}

void Control::set_container(Control& container, int tab) {
  container_ = &container;
  container_tab_ = tab;
}

void Control::set_focus() {
  touch();
  if (auto* v = view()) v->focus(*this);
}

void Control::on(Event e, std::function<void()> handler) {
  handlers_[e] = std::move(handler);
}

void Control::fire(Event e) {
  if (!owner_.loaded()) return;  // design values raise no events
  if (auto it = handlers_.find(e); it != handlers_.end() && it->second) {
    it->second();
  } else if (array_) {
    array_->fire(e, index_);
  }
}

void Control::save_design() {
  common_design_ = common_;
}
void Control::restore_design() {
  common_ = common_design_;
  detail::design_restored(*this);
}

}  // namespace forms
