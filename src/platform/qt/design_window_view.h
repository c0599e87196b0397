#pragma once
// The package's design window on the screen: the drawing area (design_canvas.h) with the views,
// the fields shown in colour, the tools, the cursor's coordinates in the status line, and while a
// step has handed the window to the user the task and its Done and Cancel.
//
// Views: the plan at a height, sections looking north (a plane of constant Y) or west (constant
// X) through the middle of what is shown, a section through two points clicked in the plan, and
// the orbit round the middle of the data. "Plane" moves the plan's or the section's plane; "Clip"
// keeps to the data within that distance of it (0: all the data, the model cut by the plane).
#include <QMainWindow>
#include <cstdint>
#include <optional>

#include "platform/datamine.h"
#include "platform/qt/design_canvas.h"

class QAbstractButton;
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
};

}  // namespace qtview
