#pragma once
// The headless stand-in for the user, for tests: it plays the view and the dialog backend. A modal
// form is handed to the handler registered for its name, which sets controls and presses buttons
// like a user and must leave the form hidden or unloaded; message boxes, input boxes and file and
// folder dialogs answer from queues; every dialog shown is recorded. Whatever nobody scripted (a
// modal form without handler, a dialog without an answer) fails loudly with its name or text.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/view.h"

namespace forms {

class CommandButton;
class Menu;

// Raised when the program shows something the test did not script.
class UnscriptedInteraction : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TestDriver : public View, public dialogs::Backend {
 public:
  // Starts every form afresh and installs the driver as view and dialog backend.
  TestDriver();
  // Uninstalls the driver and drops every form.
  ~TestDriver() override;
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // The handler for every modal show of the form of that name.
  void on_modal(const std::string& form_name, std::function<void(Form&)> handler);
  template <class F>
  void on_modal(std::function<void(F&)> handler) {
    on_modal(F::form_name, [handler = std::move(handler)](Form& f) { handler(static_cast<F&>(f)); });
  }

  // The next message box is answered with `answer` (which its buttons must offer).
  void answer(int answer);
  // The same, and the message's text must be `text`.
  void expect_message(std::string text, int answer = dialogs::vbOK);
  void answer_input(std::optional<std::string> text);
  void answer_open_file(std::optional<std::string> path);
  void answer_folder(std::optional<std::string> path);
  // The next popup menu chooses the item of that designer name (and index); without a queued
  // choice a popup is dismissed.
  void choose_from_popup(std::string menu_name, int index = -1);

  // A user's click: fails loudly when the control is disabled or hidden, as a user could not click it.
  void click(CommandButton& button);
  void click(Menu& item);

  struct Shown {
    enum class Kind { Message, Input, OpenFile, Folder, Popup };
    Kind kind;
    std::string text;    // message text, input prompt, dialog title, popup menu name
    std::string title;   // message and input box title as asked for ("" for the program's)
    int style = 0;       // message box style
    std::string answer;  // "Yes", the text entered, the path chosen, the menu chosen; "(cancelled)"
  };
  // Everything shown, in order.
  const std::vector<Shown>& shown() const { return shown_; }
  // The texts of the message boxes shown, in order.
  std::vector<std::string> message_texts() const;
  // The notices shown, in order (they need no answer, so nothing is queued for them).
  const std::vector<dialogs::Notice>& notices() const { return notices_; }
  // Every loud failure so far (also raised as UnscriptedInteraction where it happened).
  const std::vector<std::string>& failures() const { return failures_; }
  // The failures so far, forgotten: for a test whose point is a failure.
  std::vector<std::string> take_failures() { return std::exchange(failures_, {}); }
  // Answers queued but never asked for.
  std::vector<std::string> unused_answers() const;
  // The same, and the queues emptied: for a test that goes on after a step that ended early.
  std::vector<std::string> take_unused_answers();

  // View.
  void run_modal(Form& form) override;
  void popup_menu(Form& form, Menu& menu) override;
  void beep() override { ++beeps_; }
  // How often the bell sounded.
  int beeps() const { return beeps_; }
  // Dialog backend.
  int message(const dialogs::Message& message) override;
  std::optional<std::string> input(const dialogs::InputRequest& request) override;
  std::optional<std::string> open_file(const dialogs::OpenFileRequest& request) override;
  std::optional<std::string> pick_folder(const dialogs::FolderRequest& request) override;
  void notice(const dialogs::Notice& notice) override { notices_.push_back(notice); }
  void withdraw_notices() override;
  // The notices withdrawn by a warning or error box that followed them, in order.
  const std::vector<dialogs::Notice>& withdrawn_notices() const { return withdrawn_; }

 private:
  struct MessageAnswer {
    std::optional<std::string> text;
    int answer;
  };
  [[noreturn]] void fail(const std::string& what);
  std::optional<std::string> next_path(std::deque<std::optional<std::string>>& queue, Shown::Kind kind,
                                       const std::string& what);

  std::map<std::string, std::function<void(Form&)>> modal_handlers_;  // by lower-case name
  std::deque<MessageAnswer> messages_;
  std::deque<std::optional<std::string>> inputs_, files_, folders_;
  std::deque<std::pair<std::string, int>> popup_choices_;
  std::vector<Shown> shown_;
  std::vector<dialogs::Notice> notices_, withdrawn_;
  std::size_t notices_before_box_ = 0;  // the notices given before the last message box
  std::vector<std::string> failures_;
  int beeps_ = 0;
};

}  // namespace forms
