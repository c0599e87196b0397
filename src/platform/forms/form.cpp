#include "platform/forms/form.h"

#include <stdexcept>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/forms/box_check.h"
#include "platform/forms/buttons.h"
#include "platform/forms/close_box.h"
#include "platform/forms/data_controls.h"
#include "platform/forms/runtime.h"

namespace forms {

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

template <class T, class V>
void Form::assign(T& field, V&& value) {
  touch();
  if (field == value) return;
  field = std::forward<V>(value);
  if (loaded())
    if (auto* v = view()) v->form_changed(*this);
}

void Form::finish_design() {
  design_ = p_;
  for (auto* c : controls_) c->save_design();
  state_ = State::Unloaded;
}

const Form::Properties& Form::read() const {
  const_cast<Form*>(this)->touch();
  return p_;
}

void Form::touch() {
  if (state_ == State::Unloaded) load();
}

void Form::control_changed(Control& c) {
  if (loaded())
    if (auto* v = view()) v->control_changed(c);
}

void Form::load() {
  if (state_ != State::Unloaded) return;
  // A child window brings its background window with it.
  if (style_.kind == FormKind::MdiChild)
    if (auto* parent = mdi_parent(); parent && parent != this) parent->load();
  state_ = State::Loaded;
  detail::form_loaded(*this);
  for (auto* c : controls_) c->form_loading();
  Form_Load();
  if (loaded()) bind_data_controls(*this);
  if (loaded()) Form_Resize();
}

void Form::show(Modality modality) {
  load();
  if (!loaded()) return;  // the load handler unloaded the form again
  if (modality == Modality::Modal && visible_)
    base::raise_error(400, "Form already displayed; can't show modally");
  if (style_.kind == FormKind::MdiChild)
    if (auto* parent = mdi_parent(); parent && parent != this) parent->show();
  visible_ = true;
  if (auto* v = view()) v->form_shown(*this);
  if (modality == Modality::Modeless) return;
  View* v = view();
  if (!v)
    throw std::logic_error("the form " + name_ +
                           " was shown modally, but no view or test driver is installed");
  ++modal_depth_;
  try {
    v->run_modal(*this);
  } catch (...) {
    --modal_depth_;
    throw;
  }
  --modal_depth_;
}

void Form::hide() {
  load();
  if (!loaded() || !visible_) return;
  visible_ = false;
  if (auto* v = view()) v->form_hidden(*this);
}

void Form::unload_for(std::int16_t mode) {
  if (!loaded() || unloading_) return;
  // Closed by its close box, a window whose close box goes as one of its buttons presses that button.
  if (mode == vbFormControlMenu)
    if (CommandButton* exit = detail::close_box_button(*this)) {
      exit->click();
      return;
    }
  unloading_ = true;
  std::int16_t cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (!cancel && style_.kind == FormKind::MdiParent) unload_children(cancel);
  if (!cancel && style_.main) unload_others_but_first();
  if (!cancel) Form_Unload(cancel);
  unloading_ = false;
  if (cancel || !loaded()) return;
  discard();
}

void Form::unload_children(std::int16_t& cancel) {
  auto forms = loaded_forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    Form* child = *it;
    if (child == this || child->style_.kind != FormKind::MdiChild) continue;
    child->unload_for(vbFormMDIForm);
    // A child refused; the background window stays. One in the middle of its own unload, which
    // closes the background window as it goes (its title bar as its "Exit"), is leaving anyway.
    if (child->loaded() && !child->unloading_) cancel = -1;
  }
}

void Form::unload_others_but_first() {
  auto forms = loaded_forms();
  for (std::size_t i = forms.size(); i-- > 1;)
    if (forms[i] != this) forms[i]->unload();
}

void Form::discard() {
  if (!loaded()) return;
  for (auto* c : controls_) detail::form_closing(*c);
  visible_ = false;
  state_ = State::Unloaded;
  if (auto* v = view()) v->form_unloaded(*this);
  p_ = design_;
  for (auto* c : controls_) c->restore_design();
  detail::form_unloaded(*this);
}

std::string Form::caption() const {
  return read().caption;
}
void Form::set_caption(std::string caption) {
  assign(p_.caption, std::move(caption));
}

Rect Form::geometry() const {
  return read().geometry;
}
int Form::outer_width() const {
  const View* v = view();
  return width() + (v ? v->window_frame(*this).across : 0);
}
int Form::outer_height() const {
  const View* v = view();
  return height() + (v ? v->window_frame(*this).down : 0);
}

void Form::move(int left, int top) {
  move(left, top, p_.geometry.width, p_.geometry.height);
}
void Form::move(int left, int top, int width, int height) {
  const bool resized = width != p_.geometry.width || height != p_.geometry.height;
  assign(p_.geometry, Rect{left, top, width, height});
  if (resized && loaded()) Form_Resize();
}

WindowState Form::window_state() const {
  return read().window_state;
}
void Form::set_window_state(WindowState s) {
  assign(p_.window_state, s);
}

Color Form::back_color() const {
  return read().back_color;
}
void Form::set_back_color(Color c) {
  assign(p_.back_color, c);
}

bool Form::enabled() const {
  return read().enabled;
}
void Form::set_enabled(bool e) {
  assign(p_.enabled, e);
}

bool Form::topmost() const {
  return read().topmost;
}
void Form::set_topmost(bool t) {
  assign(p_.topmost, t);
}

bool Form::key_down(std::int16_t key_code, std::int16_t shift) {
  if (!loaded() || !style_.key_preview) return false;
  Form_KeyDown(key_code, shift);
  return key_code == 0;
}

void Form::refresh() {
  touch();
  if (auto* v = view()) v->refresh(*this);
}

void Form::popup_menu(Menu& menu) {
  touch();
  View* v = view();
  if (!v)
    throw std::logic_error("the form " + name_ +
                           " popped up a menu, but no view or test driver is installed");
  v->popup_menu(*this, menu);
}

Control* Form::control(std::string_view name, int index) const {
  for (auto* c : controls_)
    if (c->index() == index && base::iequals(c->name(), name)) return c;
  return nullptr;
}

}  // namespace forms
