#pragma once
// The design window's list of what it holds (platform/datamine/designwindow/window_objects.h): one
// line an object, ticked while shown, with its colour (the one the user chose, or none: its own
// colours), its name, its kind and how many strings, points or triangles it has. The buttons and
// the list's context menu colour the chosen object, unload it, or open its file as a table (a
// double click too).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qtview {

class DesignObjectList : public QWidget {
 public:
  explicit DesignObjectList(QWidget* parent = nullptr);

  // Lists the window's objects again when its contents changed.
  void refresh();
  QTreeWidget* list() const { return list_; }
  // The key of the object chosen in the list, if any.
  std::optional<std::string> chosen() const;
  // The menu of COLOUR codes for the chosen object (its actions: "Own colours", then one a code).
  QMenu* colour_menu() const { return colours_; }

  // Told to the window around it.
  std::function<void()> on_changed;                               // what is drawn changed
  std::function<void(const std::vector<std::string>&)> on_table;  // open these files as tables

 private:
  void build_colour_menu();
  void choose_colour(std::optional<double> code);
  void unload_chosen();
  void open_tables(QTreeWidgetItem* item);
  void item_changed(QTreeWidgetItem* item, int column);
  void update_buttons();

  QTreeWidget* list_ = nullptr;
  QPushButton* colour_ = nullptr;
  QPushButton* unload_ = nullptr;
  QPushButton* table_ = nullptr;
  QMenu* colours_ = nullptr;
  std::uint64_t listed_revision_ = UINT64_MAX;
  bool filling_ = false;
};

}  // namespace qtview
