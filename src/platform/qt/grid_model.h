#pragma once
// The rows of a data-bound grid as the table view's model. A cell is asked of the grid's rows only
// when the view paints or edits it, so that a window over a table of a hundred thousand rows reads
// the few dozen it shows, and more as the person scrolls; the view's scroll bar spans every row
// from the first.
#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace forms {
class DBGrid;
}

namespace qtview {

class GridModel : public QAbstractTableModel {
 public:
  GridModel(forms::DBGrid& grid, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A value typed into a cell goes to the grid as the person's edit; a refused one is shown no more.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Takes in what the grid's rows hold now: rows added or gone, other columns, changed values. The
  // rows the view keeps (the cell being typed, the current cell) stay where they are unless the
  // columns change.
  void follow();

 private:
  forms::DBGrid& grid_;
  std::vector<std::string> columns_;
  int rows_ = 0;
};

}  // namespace qtview
