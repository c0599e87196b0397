#include "platform/forms/text_box.h"

#include "platform/forms/box_check.h"

namespace forms {

TextBox::TextBox(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void TextBox::set_text(std::string t) {
  touch();
  if (s_.max_length > 0 && static_cast<int>(t.size()) > s_.max_length) t.resize(s_.max_length);
  if (!assign(s_.text, std::move(t))) return;
  detail::box_text_changed(*this);
  fire(Event::Change);
}

}  // namespace forms
