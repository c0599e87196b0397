#pragma once
// The package's design window on the screen: the drawing area (design_canvas.h) with the views,
// the fields shown in colour, the tools, the cursor's coordinates in the status line, and while a
// step has handed the window to the user the task and its Done and Cancel.
//
// Checking results (design_window_checking.cpp): the File menu opens any Datamine file into the
// window or as a table; the list of loaded objects shows, hides, colours and unloads them; the Query
// tool shows the fields of what is clicked; "Zoom all" frames everything in three dimensions, the
// plan at the data's height; a vertex can be typed as X Y Z while digitising.
//
// Views: the plan at a height, sections looking north (a plane of constant Y) or west (constant
// X) through the middle of what is shown, a section through two points clicked in the plan, and
// the orbit round the middle of the data. "Plane" moves the plan's or the section's plane; "Clip"
// keeps to the data within that distance of it (0: all the data, the model cut by the plane).
#include <QMainWindow>
#include <cstdint>
#include <optional>

#include "platform/datamine.h"
#include "platform/datamine/designwindow/view_frame.h"
#include "platform/qt/design_canvas.h"

class QAbstractButton;
class QDockWidget;
class QAction;
class QActionGroup;
class QComboBox;
class QDoubleSpinBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace qtview {

class DesignObjectList;
class DesignQueryPanel;

enum class DesignView { plan, looking_north, looking_west, section_line, orbit };

class DesignWindowView : public QMainWindow {
 public:
  DesignWindowView();
  ~DesignWindowView() override;

  DesignCanvas& canvas() { return *canvas_; }
  // The window's contents changed: they are drawn again once the event loop runs (a step's run of
  // commands is drawn once, not after each), zoomed to all of them when a command asked.
  void contents_changed();
  // Draws them again now.
  void refresh();
  // Shows the window; the first time, everything it holds.
  void show_window();
  // Shows the window with `task` and returns when the user ends it (Done, Cancel, or closing the
  // window, which is Cancel, or Done for a look). The program's other windows take no input
  // meanwhile; its event loop keeps running.
  platform::UserTaskEnd run_task(const platform::UserTask& task);
  bool task_running() const { return task_loop_ != nullptr; }

  void show_view(DesignView view);
  void set_tool(DesignTool tool);
  // The Done and Cancel of the task being run.
  QAbstractButton* done_button() const { return done_; }
  QAbstractButton* cancel_button() const { return cancel_; }
  QLabel* task_label() const { return task_text_; }

  // Checking results.
  // The File menu's "Open file...": a Datamine file chosen in the open-file dialog, loaded as a
  // step's load is; what it holds, or why nothing is drawn, told.
  void open_file();
  // The File menu's "Open as table...": a Datamine file chosen in the dialog, shown as a table.
  void open_table();
  // Frames everything shown in three dimensions; a plan moves to the data's height where its own
  // shows nothing (the model's cells, or the data within the clip).
  void zoom_to_data();
  // Frames everything when it is no longer what was framed last (a step loaded other data).
  void frame_new_contents();
  DesignObjectList& objects() { return *objects_; }
  DesignQueryPanel& query() { return *query_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_view_bar();
  void build_colour_bar();
  void build_tool_bar();
  void build_task_panel();
  // Among the program's windows (design_window_placement.cpp).
  void place_on_screen();
  void make_room_beside();
  void hold_other_windows(bool hold);
  void explain_when_held_back();
  void keep_tool_rows_clear();
  void end_task(platform::UserTaskEnd end);
  // The plane's position box shows the plane of the view: the plan's Z, a section's Y or X.
  void show_plane();
  void plane_moved(double position);
  void choices_changed();
  void fill_fields(QComboBox* box, const std::vector<std::string>& fields, const std::string& chosen);
  void describe_view();
  platform::dm::Vector3 data_middle();
  double plan_height();

  DesignCanvas* canvas_ = nullptr;
  DesignView view_ = DesignView::plan;
  QDoubleSpinBox* plane_ = nullptr;
  QDoubleSpinBox* clip_ = nullptr;
  QComboBox* hole_field_ = nullptr;
  QComboBox* cell_field_ = nullptr;
  QActionGroup* tools_ = nullptr;
  QSpinBox* colour_ = nullptr;
  QLineEdit* typed_z_ = nullptr;
  QLabel* cursor_ = nullptr;
  QLabel* view_text_ = nullptr;
  QWidget* task_panel_ = nullptr;
  QLabel* task_icon_ = nullptr;
  QLabel* task_text_ = nullptr;
  QAbstractButton* done_ = nullptr;
  QAbstractButton* cancel_ = nullptr;

  bool shown_before_ = false;
  bool updating_ = false;  // boxes being set by the window, not by the user
  bool refresh_pending_ = false;
  std::uint64_t zoom_requests_seen_ = 0;
  QEventLoop* task_loop_ = nullptr;
  platform::UserTaskKind task_kind_ = platform::UserTaskKind::look;
  std::optional<platform::UserTaskEnd> task_end_;

  // Checking results (design_window_checking.cpp).
  void build_checking_tools();
  // What the window's list and a percentile-fill changed, taken up when the window is drawn again.
  void refresh_checking_tools();
  void add_typed_vertex();
  DesignObjectList* objects_ = nullptr;
  DesignQueryPanel* query_ = nullptr;
  QDockWidget* objects_dock_ = nullptr;
  QDockWidget* query_dock_ = nullptr;
  QLineEdit* typed_xyz_ = nullptr;
  platform::dm::Box3 framed_box_;
  std::uint64_t model_colour_seen_ = 0;
};

}  // namespace qtview
