/*
 * Builds a main window around one drawing canvas and turns what the user picks in its bars into
 * cameras, drawing choices and tools for that canvas. The data lives in the shared
 * design_window(); after the string commands here edit it, contents_changed() queues one
 * refresh(). view_ says which view the camera belongs to, and show_plane() and describe_view()
 * rely on it being set first. updating_ is raised while code fills the boxes, so that their
 * signals are not taken for the user's. run_task() hands the window to the user and blocks in a
 * nested event loop until end_task() answers.
 */
#include "platform/qt/design_window_view.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/dialogs.h"
#include "platform/qt/modal_on_screen.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

using platform::UserTaskEnd;
using platform::UserTaskKind;
using platform::dm::design_window;
using platform::dm::Vector3;
using platform::dm::ViewCamera;
using platform::dm::ViewKind;

// The orbit starts looking from the south-south-west, from above: north away from the viewer,
// the way a plan turns when it is tipped up.
constexpr double kOrbitBearing = 200;
constexpr double kOrbitElevation = 35;

QString number(double value) {
  return QString::number(value, 'f', 2);
}

// The icon of a step's box, as its style asks.
QStyle::StandardPixmap box_icon(int style) {
  // The mask keeps the icon part of a message box style and drops the buttons. A question with Yes
  // and No is 32 + 4 = 36; 36 & 0x70 is 32, vbQuestion. A style without an icon gives 0 and gets
  // the information icon.
  switch (style & 0x70) {
    case dialogs::vbCritical:
      return QStyle::SP_MessageBoxCritical;
    case dialogs::vbQuestion:
      return QStyle::SP_MessageBoxQuestion;
    case dialogs::vbExclamation:
      return QStyle::SP_MessageBoxWarning;
    default:
      return QStyle::SP_MessageBoxInformation;
  }
}

// The tool a task starts with; run_task() selects it, and the user may still change it on the bar.
DesignTool tool_for(UserTaskKind kind) {
  switch (kind) {
    case UserTaskKind::draw:
      return DesignTool::digitise;
    case UserTaskKind::edit:
      return DesignTool::move_point;
    case UserTaskKind::pick:
    case UserTaskKind::look:
      return DesignTool::pick;
  }
  // Reached only by a value outside the listed kinds. With no default in the switch, a compiler
  // that warns of unhandled enumerators can point out a kind added later.
  return DesignTool::pick;
}

}  // namespace

DesignWindowView::DesignWindowView() {
  setWindowTitle("Datamine Studio - Design Window");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The panel has to exist before it can take its place in the layout above the canvas.
  build_task_panel();
  layout->addWidget(task_panel_);
  canvas_ = new DesignCanvas(central);
  layout->addWidget(canvas_, 1);
  setCentralWidget(central);
  build_view_bar();
  build_colour_bar();
  addToolBarBreak();
  build_tool_bar();
  build_checking_tools();
  cursor_ = new QLabel(this);
  cursor_->setMinimumWidth(320);
  view_text_ = new QLabel(this);
  statusBar()->addWidget(cursor_);
  statusBar()->addPermanentWidget(view_text_);
  canvas_->on_cursor = [this](const QString& text) { cursor_->setText(text); };
  canvas_->on_message = [this](const QString& text) { statusBar()->showMessage(text, 5000); };
  canvas_->on_edited = [this] { contents_changed(); };
  // Called with the two ends of the line. If they give no section, nothing changes here and the
  // tool stays as it was, so the user can click again. Otherwise view_ is set before show_plane()
  // reads it, and the tool goes back to picking so that the next clicks do not draw another line.
  canvas_->on_section_line = [this](const Vector3& a, const Vector3& b) {
    if (const auto section = ViewCamera::section(a, b)) {
      view_ = DesignView::section_line;
      canvas_->set_camera(*section, true);
      set_tool(DesignTool::pick);
      show_plane();
    }
  };
  resize(1280, 860);
  explain_when_held_back();
  keep_tool_rows_clear();
}

DesignWindowView::~DesignWindowView() = default;

void DesignWindowView::build_view_bar() {
  auto* bar = addToolBar("View");
  bar->setObjectName("view");
  const struct {
    const char* text;
    DesignView view;
  } views[] = {{"Plan", DesignView::plan},
               {"Looking north", DesignView::looking_north},
               {"Looking west", DesignView::looking_west},
               {"Section line", DesignView::section_line},
               {"3D", DesignView::orbit}};
  for (const auto& v : views) {
    const auto view = v.view;
    bar->addAction(v.text, [this, view] { show_view(view); });
  }
  bar->addAction("Zoom all", [this] { zoom_to_data(); });
  bar->addSeparator();
  bar->addWidget(new QLabel(" Plane ", bar));
  plane_ = new QDoubleSpinBox(bar);
  plane_->setObjectName("plane");
  plane_->setRange(-1e7, 1e7);
  plane_->setDecimals(2);
  // Without keyboard tracking the value is reported when typing ends, not at each digit: entering
  // 1250 moves the plane once instead of passing through 1, 12 and 125.
  plane_->setKeyboardTracking(false);
  plane_->setToolTip("Where the plan's or the section's plane lies");
  bar->addWidget(plane_);
  connect(plane_, &QDoubleSpinBox::valueChanged, this, [this](double p) { plane_moved(p); });
  bar->addWidget(new QLabel(" Clip \u00b1 ", bar));
  clip_ = new QDoubleSpinBox(bar);
  clip_->setObjectName("clip");
  clip_->setRange(0, 1e6);
  clip_->setDecimals(1);
  clip_->setSuffix(" m");
  clip_->setKeyboardTracking(false);
  clip_->setToolTip("Show only the data this near the plane (0: all the data, the model cut by the plane)");
  bar->addWidget(clip_);
  connect(clip_, &QDoubleSpinBox::valueChanged, this, [this](double) { choices_changed(); });
}

void DesignWindowView::build_colour_bar() {
  auto* bar = addToolBar("Colours");
  bar->setObjectName("colours");
  bar->addWidget(new QLabel(" Holes by ", bar));
  hole_field_ = new QComboBox(bar);
  hole_field_->setObjectName("holes_by");
  hole_field_->setMinimumContentsLength(8);
  bar->addWidget(hole_field_);
  bar->addWidget(new QLabel(" Model by ", bar));
  cell_field_ = new QComboBox(bar);
  cell_field_->setObjectName("model_by");
  cell_field_->setMinimumContentsLength(8);
  bar->addWidget(cell_field_);
  for (auto* box : {hole_field_, cell_field_})
    connect(box, &QComboBox::currentTextChanged, this, [this](const QString&) { choices_changed(); });
}

void DesignWindowView::build_tool_bar() {
  auto* bar = addToolBar("Tools");
  bar->setObjectName("tools");
  tools_ = new QActionGroup(this);
  tools_->setExclusive(true);
  const struct {
    const char* text;
    DesignTool tool;
  } tools[] = {{"Pick", DesignTool::pick},
               {"Digitise", DesignTool::digitise},
               {"Move point", DesignTool::move_point},
               {"Insert point", DesignTool::insert_point},
               {"Delete point", DesignTool::delete_point},
               {"Delete string", DesignTool::delete_string},
               {"Recolour", DesignTool::recolour},
               {"Query", DesignTool::query}};
  for (const auto& t : tools) {
    auto* action = bar->addAction(t.text);
    action->setCheckable(true);
    // The tool is kept as the action's data, which is how set_tool() finds the action to check.
    action->setData(static_cast<int>(t.tool));
    action->setChecked(t.tool == DesignTool::pick);
    tools_->addAction(action);
    const auto tool = t.tool;
    // triggered comes from the user's click and not from setChecked(), so set_tool() can check an
    // action without the canvas being told twice.
    connect(action, &QAction::triggered, this, [this, tool] { canvas_->set_tool(tool); });
  }
  bar->addWidget(new QLabel(" Colour ", bar));
  colour_ = new QSpinBox(bar);
  colour_->setRange(0, 999);
  colour_->setToolTip(
      "The COLOUR of strings digitised and of strings recoloured (53 marks a hole for an angle)");
  bar->addWidget(colour_);
  connect(colour_, &QSpinBox::valueChanged, this, [this](int c) {
    // refresh() copies the window's colour into this box. Without the guard a colour beyond the
    // box's range would be written back changed: 1200 would show as 999 and then replace the 1200
    // in the window.
    if (updating_) return;
    design_window().new_string_colour = c;
    canvas_->set_colour(c);
    canvas_->update();
  });
  bar->addWidget(new QLabel(" Z ", bar));
  typed_z_ = new QLineEdit(bar);
  typed_z_->setObjectName("typed_z");
  typed_z_->setPlaceholderText("plane");
  typed_z_->setMaximumWidth(90);
  typed_z_->setValidator(new QDoubleValidator(typed_z_));
  typed_z_->setToolTip("The Z of points digitised in the plan (empty: the plan's height)");
  bar->addWidget(typed_z_);
  connect(typed_z_, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const double z = text.toDouble(&ok);
    // Text that is not yet a number, such as a lone minus sign, counts as no typed Z, just as an
    // empty box does.
    canvas_->set_typed_z(ok ? std::optional<double>(z) : std::nullopt);
  });
  bar->addSeparator();
  bar->addAction("Close string", [this] {
    auto& window = design_window();
    if (!platform::dm::close_string(window)) {
      statusBar()->showMessage("A string closes when it has three points or more.", 5000);
      return;
    }
    // A closed string is also finished, the same step "End string" takes.
    platform::dm::finish_string(window);
    // The command changed the window's data directly and not through the canvas, so the redraw has
    // to be asked for here.
    contents_changed();
  });
  bar->addAction("End string", [this] {
    platform::dm::finish_string(design_window());
    contents_changed();
  });
  bar->addAction("Undo", [this] {
    if (platform::dm::undo_last_edit(design_window()))
      contents_changed();
    else
      statusBar()->showMessage("Nothing to undo.", 5000);
  });
}

// The strip stays hidden except while run_task() is waiting. Both of its buttons lead to
// end_task(), which ignores them when no task runs.
void DesignWindowView::build_task_panel() {
  task_panel_ = new QWidget(this);
  task_panel_->setAutoFillBackground(true);
  QPalette palette = task_panel_->palette();
  palette.setColor(QPalette::Window, QColor(255, 248, 210));
  task_panel_->setPalette(palette);
  auto* layout = new QHBoxLayout(task_panel_);
  task_icon_ = new QLabel(task_panel_);
  task_text_ = new QLabel(task_panel_);
  task_text_->setWordWrap(true);
  // The prompt comes from the step that runs, so characters such as < and & are shown as they are
  // and not read as markup.
  task_text_->setTextFormat(Qt::PlainText);
  auto* done = new QPushButton("Done", task_panel_);
  auto* cancel = new QPushButton("Cancel", task_panel_);
  done->setDefault(true);
  layout->addWidget(task_icon_);
  layout->addWidget(task_text_, 1);
  layout->addWidget(done);
  layout->addWidget(cancel);
  done_ = done;
  cancel_ = cancel;
  connect(done, &QPushButton::clicked, this, [this] { end_task(UserTaskEnd::done); });
  connect(cancel, &QPushButton::clicked, this, [this] { end_task(UserTaskEnd::cancelled); });
  task_panel_->hide();
}

// Keeps the bar and the canvas in step when code, not a click, picks the tool. Checking the action
// does not emit triggered, so the canvas is told separately.
void DesignWindowView::set_tool(DesignTool tool) {
  for (auto* action : tools_->actions())
    if (action->data().toInt() == static_cast<int>(tool)) action->setChecked(true);
  canvas_->set_tool(tool);
}

// A plan's extent gives the X and Y ranges, and a section looking north adds the Z range as its
// vertical one. With X 100 to 300, Y 50 to 150 and Z -40 to 60 the middle is (200, 100, 10). With
// no data it is the origin at the plan's height.
Vector3 DesignWindowView::data_middle() {
  const auto& scene = canvas_->scene();
  const auto plan = scene.extent(ViewCamera::plan(0));
  const auto side = scene.extent(ViewCamera::section_looking_north(0));
  if (plan.empty) return {0, 0, plan_height()};
  return {(plan.u0 + plan.u1) / 2, (plan.v0 + plan.v1) / 2,
          side.empty ? plan_height() : (side.v0 + side.v1) / 2};
}

// The height a plan looks at: the window's view plane (a zoom-all sets it), else the middle height
// of what it holds, else the plan's own.
double DesignWindowView::plan_height() {
  const auto& window = design_window();
  if (window.view_plane) return *window.view_plane;
  if (const auto middle = window.middle_height()) return *middle;
  // With nothing in the window to go by, a plan stays at its own Z. The origin of any other view
  // is not a plan height, so those fall through to 0.
  if (canvas_->camera().kind() == ViewKind::Plan) return canvas_->camera().origin()[2];
  return 0;
}

// Swaps the camera, then records the view and brings the plane box and the status text into line
// with it. Choosing a section line is the exception: it only prepares the plan for two clicks, and
// on_section_line completes the change.
void DesignWindowView::show_view(DesignView view) {
  // The middle is worked out before the switch below replaces the camera it depends on.
  const auto& camera = canvas_->camera();
  // A section goes through the middle of what the plan shows; from elsewhere, through the data.
  const Vector3 middle = camera.kind() == ViewKind::Plan
                             ? canvas_->world_at(QPointF(canvas_->width() / 2.0, canvas_->height() / 2.0))
                             : data_middle();
  switch (view) {
    case DesignView::plan:
      // Choosing the plan again keeps the Z it is at; coming from another view it goes to
      // plan_height().
      canvas_->set_camera(ViewCamera::plan(view_ == DesignView::plan ? camera.origin()[2] : plan_height()),
                          view_ != DesignView::plan);
      break;
    case DesignView::looking_north:
      canvas_->set_camera(ViewCamera::section_looking_north(middle[1]), true);
      break;
    case DesignView::looking_west:
      canvas_->set_camera(ViewCamera::section_looking_west(middle[0]), true);
      break;
    case DesignView::section_line:
      if (camera.kind() != ViewKind::Plan) canvas_->set_camera(ViewCamera::plan(plan_height()), true);
      // Until both ends are clicked the screen still shows a plan, so view_ says so. The early
      // return skips the assignment after the switch, which would claim a section that is not
      // there yet.
      view_ = DesignView::plan;
      set_tool(DesignTool::section_line);
      statusBar()->showMessage("Click the two ends of the section's line in the plan.", 8000);
      show_plane();
      return;
    case DesignView::orbit:
      // The orbit turns round the data itself, even when the plan was showing some other place.
      canvas_->set_camera(ViewCamera::orbit(data_middle(), kOrbitBearing, kOrbitElevation), true);
      break;
  }
  view_ = view;
  show_plane();
}

void DesignWindowView::show_plane() {
  const auto& camera = canvas_->camera();
  // Setting the box emits valueChanged, and the box holds two decimals. Without the guard a plan
  // at Z 101.237 would come back through plane_moved() as 101.24 and shift the camera.
  updating_ = true;
  switch (view_) {
    case DesignView::plan:
      plane_->setValue(camera.origin()[2]);
      break;
    case DesignView::looking_north:
      plane_->setValue(camera.origin()[1]);
      break;
    case DesignView::looking_west:
      plane_->setValue(camera.origin()[0]);
      break;
    default:
      break;
  }
  // A section through two points and the orbit have no single coordinate to move along, so the box
  // keeps its last number and is greyed.
  plane_->setEnabled(view_ == DesignView::plan || view_ == DesignView::looking_north ||
                     view_ == DesignView::looking_west);
  updating_ = false;
  describe_view();
}

// Answers the user's change of the plane box by replacing the camera with one of the same kind at
// the new position. The box already holds the number, so only the text is renewed.
void DesignWindowView::plane_moved(double position) {
  if (updating_) return;
  switch (view_) {
    case DesignView::plan:
      canvas_->set_camera(ViewCamera::plan(position), false);
      break;
    case DesignView::looking_north:
      canvas_->set_camera(ViewCamera::section_looking_north(position), false);
      break;
    case DesignView::looking_west:
      canvas_->set_camera(ViewCamera::section_looking_west(position), false);
      break;
    default:
      return;
  }
  describe_view();
}

void DesignWindowView::describe_view() {
  const auto& camera = canvas_->camera();
  const auto& o = camera.origin();
  QString text;
  switch (view_) {
    case DesignView::plan:
      text = "Plan at Z " + number(o[2]);
      break;
    case DesignView::looking_north:
      text = "Section looking north at Y " + number(o[1]);
      break;
    case DesignView::looking_west:
      text = "Section looking west at X " + number(o[0]);
      break;
    case DesignView::section_line:
      // The bearing is the direction of the view's right-hand side, clockwise from north: atan2
      // takes X before Y, and adding 360 before the remainder removes negative angles. Right
      // pointing west, (-1, 0), gives -90, then 270, and the remainder leaves 270.0; pointing
      // north gives 360, which becomes 0.0.
      text = QString("Section from X %1 Y %2, bearing %3")
                 .arg(number(o[0]), number(o[1]))
                 .arg(std::fmod(std::atan2(camera.right()[0], camera.right()[1]) * 180 / M_PI + 360, 360), 0,
                      'f', 1);
      break;
    case DesignView::orbit:
      text = QString("3D from bearing %1, %2 above")
                 .arg(camera.azimuth(), 0, 'f', 0)
                 .arg(camera.elevation(), 0, 'f', 0);
      break;
  }
  // A clip of 0 means no limit, and the orbit has no plane to measure one from, so neither is
  // mentioned.
  if (clip_->value() > 0 && view_ != DesignView::orbit)
    text += QString(", clip \u00b1%1 m").arg(clip_->value());
  view_text_->setText(text);
}

// Gathers all three boxes into a fresh set of choices whichever of them changed. The guard matters
// while fill_fields() rebuilds a list, since clearing and refilling a box emits passing texts that
// nobody chose.
void DesignWindowView::choices_changed() {
  if (updating_) return;
  platform::dm::SceneChoices choices;
  choices.hole_field = ss(hole_field_->currentText());
  choices.cell_field = ss(cell_field_->currentText());
  choices.half_width = clip_->value();
  canvas_->set_choices(choices);
  describe_view();
}

void DesignWindowView::fill_fields(QComboBox* box, const std::vector<std::string>& fields,
                                   const std::string& chosen) {
  QStringList items;
  for (const auto& f : fields) items << qs(f);
  QStringList now;
  for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
  updating_ = true;
  // The list is rebuilt only when it differs, so an ordinary redraw leaves the box's items alone.
  if (items != now) {
    box->clear();
    box->addItems(items);
  }
  // These boxes are not editable, so a name that is not in the list leaves the selection
  // unchanged.
  box->setCurrentText(qs(chosen));
  box->setEnabled(!items.isEmpty());
  updating_ = false;
}

void DesignWindowView::contents_changed() {
  if (refresh_pending_ || !isVisible()) return;  // a window not shown is drawn afresh when shown
  refresh_pending_ = true;
  // Runs once control is back in the event loop. Ten commands in a row start one timer, because
  // refresh_pending_ turns the other nine away. Passing this as the context drops the call if the
  // window is destroyed first.
  QTimer::singleShot(0, this, [this] { refresh(); });
}

void DesignWindowView::refresh() {
  // Cleared before the visibility test, so that a window hidden while a refresh was queued does
  // not keep the flag set and turn later changes away.
  refresh_pending_ = false;
  if (!isVisible()) return;
  auto& window = design_window();
  // Requests are counted, not flagged: however many came since the last refresh, one zoom answers
  // them all.
  if (window.zoom_all_requests != zoom_requests_seen_) {
    zoom_requests_seen_ = window.zoom_all_requests;
    // The package zooms to everything at its view plane.
    if (view_ == DesignView::plan && window.view_plane)
      canvas_->set_camera(ViewCamera::plan(*window.view_plane), false);
    canvas_->zoom_all();
    show_plane();
    // Remembers what was framed, for frame_new_contents() to tell whether a step has loaded other
    // data since.
    framed_box_ = platform::dm::data_box(window, canvas_->files());
  }
  refresh_checking_tools();
  const auto& scene = canvas_->scene();
  fill_fields(hole_field_, scene.hole_fields, scene.hole_colours.field());
  fill_fields(cell_field_, scene.cell_fields, scene.cell_colours.field());
  updating_ = true;
  colour_->setValue(static_cast<int>(window.new_string_colour));
  updating_ = false;
  if (!scene.problems.empty()) statusBar()->showMessage(qs("Not drawn: " + scene.problems.front()), 8000);
  canvas_->update();
}

void DesignWindowView::show_window() {
  if (!shown_before_) {
    shown_before_ = true;
    // Requests made before the first showing count as answered, because zoom_to_data() below
    // frames everything; otherwise the refresh() at the end would zoom again.
    zoom_requests_seen_ = design_window().zoom_all_requests;
    canvas_->set_colour(design_window().new_string_colour);
    canvas_->set_camera(ViewCamera::plan(plan_height()), false);
    place_on_screen();
    // Shown before zooming, since the layout gives the canvas its real size when the window is
    // shown.
    show();
    zoom_to_data();
    make_room_beside();
  }
  // Brought back whatever became of it: minimised (without a task bar it could not be found again),
  // hidden, or behind other windows.
  bring_on_screen(*this);
  raise();
  activateWindow();
  // Called directly because contents_changed() ignores changes made while the window is hidden.
  refresh();
}

// Sets up the strip and the tool, shows the window and then waits in a local event loop, so the
// caller's step is suspended while the window stays live. The answer travels back through
// task_end_, written by end_task().
UserTaskEnd DesignWindowView::run_task(const platform::UserTask& task) {
  // Kept for closeEvent(), which needs the kind to decide what closing the window means.
  task_kind_ = task.kind;
  const bool look = task.kind == UserTaskKind::look;
  QString text = qs(task.prompt);
  if (task.box && !task.title.empty()) text = qs(task.title) + ": " + text;
  task_text_->setText(text);
  const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  task_icon_->setPixmap(
      style()->standardIcon(box_icon(task.box.value_or(dialogs::vbInformation))).pixmap(icon_size));
  done_->setText(task.box ? "OK" : "Done");
  // The step's box offers Cancel only where its buttons do; a look has nothing to cancel.
  const bool can_cancel = !look && (!task.box || dialogs::answer_offered(*task.box & 0x7, dialogs::vbCancel));
  cancel_->setVisible(can_cancel);
  set_tool(tool_for(task.kind));
  task_panel_->show();
  // While the user works here, the program's other windows wait: the step that handed over is in
  // the middle of its run.
  hold_other_windows(true);
  show_window();
  // The task's words and its Done now stand across the top of the drawing: a form left there moves
  // aside, or the person could neither read what to do nor end it.
  make_room_beside();
  // The task opens on what the step loaded for it.
  frame_new_contents();
  QEventLoop loop;
  task_loop_ = &loop;
  // Clears the answer of the previous task, which would otherwise be returned if this loop ended
  // without one.
  task_end_.reset();
  {
    // The step waits for the user's Done here: the window stays on the screen until the task ends.
    KeptOnScreen kept(*this, [this] { return task_loop_ && !task_end_; });
    loop.exec();
  }
  // The loop is a local object, so the pointer must not outlive it: task_running() would stay true
  // and a late end_task() would call a destroyed loop.
  task_loop_ = nullptr;
  task_panel_->hide();
  // The window stays up for the user to look on, unless the user closed it; it holds nothing back.
  hold_other_windows(false);
  // The loop can also end without an answer, for example when the application quits; that counts
  // as cancelled.
  return task_end_.value_or(UserTaskEnd::cancelled);
}

void DesignWindowView::end_task(UserTaskEnd end) {
  if (!task_loop_) return;
  auto& window = design_window();
  // A string the user was still digitising is part of the work done, not lost.
  if (end == UserTaskEnd::done && window.digitising) platform::dm::finish_string(window);
  // Recorded before quitting, because run_task() reads it as soon as the loop returns. quit() only
  // asks the loop to stop, so the rest of this handler still runs first.
  task_end_ = end;
  task_loop_->quit();
}

void DesignWindowView::closeEvent(QCloseEvent* event) {
  // Ends a running task first, so that the waiting step gets its answer and does not hang on a
  // window that is gone. A look has nothing to cancel, so closing it is Done.
  if (task_running()) end_task(task_kind_ == UserTaskKind::look ? UserTaskEnd::done : UserTaskEnd::cancelled);
  event->accept();
}

}  // namespace qtview
