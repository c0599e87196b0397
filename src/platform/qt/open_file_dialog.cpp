#include "platform/qt/open_file_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/qt/listed_folder_model.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

// The Windows path of a name typed in the dialog: as it is when it names a drive or starts at a root,
// else in the folder shown.
std::string typed_path(const std::string& folder, const std::string& typed) {
  const bool rooted =
      (typed.size() >= 2 && typed[1] == ':') || typed.starts_with('\\') || typed.starts_with('/');
  const std::string path = rooted ? typed : folder + (folder.ends_with('\\') ? "" : "\\") + typed;
  return base::absolute_path(path).text();
}

bool has_wildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> filter_pairs(const std::string& filter) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; !filter.empty() && start <= filter.size();) {
    const std::size_t bar = std::min(filter.find('|', start), filter.size());
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::vector<std::string> patterns;
    for (std::size_t start = 0; start <= parts[i + 1].size();) {
      const std::size_t semicolon = std::min(parts[i + 1].find(';', start), parts[i + 1].size());
      std::string pattern = parts[i + 1].substr(start, semicolon - start);
      if (pattern == "*.*") pattern = "*";  // every name, also one without a dot
      if (!pattern.empty()) patterns.push_back(pattern);
      start = semicolon + 1;
    }
    pairs.emplace_back(parts[i], patterns);
  }
  return pairs;
}

OpenFileDialog::OpenFileDialog(const dialogs::OpenFileRequest& request, Mode mode, QWidget* parent)
    : QDialog(parent), mode_(mode) {
  setWindowTitle(
      qs(request.title.empty() ? (mode == Mode::File ? "Open" : "Browse for Folder") : request.title));
  look_in_ = new QComboBox(this);
  auto* up = new QToolButton(this);
  up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up->setToolTip(QStringLiteral("Up One Level"));
  model_ = new ListedFolderModel(this);
  files_ = new QTreeView(this);
  files_->setModel(model_);
  files_->setRootIsDecorated(false);
  files_->setItemsExpandable(false);
  files_->setSortingEnabled(true);
  files_->sortByColumn(0, Qt::AscendingOrder);
  // Every column as wide as what it shows; the name takes the room left.
  files_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  files_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  files_->header()->setStretchLastSection(false);
  name_ = new QLineEdit(qs(request.file_name), this);
  types_ = new QComboBox(this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  QPushButton* open = buttons->addButton(mode == Mode::File ? QStringLiteral("&Open") : QStringLiteral("OK"),
                                         QDialogButtonBox::AcceptRole);
  open->setDefault(true);

  auto* grid = new QGridLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(look_in_, 1);
  top->addWidget(up);
  // Each caption names the box its access key reaches (without one the '&' would be drawn).
  const auto caption = [this](const char* text, QWidget* box) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setBuddy(box);
    return label;
  };
  grid->addWidget(caption("Look &in:", look_in_), 0, 0);
  grid->addLayout(top, 0, 1);
  grid->addWidget(files_, 1, 0, 1, 2);
  grid->addWidget(caption(mode == Mode::File ? "File &name:" : "&Folder:", name_), 2, 0);
  grid->addWidget(name_, 2, 1);
  if (mode == Mode::File) {
    grid->addWidget(caption("Files of &type:", types_), 3, 0);
    grid->addWidget(types_, 3, 1);
    for (const auto& [description, patterns] : filter_pairs(request.filter)) {
      types_->addItem(qs(description));
      QStringList list;
      for (const auto& p : patterns) list << qs(p);
      type_patterns_.push_back(list);
    }
  } else {
    types_->hide();
  }
  grid->addWidget(buttons, 4, 0, 1, 2);
  resize(640, 420);

  connect(look_in_, &QComboBox::activated, this,
          [this](int i) { show_folder(ss(look_in_->itemData(i).toString())); });
  connect(up, &QToolButton::clicked, this, [this] {
    base::WinPath path = base::absolute_path(folder_);
    if (!path.names.empty()) path.names.pop_back();
    show_folder(path.text());
  });
  connect(types_, &QComboBox::activated, this, [this](int i) { choose_type(i); });
  connect(files_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { open_entry(index); });
  // A click anywhere on an entry's line names it: on its size, type or date too (not the text of the
  // column clicked).
  connect(files_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            if (index.isValid() && (mode_ == Mode::Folder || !model_->is_folder(index)))
              name_->setText(model_->name(index));
          });
  hidden_ = request.hidden;
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { open_typed(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  if (!type_patterns_.empty()) {
    const int first = std::clamp(request.filter_index - 1, 0, static_cast<int>(type_patterns_.size()) - 1);
    types_->setCurrentIndex(first);
    choose_type(first);
  }
  std::string start = request.initial_dir.empty() ? base::cur_dir() : request.initial_dir;
  if (!base::dir_exists(start)) start = base::cur_dir();
  show_folder(base::absolute_path(start).text());
}

void OpenFileDialog::show_folder(const std::string& windows_folder) {
  folder_ = windows_folder;
  list_entries();
  fill_look_in();
}

// The drives, and the folders from the shown folder's drive down to it, each by its Windows path.
void OpenFileDialog::fill_look_in() {
  look_in_->clear();
  const base::WinPath shown = base::absolute_path(folder_);
  for (char drive : base::mapped_drives()) {
    const base::WinPath root{drive, {}};
    look_in_->addItem(qs(root.text()), qs(root.text()));
    if (drive != shown.drive) continue;
    base::WinPath level = root;
    for (const auto& name : shown.names) {
      level.names.push_back(name);
      look_in_->addItem(QString(2 * static_cast<int>(level.names.size()), ' ') + qs(level.text()),
                        qs(level.text()));
    }
  }
  look_in_->setCurrentIndex(look_in_->findData(qs(shown.text())));
}

void OpenFileDialog::list_entries() {
  if (folder_.empty()) return;
  try {
    model_->list(base::resolve(folder_).string(), patterns_, mode_ == Mode::File, hidden_);
  } catch (const base::RuntimeError&) {
    model_->removeRows(0, model_->rowCount());  // a folder the drive map no longer holds lists nothing
  }
  files_->sortByColumn(files_->header()->sortIndicatorSection(), files_->header()->sortIndicatorOrder());
}

void OpenFileDialog::choose_type(int index) {
  if (index < 0 || index >= static_cast<int>(type_patterns_.size())) return;
  patterns_ = type_patterns_[index];
  list_entries();
}

void OpenFileDialog::open_entry(const QModelIndex& index) {
  if (!index.isValid()) return;
  const std::string path = typed_path(folder_, ss(model_->name(index)));
  if (model_->is_folder(index)) {
    show_folder(path);
    name_->clear();
    return;
  }
  chosen_ = path;
  accept();
}

void OpenFileDialog::open_typed() {
  const std::string typed = ss(name_->text().trimmed());
  if (mode_ == Mode::Folder && typed.empty()) {
    chosen_ = folder_;
    accept();
    return;
  }
  if (typed.empty()) return;
  if (mode_ == Mode::File && has_wildcard(typed)) {
    patterns_ = {qs(typed)};
    list_entries();
    return;
  }
  try {
    const std::string path = typed_path(folder_, typed);
    if (base::dir_exists(path)) {
      if (mode_ == Mode::Folder) {
        chosen_ = base::windows_path(base::resolve(path));
        accept();
        return;
      }
      show_folder(base::windows_path(base::resolve(path)));
      name_->clear();
      return;
    }
    if (mode_ == Mode::File && base::file_exists(path)) {
      chosen_ = base::windows_path(base::resolve(path));
      accept();
      return;
    }
  } catch (const base::RuntimeError&) {
    // A path the drive map cannot hold is a file that does not exist.
  }
  dialogs::msg_box(typed + "\nFile not found.\nCheck the file name and try again.", dialogs::vbExclamation,
                   ss(windowTitle()));
}

}  // namespace qtview
