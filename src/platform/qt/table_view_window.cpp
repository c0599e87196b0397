#include "platform/qt/table_view_window.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/designwindow/csv_table.h"
#include "platform/dialogs.h"
#include "platform/qt/package_window_placement.h"
#include "platform/qt/units.h"

namespace qtview {

using platform::dm::TableBrowser;

class TableViewWindow::Model : public QAbstractTableModel {
 public:
  explicit Model(TableBrowser browser) : browser_(std::move(browser)) {}
  const TableBrowser& browser() const { return browser_; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(browser_.rows());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(browser_.fields());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const auto field = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole) return qs(browser_.value(static_cast<std::size_t>(index.row()), field));
    if (role == Qt::TextAlignmentRole)
      return browser_.table().is_numeric(field) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Vertical) {
      if (role == Qt::DisplayRole)
        return static_cast<qulonglong>(browser_.record(static_cast<std::size_t>(section)));
      return {};
    }
    const auto& field = browser_.table().field(static_cast<std::size_t>(section));
    if (role == Qt::DisplayRole) return qs(field.name + "\n" + platform::dm::field_type_text(field));
    if (role == Qt::ToolTipRole)
      return field.type == platform::dm::FieldType::Numeric
                 ? qs(field.name + ": numeric")
                 : qs(field.name + ": alphanumeric, " + std::to_string(field.width) + " characters");
    return {};
  }
  // The records chosen and the one current stay so as they move to their new rows.
  void sort(int column, Qt::SortOrder order) override {
    emit layoutAboutToBeChanged();
    const auto before = persistentIndexList();
    std::vector<std::size_t> records;
    for (const auto& index : before)
      records.push_back(browser_.record(static_cast<std::size_t>(index.row())));
    browser_.sort_by(column < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(column)),
                     order == Qt::AscendingOrder);
    QModelIndexList after;
    for (std::size_t i = 0; i < records.size(); ++i)
      after << index(static_cast<int>(*browser_.row_of_record(records[i])),
                     before[static_cast<int>(i)].column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
  }

 private:
  TableBrowser browser_;
};

TableViewWindow::TableViewWindow(TableBrowser browser, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(std::make_unique<Model>(std::move(browser))) {
  setAttribute(Qt::WA_DeleteOnClose);
  const auto& table = model_->browser().table();
  setWindowTitle("Table - " + title);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  auto* about = new QLabel(
      QString("%1: %2 records, %3 fields").arg(title).arg(table.rows()).arg(table.field_count()), this);
  about->setObjectName("about");
  bar->addWidget(about, 1);
  auto* file_order = new QPushButton("File order", this);
  file_order->setObjectName("file_order");
  file_order->setToolTip("Show the records in the order the file holds them");
  bar->addWidget(file_order);
  bar->addWidget(new QLabel("Go to record", this));
  record_ = new QSpinBox(this);
  record_->setObjectName("go_to");
  record_->setRange(1, std::max<int>(1, static_cast<int>(table.rows())));
  record_->setKeyboardTracking(false);
  bar->addWidget(record_);
  auto* go = new QPushButton("Go", this);
  go->setObjectName("go");
  go->setAutoDefault(false);
  bar->addWidget(go);
  layout->addLayout(bar);

  view_ = new QTableView(this);
  view_->setObjectName("records");
  view_->setModel(model_.get());
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // No column sorts at first: the records in the file's order.
  view_->horizontalHeader()->setSortIndicatorShown(false);
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  view_->setSortingEnabled(true);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->resizeColumnsToContents();
  layout->addWidget(view_, 1);
  message_ = new QLabel(this);
  layout->addWidget(message_);

  connect(view_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int section) {
    view_->horizontalHeader()->setSortIndicatorShown(section >= 0);
    view_->scrollTo(view_->currentIndex(), QAbstractItemView::PositionAtCenter);
  });
  connect(file_order, &QPushButton::clicked, this,
          [this] { view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); });
  const auto go_to = [this] {
    if (!go_to_record(static_cast<std::size_t>(record_->value())))
      message_->setText(QString("The file has no record %1.").arg(record_->value()));
  };
  connect(go, &QPushButton::clicked, this, go_to);
  connect(record_, &QSpinBox::editingFinished, this, go_to);
  resize(900, 560);
}

TableViewWindow::~TableViewWindow() = default;

const TableBrowser& TableViewWindow::browser() const {
  return model_->browser();
}

bool TableViewWindow::go_to_record(std::size_t record) {
  const auto row = model_->browser().row_of_record(record);
  if (!row) return false;
  const auto index = model_->index(static_cast<int>(*row), 0);
  view_->setCurrentIndex(index);
  view_->selectRow(static_cast<int>(*row));
  view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  const QSignalBlocker quiet(record_);
  record_->setValue(static_cast<int>(record));
  message_->clear();
  return true;
}

TableViewWindow* open_table_view(const std::string& file, QWidget* parent, std::size_t record) {
  try {
    const platform::dm::CommandContext files;
    // A comma-separated table (a resource table, a report) line by line; anything else is a Datamine file.
    auto* window = new TableViewWindow(platform::dm::is_csv_name(file)
                                           ? TableBrowser(platform::dm::read_csv_table(files.text_path(file)))
                                           : TableBrowser(files.table_path(file)),
                                       qs(file), parent);
    window->show();
    place_beside_package_windows(*window);
    if (record > 0) window->go_to_record(record);
    return window;
  } catch (const std::exception& e) {
    dialogs::msg_box(file + " cannot be shown as a table: " + e.what(), dialogs::vbExclamation, "Table");
    return nullptr;
  }
}

}  // namespace qtview
