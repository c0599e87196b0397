#include "platform/forms/test_driver.h"

#include "base/text_rules.h"
#include "platform/forms/buttons.h"
#include "platform/forms/designer_names.h"
#include "platform/forms/menu.h"
#include "platform/forms/runtime.h"

namespace forms {

namespace {
const std::string kCancelled = "(cancelled)";

std::string shown_answer(const std::optional<std::string>& answer) {
  return answer ? *answer : kCancelled;
}

Menu* find_item(Menu& menu, const std::string& name, int index) {
  for (Menu* item : menu.items()) {
    if (item->index() == index && base::iequals(item->name(), name)) return item;
    if (Menu* below = find_item(*item, name, index)) return below;
  }
  return nullptr;
}
}  // namespace

TestDriver::TestDriver() {
  reset_runtime();
  set_view(this);
  dialogs::set_backend(this);
}

TestDriver::~TestDriver() {
  reset_runtime();
  if (view() == this) set_view(nullptr);
  if (dialogs::backend() == this) dialogs::set_backend(nullptr);
}

void TestDriver::fail(const std::string& what) {
  failures_.push_back(what);
  throw UnscriptedInteraction(what);
}

void TestDriver::on_modal(const std::string& form_name, std::function<void(Form&)> handler) {
  modal_handlers_[base::to_lower(form_name)] = std::move(handler);
}

void TestDriver::answer(int answer) {
  messages_.push_back({std::nullopt, answer});
}
void TestDriver::expect_message(std::string text, int answer) {
  messages_.push_back({std::move(text), answer});
}
void TestDriver::answer_input(std::optional<std::string> text) {
  inputs_.push_back(std::move(text));
}
void TestDriver::answer_open_file(std::optional<std::string> path) {
  files_.push_back(std::move(path));
}
void TestDriver::answer_folder(std::optional<std::string> path) {
  folders_.push_back(std::move(path));
}
void TestDriver::choose_from_popup(std::string menu_name, int index) {
  popup_choices_.emplace_back(std::move(menu_name), index);
}

void TestDriver::click(CommandButton& button) {
  if (!button.visible() || !button.enabled() || !button.form().visible())
    fail("the button " + button.display_name() + " of " + button.form().name() +
         " cannot be clicked: it is disabled or hidden");
  button.click();
}

void TestDriver::click(Menu& item) {
  if (!item.reachable())
    fail("the menu item " + item.display_name() + " of " + item.form().name() +
         " cannot be chosen: it is disabled or hidden");
  item.click();
}

std::vector<std::string> TestDriver::message_texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown_)
    if (s.kind == Shown::Kind::Message) out.push_back(s.text);
  return out;
}

std::vector<std::string> TestDriver::unused_answers() const {
  std::vector<std::string> out;
  for (const auto& m : messages_)
    out.push_back("message answer " + std::string(dialogs::answer_name(m.answer)));
  for (const auto& i : inputs_) out.push_back("input answer " + shown_answer(i));
  for (const auto& f : files_) out.push_back("open-file answer " + shown_answer(f));
  for (const auto& f : folders_) out.push_back("folder answer " + shown_answer(f));
  for (const auto& p : popup_choices_) out.push_back("popup choice " + p.first);
  return out;
}

std::vector<std::string> TestDriver::take_unused_answers() {
  auto out = unused_answers();
  messages_.clear();
  inputs_.clear();
  files_.clear();
  folders_.clear();
  popup_choices_.clear();
  return out;
}

void TestDriver::run_modal(Form& form) {
  auto it = modal_handlers_.find(base::to_lower(form.name()));
  if (it == modal_handlers_.end())
    fail("unexpected modal form " + form.name() + " (\"" + form.caption() + "\")");
  it->second(form);
  if (form.visible()) fail("the modal form " + form.name() + " is still shown after its test handler ran");
}

void TestDriver::popup_menu(Form& form, Menu& menu) {
  Shown shown{Shown::Kind::Popup, menu.name(), {}, 0, {}};
  if (popup_choices_.empty()) {
    shown.answer = kCancelled;
    shown_.push_back(shown);
    return;
  }
  auto [name, index] = popup_choices_.front();
  popup_choices_.pop_front();
  Menu* item = find_item(menu, name, index);
  if (!item) fail("the popup menu " + menu.name() + " of " + form.name() + " has no item " + name);
  shown.answer = item->display_name();
  shown_.push_back(shown);
  click(*item);
}

void TestDriver::withdraw_notices() {
  const auto since_box = notices_.begin() + static_cast<std::ptrdiff_t>(notices_before_box_);
  withdrawn_.insert(withdrawn_.end(), since_box, notices_.end());
  notices_.erase(since_box, notices_.end());
}

int TestDriver::message(const dialogs::Message& message) {
  notices_before_box_ = notices_.size();
  shown_.push_back({Shown::Kind::Message, message.text, message.title, message.style, {}});
  if (messages_.empty()) fail("unexpected message box: \"" + message.text + "\"");
  MessageAnswer next = messages_.front();
  messages_.pop_front();
  if (next.text && *next.text != message.text)
    fail("message box \"" + message.text + "\" shown where \"" + *next.text + "\" was expected");
  if (!dialogs::answer_offered(message.buttons(), next.answer))
    fail("message box \"" + message.text + "\" offers no " + std::string(dialogs::answer_name(next.answer)) +
         " button");
  shown_.back().answer = dialogs::answer_name(next.answer);
  return next.answer;
}

std::optional<std::string> TestDriver::input(const dialogs::InputRequest& request) {
  shown_.push_back({Shown::Kind::Input, request.prompt, request.title, 0, {}});
  // An answer offered or a title is a word, a value that means something, or nothing.
  for (const std::string* text : {&request.default_text, &request.title})
    if (designer_default_name(*text))
      fail("the input box \"" + request.prompt + "\" shows the design name \"" + *text + "\"");
  if (inputs_.empty()) fail("unexpected input box: \"" + request.prompt + "\"");
  auto answer = inputs_.front();
  inputs_.pop_front();
  shown_.back().answer = shown_answer(answer);
  return answer;
}

std::optional<std::string> TestDriver::next_path(std::deque<std::optional<std::string>>& queue,
                                                 Shown::Kind kind, const std::string& what) {
  shown_.push_back({kind, what, {}, 0, {}});
  if (queue.empty()) fail("unexpected dialog: \"" + what + "\"");
  auto answer = queue.front();
  queue.pop_front();
  shown_.back().answer = shown_answer(answer);
  return answer;
}

std::optional<std::string> TestDriver::open_file(const dialogs::OpenFileRequest& request) {
  return next_path(files_, Shown::Kind::OpenFile, request.title);
}

std::optional<std::string> TestDriver::pick_folder(const dialogs::FolderRequest& request) {
  return next_path(folders_, Shown::Kind::Folder, request.title);
}

}  // namespace forms
