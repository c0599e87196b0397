#include "platform/forms/list_controls.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/forms/box_check.h"

namespace forms {

namespace {
[[noreturn]] void invalid_value() {
  base::raise_error(380, "Invalid property value");
}
}  // namespace

template <class State>
void ItemList<State>::check_index(int i) const {
  if (i < 0 || i >= static_cast<int>(this->s_.items.size())) invalid_value();
}

template <class State>
std::string ItemList<State>::list(int i) const {
  const auto& items = this->read(this->s_.items);
  return i >= 0 && i < static_cast<int>(items.size()) ? items[i].text : std::string();
}

template <class State>
void ItemList<State>::set_list(int i, std::string text) {
  this->touch();
  check_index(i);
  this->s_.items[i].text = std::move(text);
  this->changed();
}

template <class State>
std::int32_t ItemList<State>::item_data(int i) const {
  this->touch();
  check_index(i);
  return this->s_.items[i].item_data;
}

template <class State>
void ItemList<State>::set_item_data(int i, std::int32_t value) {
  this->touch();
  check_index(i);
  this->s_.items[i].item_data = value;
}

template <class State>
void ItemList<State>::set_list_index(int i) {
  this->touch();
  if (i != -1) check_index(i);
  if (this->assign(this->s_.list_index, i)) this->fire(Event::Click);
}

template <class State>
void ItemList<State>::add_item(std::string text, int index) {
  this->touch();
  auto& items = this->s_.items;
  if (index < -1 || index > static_cast<int>(items.size())) invalid_value();
  if (index == -1) {
    index = static_cast<int>(items.size());
    if (this->s_.sorted) {
      const std::string upper = base::to_upper(text);
      auto at = std::find_if(items.begin(), items.end(),
                             [&](const ListItem& item) { return base::to_upper(item.text) > upper; });
      index = static_cast<int>(at - items.begin());
    }
  }
  items.insert(items.begin() + index, ListItem{std::move(text)});
  if (this->s_.list_index >= index) ++this->s_.list_index;
  this->changed();
}

template <class State>
void ItemList<State>::remove_item(int i) {
  this->touch();
  check_index(i);
  auto& items = this->s_.items;
  items.erase(items.begin() + i);
  if (this->s_.list_index == i)
    this->s_.list_index = -1;
  else if (this->s_.list_index > i)
    --this->s_.list_index;
  this->changed();
}

template <class State>
void ItemList<State>::clear() {
  this->touch();
  this->s_.items.clear();
  this->s_.list_index = -1;
  this->changed();
}

template class ItemList<ListBoxState>;
template class ItemList<ComboBoxState>;

ListBox::ListBox(Form& owner, std::string name) : ItemList(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

bool ListBox::selected(int i) const {
  touch();
  check_index(i);
  if (s_.multi_select == MultiSelect::None) return s_.list_index == i;
  return s_.items[i].selected;
}

void ListBox::set_selected(int i, bool selected) {
  touch();
  check_index(i);
  if (s_.multi_select == MultiSelect::None) {
    if (selected)
      set_list_index(i);
    else if (s_.list_index == i)
      set_list_index(-1);
    return;
  }
  if (s_.items[i].selected == selected) return;
  s_.items[i].selected = selected;
  changed();
  fire(Event::Click);
}

int ListBox::sel_count() const {
  touch();
  if (s_.multi_select == MultiSelect::None) return s_.list_index >= 0 ? 1 : 0;
  return static_cast<int>(
      std::count_if(s_.items.begin(), s_.items.end(), [](const ListItem& it) { return it.selected; }));
}

std::string ListBox::text() const {
  return list(list_index());
}

ComboBox::ComboBox(Form& owner, std::string name) : ItemList(owner, std::move(name)) {
  set_back_color(kSysWindowBackground);
  set_fore_color(kSysWindowText);
}

void ComboBox::set_text(std::string t) {
  touch();
  if (s_.style == ComboStyle::DropdownList) {
    auto at = std::find_if(s_.items.begin(), s_.items.end(),
                           [&](const ListItem& item) { return base::iequals(item.text, t); });
    if (at == s_.items.end()) base::raise_error(383, "'Text' property is read-only");
    set_list_index(static_cast<int>(at - s_.items.begin()));
    return;
  }
  if (!assign(s_.text, std::move(t))) return;
  detail::box_text_changed(*this);
  fire(Event::Change);
}

void ComboBox::set_list_index(int i) {
  touch();
  if (i != -1) check_index(i);
  if (i >= 0 && s_.text != s_.items[i].text) {
    s_.text = s_.items[i].text;
    detail::box_text_changed(*this);
  }
  ItemList::set_list_index(i);
}

}  // namespace forms
