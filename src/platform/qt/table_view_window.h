#pragma once
// A Datamine file (or a comma-separated file, csv_table.h) shown as a table, read only
// (platform/datamine/designwindow/table_browser.h): one column a field, its name over its type ("AU" over
// "N", "BHID" over "A8"), one row a record with its number in the file at the left. A click on a column's
// title sorts by it (again: the other way); "File order" shows the records as the file holds them; "Go to
// record" moves to a record by its number in the file.
#include <QWidget>
#include <memory>
#include <string>

#include "platform/datamine/designwindow/table_browser.h"

class QLabel;
class QSpinBox;
class QTableView;

namespace qtview {

class TableViewWindow : public QWidget {
 public:
  // `title` names the file for the user (as the project names it); the window is a window of its own
  // above `parent`, which keeps it usable while `parent` holds the program's input.
  TableViewWindow(platform::dm::TableBrowser browser, const QString& title, QWidget* parent = nullptr);
  ~TableViewWindow() override;

  const platform::dm::TableBrowser& browser() const;
  QTableView* view() const { return view_; }
  // Shows the record of that number in the file (from 1), selected; false past the records.
  bool go_to_record(std::size_t record);

 private:
  class Model;
  std::unique_ptr<Model> model_;
  QTableView* view_ = nullptr;
  QSpinBox* record_ = nullptr;
  QLabel* message_ = nullptr;
};

// Opens a Datamine file, or a comma-separated file (a name ending in ".csv"), named as the steps name
// it in the current directory or by a Windows path, in a table window above `parent`, at record `record` when
// above 0; a file that cannot be read is told in a message box, and nothing is opened (nullptr).
TableViewWindow* open_table_view(const std::string& file, QWidget* parent, std::size_t record = 0);

}  // namespace qtview
