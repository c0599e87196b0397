// The design window's tools for checking results: opening files into the window and as tables, the
// list of loaded objects, the query, zooming to the data, and vertices typed while digitising.
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "base/drives.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/datamine/designwindow/window_loading.h"
#include "platform/datamine/designwindow/window_objects.h"
#include "platform/dialogs.h"
#include "platform/qt/design_object_list.h"
#include "platform/qt/design_query_panel.h"
#include "platform/qt/design_window_view.h"
#include "platform/qt/table_view_window.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

using platform::dm::design_window;
using platform::dm::ViewCamera;

constexpr const char* kDatamineFiles = "Datamine files (*.dm)|*.dm|All files (*.*)|*.*";

QDockWidget* dock(QMainWindow& window, const char* title, const char* name, QWidget* inside) {
  auto* d = new QDockWidget(title, &window);
  d->setObjectName(name);
  d->setWidget(inside);
  d->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  window.addDockWidget(Qt::RightDockWidgetArea, d);
  return d;
}

}  // namespace

void DesignWindowView::build_checking_tools() {
  objects_ = new DesignObjectList(this);
  objects_->on_changed = [this] { contents_changed(); };
  objects_->on_table = [this](const std::vector<std::string>& tables) {
    for (const auto& table : tables) open_table_view(table, this);
  };
  objects_dock_ = dock(*this, "Loaded objects", "objects_dock", objects_);
  query_ = new DesignQueryPanel(this);
  query_->on_table = [this](const std::string& table, std::size_t record) {
    open_table_view(table, this, record);
  };
  query_dock_ = dock(*this, "Query", "query_dock", query_);
  canvas_->on_query = [this](const std::optional<platform::dm::QueryAnswer>& answer) {
    query_->show_answer(answer);
    query_dock_->show();
  };

  auto* file = menuBar()->addMenu("&File");
  file->addAction("&Open file...", QKeySequence::Open, this, [this] { open_file(); })
      ->setObjectName("open_file");
  file->addAction("Open as &table...", this, [this] { open_table(); })->setObjectName("open_table");
  file->addSeparator();
  file->addAction("&Close", this, [this] { close(); });
  auto* view = menuBar()->addMenu("&View");
  view->addAction("&Zoom all", this, [this] { zoom_to_data(); });
  view->addAction(objects_dock_->toggleViewAction());
  view->addAction(query_dock_->toggleViewAction());

  // A vertex typed while digitising: "X Y" (at the Z box's height, else the plan's) or "X Y Z".
  if (auto* tools = findChild<QToolBar*>("tools")) {
    tools->addSeparator();
    tools->addWidget(new QLabel(" X Y Z ", tools));
    typed_xyz_ = new QLineEdit(tools);
    typed_xyz_->setObjectName("typed_xyz");
    typed_xyz_->setPlaceholderText("type, then Enter");
    typed_xyz_->setMinimumWidth(170);
    typed_xyz_->setToolTip("A vertex of the string being digitised, typed as X Y or X Y Z, then Enter");
    tools->addWidget(typed_xyz_);
    connect(typed_xyz_, &QLineEdit::returnPressed, this, [this] { add_typed_vertex(); });
  }
}

void DesignWindowView::refresh_checking_tools() {
  auto& window = design_window();
  // A step's percentile-fill chooses the field the model is shown by.
  if (window.model_colour_requests != model_colour_seen_) {
    model_colour_seen_ = window.model_colour_requests;
    auto choices = canvas_->choices();
    choices.cell_field = window.model_colour_field;
    canvas_->set_choices(choices);
  }
  objects_->refresh();
  std::vector<std::string> loaded;
  for (const auto& object : platform::dm::window_objects(window))
    loaded.insert(loaded.end(), object.tables.begin(), object.tables.end());
  query_->forget_unless_loaded(loaded);
}

void DesignWindowView::open_file() {
  const auto chosen = dialogs::open_file({.title = "Open a Datamine file in the design window",
                                          .filter = kDatamineFiles,
                                          .initial_dir = base::cur_dir()});
  if (!chosen) return;
  const auto load = platform::dm::open_file_in_window(*chosen);
  if (!load.shown) {
    dialogs::msg_box(load.text, dialogs::vbInformation, "Open file");
    return;
  }
  statusBar()->showMessage(qs(load.text), 8000);
  contents_changed();
  frame_new_contents();
}

void DesignWindowView::open_table() {
  const auto chosen =
      dialogs::open_file({.title = "Open a file as a table",
                          .filter = "Datamine files (*.dm)|*.dm|CSV tables (*.csv)|*.csv|All files (*.*)|*.*",
                          .initial_dir = base::cur_dir()});
  if (chosen) open_table_view(*chosen, this);
}

void DesignWindowView::zoom_to_data() {
  auto& window = design_window();
  auto& files = canvas_->files();
  const auto box = platform::dm::data_box(window, files);
  framed_box_ = box;
  if (box.empty) {
    canvas_->zoom_all();
    return;
  }
  const auto& camera = canvas_->camera();
  const auto middle = box.middle();
  // A section keeps its plane while the data reaches it.
  const auto within = [](double at, double low, double high, double otherwise) {
    return at >= low && at <= high ? at : otherwise;
  };
  switch (view_) {
    case DesignView::plan:
      canvas_->set_camera(ViewCamera::plan(platform::dm::framed_plan_height(window, files, camera.origin()[2],
                                                                            clip_->value())),
                          false);
      break;
    case DesignView::looking_north:
      canvas_->set_camera(
          ViewCamera::section_looking_north(within(camera.origin()[1], box.low[1], box.high[1], middle[1])),
          false);
      break;
    case DesignView::looking_west:
      canvas_->set_camera(
          ViewCamera::section_looking_west(within(camera.origin()[0], box.low[0], box.high[0], middle[0])),
          false);
      break;
    case DesignView::orbit:
      canvas_->set_camera(ViewCamera::orbit(middle, camera.azimuth(), camera.elevation()), false);
      break;
    case DesignView::section_line:
      break;
  }
  canvas_->frame(box);
  show_plane();
  refresh();
}

void DesignWindowView::frame_new_contents() {
  if (platform::dm::frame_is_stale(framed_box_, platform::dm::data_box(design_window(), canvas_->files())))
    zoom_to_data();
}

void DesignWindowView::add_typed_vertex() {
  auto& window = design_window();
  const auto& camera = canvas_->camera();
  bool typed = false;
  const double typed_z = typed_z_->text().toDouble(&typed);
  std::optional<double> z;
  if (typed)
    z = typed_z;
  else if (camera.kind() == platform::dm::ViewKind::Plan)
    z = camera.origin()[2];
  const auto at = platform::dm::typed_vertex(ss(typed_xyz_->text()), platform::dm::digitising_z(window, z));
  if (!at) {
    statusBar()->showMessage("Type the vertex as X Y or X Y Z: numbers apart by blanks or a comma.", 8000);
    return;
  }
  set_tool(DesignTool::digitise);
  platform::dm::add_vertex(window, *at);
  typed_xyz_->clear();
  statusBar()->showMessage(QString("Vertex at X %1  Y %2  Z %3")
                               .arg((*at)[0], 0, 'f', 2)
                               .arg((*at)[1], 0, 'f', 2)
                               .arg((*at)[2], 0, 'f', 2),
                           5000);
  contents_changed();
}

}  // namespace qtview
