#pragma once
// The entries of one folder as the open-file dialog lists them: its folders, and its files of the
// patterns chosen, each with its size, type and date. The folder is read as every reader of the
// program reaches it, name by name from the folder held (base/walked_names.h): a link the program
// would not follow (another member's link into a folder of this user's that its maker may not search)
// lists nothing, and a name in it that no reader would reach is not shown.
#include <QStandardItemModel>
#include <functional>
#include <string>
#include <string_view>

namespace qtview {

class ListedFolderModel : public QStandardItemModel {
 public:
  enum Column { Name, Size, Type, Modified };

  explicit ListedFolderModel(QObject* parent = nullptr);

  // Lists the host folder `folder`: its folders (every one of them, when `with_files` too) and its
  // files whose names match one of `patterns` ("*" every name; compared without regard to case) and
  // are not `hidden`.
  void list(const std::string& folder, const QStringList& patterns, bool with_files,
            const std::function<bool(std::string_view)>& hidden);

  // Whether the entry of the row of `index` is a folder, and its name.
  bool is_folder(const QModelIndex& index) const;
  QString name(const QModelIndex& index) const;
};

}  // namespace qtview
