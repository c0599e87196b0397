#include "platform/qt/design_object_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/datamine/designwindow/colour_table.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/window_objects.h"
#include "platform/qt/design_painter.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

using platform::dm::design_window;

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTablesRole = Qt::UserRole + 1;

enum Column { kName, kKind, kCount };

// A swatch of a COLOUR code; with no code, the object's own colours (a box split in three).
QIcon swatch(std::optional<double> code) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  if (code) {
    painter.fillRect(1, 1, 14, 14, screen_colour(platform::dm::colour_of_code(*code)));
  } else {
    const double codes[] = {1, 3, 2};
    for (int k = 0; k < 3; ++k)
      painter.fillRect(1 + k * 5, 1, k == 2 ? 4 : 5, 14,
                       screen_colour(platform::dm::colour_of_code(codes[k])));
  }
  painter.setPen(Qt::darkGray);
  painter.drawRect(0, 0, 15, 15);
  return QIcon(picture);
}

}  // namespace

DesignObjectList::DesignObjectList(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  list_ = new QTreeWidget(this);
  list_->setObjectName("objects");
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"Object", "Kind", "Count"});
  list_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
  list_->header()->setStretchLastSection(false);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setToolTip("Tick to show, untick to hide. Double-click to open the file as a table.");
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout();
  colour_ = new QPushButton("Colour", this);
  colour_->setObjectName("object_colour");
  unload_ = new QPushButton("Unload", this);
  unload_->setObjectName("object_unload");
  table_ = new QPushButton("Table", this);
  table_->setObjectName("object_table");
  table_->setToolTip("Open the object's file as a table");
  for (auto* b : {colour_, unload_, table_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  build_colour_menu();
  colour_->setMenu(colours_);

  connect(list_, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int column) { item_changed(item, column); });
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { update_buttons(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { open_tables(item); });
  connect(unload_, &QPushButton::clicked, this, [this] { unload_chosen(); });
  connect(table_, &QPushButton::clicked, this, [this] { open_tables(list_->currentItem()); });
  connect(list_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    auto* item = list_->itemAt(at);
    if (!item) return;
    list_->setCurrentItem(item);
    QMenu menu(this);
    menu.addMenu(colours_)->setText("Colour");
    menu.addAction("Unload", this, [this] { unload_chosen(); });
    auto* table = menu.addAction("Open as table", this, [this] { open_tables(list_->currentItem()); });
    table->setEnabled(!item->data(kName, kTablesRole).toStringList().isEmpty());
    menu.exec(list_->viewport()->mapToGlobal(at));
  });
  update_buttons();
}

void DesignObjectList::build_colour_menu() {
  colours_ = new QMenu("Colour", this);
  colours_->setObjectName("colours");
  colours_->addAction(swatch(std::nullopt), "Own colours", this, [this] { choose_colour(std::nullopt); })
      ->setObjectName("colour_own");
  // The codes of the colour table, eight to a column.
  for (int first = 1; first <= platform::dm::kColourCodes; first += 8) {
    auto* group = colours_->addMenu(QString("COLOUR %1 to %2").arg(first).arg(first + 7));
    for (int code = first; code < first + 8; ++code)
      group
          ->addAction(swatch(code), QString("COLOUR %1").arg(code), this,
                      [this, code] { choose_colour(code); })
          ->setObjectName(QString("colour_%1").arg(code));
  }
}

std::optional<std::string> DesignObjectList::chosen() const {
  const auto* item = list_->currentItem();
  if (!item || !item->isSelected()) return std::nullopt;
  return ss(item->data(kName, kKeyRole).toString());
}

void DesignObjectList::refresh() {
  const auto& window = design_window();
  if (window.revision == listed_revision_) return;
  listed_revision_ = window.revision;
  const auto was = chosen();
  filling_ = true;
  list_->clear();
  for (const auto& object : platform::dm::window_objects(window)) {
    auto* item = new QTreeWidgetItem(list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kName, object.look.hidden ? Qt::Unchecked : Qt::Checked);
    item->setIcon(kName, swatch(object.look.colour));
    item->setText(kName, qs(object.name));
    item->setText(kKind, platform::dm::object_kind_name(object.kind));
    if (object.count > 0) item->setText(kCount, QString::number(object.count));
    item->setTextAlignment(kCount, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(kName, kKeyRole, qs(object.key));
    QStringList tables;
    for (const auto& t : object.tables) tables << qs(t);
    item->setData(kName, kTablesRole, tables);
    if (was && *was == object.key) {
      list_->setCurrentItem(item);
      item->setSelected(true);
    }
  }
  list_->resizeColumnToContents(kKind);
  list_->resizeColumnToContents(kCount);
  filling_ = false;
  update_buttons();
}

void DesignObjectList::item_changed(QTreeWidgetItem* item, int column) {
  if (filling_ || column != kName) return;
  platform::dm::set_object_hidden(design_window(), ss(item->data(kName, kKeyRole).toString()),
                                  item->checkState(kName) != Qt::Checked);
  if (on_changed) on_changed();
}

void DesignObjectList::choose_colour(std::optional<double> code) {
  const auto key = chosen();
  if (!key) return;
  platform::dm::set_object_colour(design_window(), *key, code);
  if (on_changed) on_changed();
  refresh();
}

void DesignObjectList::unload_chosen() {
  const auto key = chosen();
  if (!key) return;
  platform::dm::unload_object(design_window(), *key);
  if (on_changed) on_changed();
  refresh();
}

void DesignObjectList::open_tables(QTreeWidgetItem* item) {
  if (!item || !on_table) return;
  std::vector<std::string> tables;
  for (const auto& t : item->data(kName, kTablesRole).toStringList()) tables.push_back(ss(t));
  if (!tables.empty()) on_table(tables);
}

void DesignObjectList::update_buttons() {
  const auto* item = list_->currentItem();
  const bool chosen = item && item->isSelected();
  colour_->setEnabled(chosen);
  unload_->setEnabled(chosen);
  table_->setEnabled(chosen && !item->data(kName, kTablesRole).toStringList().isEmpty());
}

}  // namespace qtview
