#pragma once
// The dialogs on the screen: message and input boxes, the open-file dialog and the folder picker,
// which show and return Windows paths of the drive map.
#include <string>

#include "platform/dialogs.h"

class QMessageBox;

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
  // A message box that does not block: it stays on the screen until the person closes it.
  void notice(const dialogs::Notice& notice) override;
};

}  // namespace qtview
