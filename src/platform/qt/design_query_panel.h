#pragma once
// The design window's answer to a query (platform/datamine/designwindow/window_query.h): what was
// clicked, and the fields of its record, name beside value; "Open as table" opens its file as a
// table at that record.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/datamine/designwindow/window_query.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace qtview {

class DesignQueryPanel : public QWidget {
 public:
  explicit DesignQueryPanel(QWidget* parent = nullptr);

  // Shows an answer; nothing found says so.
  void show_answer(const std::optional<platform::dm::QueryAnswer>& answer);
  // Clears the answer when the file it came from is no longer loaded (a step unloaded the window).
  void forget_unless_loaded(const std::vector<std::string>& loaded_tables);
  QLabel* title() const { return title_; }
  QTableWidget* fields() const { return fields_; }

  // Opens a file as a table at a record (0: at its start).
  std::function<void(const std::string&, std::size_t)> on_table;

 private:
  QLabel* title_ = nullptr;
  QTableWidget* fields_ = nullptr;
  QPushButton* table_ = nullptr;
  std::optional<platform::dm::QueryAnswer> answer_;
};

}  // namespace qtview
