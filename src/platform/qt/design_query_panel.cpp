#include "platform/qt/design_query_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/text_rules.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

constexpr const char* kHowToQuery = "Choose Query and click a string, point, hole or cell.";

}  // namespace

DesignQueryPanel::DesignQueryPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  title_ = new QLabel(kHowToQuery, this);
  title_->setObjectName("query_title");
  title_->setWordWrap(true);
  layout->addWidget(title_);
  fields_ = new QTableWidget(0, 2, this);
  fields_->setObjectName("query_fields");
  fields_->setHorizontalHeaderLabels({"Field", "Value"});
  fields_->horizontalHeader()->setStretchLastSection(true);
  fields_->verticalHeader()->hide();
  fields_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(fields_, 1);
  table_ = new QPushButton("Open as table", this);
  table_->setObjectName("query_table");
  table_->setEnabled(false);
  layout->addWidget(table_);
  connect(table_, &QPushButton::clicked, this, [this] {
    if (answer_ && on_table) on_table(answer_->table, answer_->record);
  });
}

void DesignQueryPanel::forget_unless_loaded(const std::vector<std::string>& loaded_tables) {
  if (!answer_ || answer_->table.empty()) return;
  for (const auto& table : loaded_tables)
    if (base::iequals(table, answer_->table)) return;
  answer_.reset();
  fields_->setRowCount(0);
  table_->setEnabled(false);
  title_->setText(kHowToQuery);
}

void DesignQueryPanel::show_answer(const std::optional<platform::dm::QueryAnswer>& answer) {
  answer_ = answer;
  fields_->setRowCount(0);
  table_->setEnabled(answer && !answer->table.empty());
  if (!answer) {
    title_->setText("Nothing there: click on a string, a point, a hole or a cell.");
    return;
  }
  title_->setText(qs(answer->what));
  fields_->setRowCount(static_cast<int>(answer->fields.size()));
  for (int r = 0; r < fields_->rowCount(); ++r) {
    const auto& [name, value] = answer->fields[static_cast<std::size_t>(r)];
    fields_->setItem(r, 0, new QTableWidgetItem(qs(name)));
    auto* shown = new QTableWidgetItem(qs(value));
    shown->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields_->setItem(r, 1, shown);
  }
  fields_->resizeColumnToContents(0);
}

}  // namespace qtview
