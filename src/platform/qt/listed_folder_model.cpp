/*
 * Fills a four-column item model with one folder's entries, where each cell carries a sort value
 * apart from its text. A listing drops the old rows, reads the folder once and appends a row per
 * entry that passes the filters, in the order read; a later sort compares the stored values. The
 * row lookups go through the Name column, so an index in any column of the row will do.
 */
#include "platform/qt/listed_folder_model.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QFileIconProvider>
#include <QLocale>

#include "base/drives.h"
#include "base/walked_names.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

constexpr int kSortKey = Qt::UserRole;
// Set on the Name cell only.
constexpr int kFolder = Qt::UserRole + 1;

QStandardItem* cell(const QString& text, const QVariant& sort_key) {
  auto* item = new QStandardItem(text);
  item->setData(sort_key, kSortKey);
  item->setEditable(false);
  return item;
}

// A file's type as the list shows it: "dm File"; "File" for a name without an extension.
QString type_of(const QString& name) {
  // The last dot counts, and neither a leading nor a trailing one does: "a.tar.gz" gives "gz
  // File", while ".profile" and "notes." give "File".
  const auto dot = name.lastIndexOf('.');
  return dot > 0 && dot + 1 < name.size() ? name.mid(dot + 1) + QStringLiteral(" File")
                                          : QStringLiteral("File");
}

// An empty pattern list matches nothing, so only folders would be listed.
bool matches(const QStringList& patterns, const std::string& name) {
  for (const QString& pattern : patterns)
    if (base::wildcard_match(ss(pattern), name)) return true;
  return false;
}

}  // namespace

ListedFolderModel::ListedFolderModel(QObject* parent) : QStandardItemModel(parent) {
  setSortRole(kSortKey);
  setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
                             QStringLiteral("Date Modified")});
}

void ListedFolderModel::list(const std::string& folder, const QStringList& patterns, bool with_files,
                             const std::function<bool(std::string_view)>& hidden) {
  // Removing the rows keeps the column headings, which clear() would drop too.
  removeRows(0, rowCount());
  static const QFileIconProvider icons;
  const QLocale locale = QLocale::system();
  for (const auto& listed : base::list_folder(folder).names) {
    const bool is_folder = S_ISDIR(listed.status.st_mode);
    // Patterns and `hidden` are asked about files only. Sockets, devices and the like are left
    // out, and an empty `hidden` hides nothing.
    if (!is_folder && (!with_files || !S_ISREG(listed.status.st_mode) || !matches(patterns, listed.name) ||
                       (hidden && hidden(listed.name))))
      continue;
    const QString name = qs(listed.name);
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(listed.status.st_mtim.tv_sec);
    // Folders first, then files, each by name without regard to case.
    auto* first = cell(name, QString(is_folder ? "0" : "1") + name.toLower());
    first->setIcon(
        icons.icon(is_folder ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File));
    first->setData(is_folder, kFolder);
    const auto size = static_cast<qint64>(listed.status.st_size);
    // The size sorts as a number, not as its formatted text, and a folder's -1 puts it before an
    // empty file's 0. The model owns the cells from here on.
    appendRow(
        {first, cell(is_folder ? QString() : locale.formattedDataSize(size), is_folder ? -1 : size),
         cell(is_folder ? QStringLiteral("Folder") : type_of(name), is_folder ? QString() : type_of(name)),
         cell(locale.toString(modified, QLocale::ShortFormat), modified)});
  }
}

bool ListedFolderModel::is_folder(const QModelIndex& index) const {
  return index.isValid() && index.sibling(index.row(), Name).data(kFolder).toBool();
}

QString ListedFolderModel::name(const QModelIndex& index) const {
  return index.isValid() ? index.sibling(index.row(), Name).data().toString() : QString();
}

}  // namespace qtview
