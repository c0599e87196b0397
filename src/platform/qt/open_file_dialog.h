#pragma once
// The open-file dialog and the folder picker as the program's users know them: folders and files
// named by their Windows paths in the drive map ("C:\oxvdemo"), never by the host folders behind them,
// with the files of the chosen type and their size, type and date in full. The folders are listed as
// every reader of the program reaches them (listed_folder_model.h).
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class QComboBox;
class QLineEdit;
class QModelIndex;
class QTreeView;

namespace qtview {

class ListedFolderModel;

class OpenFileDialog : public QDialog {
 public:
  enum class Mode { File, Folder };
  OpenFileDialog(const dialogs::OpenFileRequest& request, Mode mode = Mode::File, QWidget* parent = nullptr);

  // The Windows path of the folder shown.
  const std::string& folder() const { return folder_; }
  // The Windows path chosen, once the dialog was accepted.
  const std::string& chosen() const { return chosen_; }

 private:
  void show_folder(const std::string& windows_folder);
  void fill_look_in();
  void choose_type(int index);
  void open_entry(const QModelIndex& index);
  // Lists the folder shown again, its files of the patterns chosen, less those the request hides.
  void list_entries();
  // "Open": a folder typed is entered, a pattern typed filters, a file typed or chosen is the answer.
  void open_typed();

  Mode mode_;
  QComboBox* look_in_ = nullptr;
  QTreeView* files_ = nullptr;
  ListedFolderModel* model_ = nullptr;
  QStringList patterns_{QStringLiteral("*")};
  QLineEdit* name_ = nullptr;
  QComboBox* types_ = nullptr;
  std::vector<QStringList> type_patterns_;
  std::string folder_;
  std::string chosen_;
  std::function<bool(std::string_view)> hidden_;
};

// The pairs of a filter ("Text (*.txt)|*.txt|All (*.*)|*.*"): each description with its patterns,
// "*.*" standing for every name.
std::vector<std::pair<std::string, std::vector<std::string>>> filter_pairs(const std::string& filter);

}  // namespace qtview
