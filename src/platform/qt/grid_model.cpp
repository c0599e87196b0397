#include "platform/qt/grid_model.h"

#include "base/errors.h"
#include "platform/forms/data_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/keyed_rows.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/units.h"

namespace qtview {

GridModel::GridModel(forms::DBGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const forms::DataSource* rows = grid_.rows();
  if (!rows) return {};
  const int r = index.row(), c = index.column();
  try {
    // A row added and not stored yet is shown below the stored ones (keyed_rows.h).
    const auto value = r < rows->row_count() ? rows->value(r, c) : forms::detail::unstored_value(grid_, r, c);
    return qs(value.value_or(""));
  } catch (const base::RuntimeError&) {
    // Rows the database no longer lets be read (another program put something at its journal's name)
    // are shown empty: the next edit says why.
    return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
  return qs(columns_[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  return grid_.cell_editable(index.row(), index.column()) ? shown | Qt::ItemIsEditable : shown;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  guarded([&] {
    if (!grid_.edit_cell(index.row(), index.column(), ss(value.toString())))
      grid_.form().control_changed(grid_);
  });
  // Stored or refused, the cell shows what the rows hold.
  if (index.row() < rows_ && index.column() < static_cast<int>(columns_.size()))
    emit dataChanged(index, index);
  return true;
}

void GridModel::follow() {
  const forms::DataSource* rows = grid_.rows();
  std::vector<std::string> columns = rows ? rows->columns() : std::vector<std::string>{};
  const int shown = forms::detail::shown_row_count(grid_);
  if (columns != columns_) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = shown;
    endResetModel();
    return;
  }
  if (shown > rows_) {
    beginInsertRows({}, rows_, shown - 1);
    rows_ = shown;
    endInsertRows();
  } else if (shown < rows_) {
    beginRemoveRows({}, shown, rows_ - 1);
    rows_ = shown;
    endRemoveRows();
  }
  // The view asks again for the cells it shows, and only those.
  if (rows_ > 0 && !columns_.empty())
    emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
}

}  // namespace qtview
