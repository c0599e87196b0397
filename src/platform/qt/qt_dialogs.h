#pragma once
// The dialogs on the screen: message and input boxes, the open-file dialog and the folder picker,
// which show and return Windows paths of the drive map.
#include <QPointer>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class QMessageBox;
class QWidget;

namespace qtview {

// Makes a box at least as wide as its title needs in the title bar: a box with a short text would be
// narrow, and the window manager would cut its title ("K...").
void fit_title(QMessageBox& box);

class QtDialogs : public dialogs::Backend {
 public:
  int message(const dialogs::Message& message) override;
  std::optional<std::string> input(const dialogs::InputRequest& request) override;
  std::optional<std::string> open_file(const dialogs::OpenFileRequest& request) override;
  std::optional<std::string> pick_folder(const dialogs::FolderRequest& request) override;
  // A message box that does not block: it stays on the screen until the person closes it. It goes up
  // when the program next waits for the person, or just before a box of its own, which then opens
  // over it: a notice never covers a box that must be answered first. A window shown modally after
  // the notice was given (the login form, the next step's form) keeps it back until it closes: put up
  // over that window, it would take the keys and clicks meant for it (the Return that logs in would
  // close it unread).
  void notice(const dialogs::Notice& notice) override;
  void withdraw_notices() override;

 private:
  void show_waiting_notices();
  void show_waiting_notices_later();

  struct Waiting {
    dialogs::Notice notice;
    QPointer<QWidget> given_under;  // the window shown modally when it was given, if any
    bool given_under_modal = false;
  };
  bool may_go_up(const Waiting& waiting) const;

  std::vector<Waiting> waiting_;                  // given, not yet on the screen
  std::vector<QPointer<QMessageBox>> since_box_;  // on the screen, given since the last message box
  bool show_planned_ = false;
};

}  // namespace qtview
