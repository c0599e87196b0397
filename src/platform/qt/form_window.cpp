#include "platform/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "platform/qt/control_widgets.h"
#include "platform/qt/units.h"

namespace qtview {

using namespace forms;

FormWindow::FormWindow(Form& form, QWidget* parent) : QMainWindow(parent), form_(form) {
  setObjectName(qs(form.name()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (form.style().kind == FormKind::MdiParent) {
    mdi_area_ = new QMdiArea(this);
    // Child windows placed beyond the background window's edge are reached through its scroll bars.
    mdi_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_area_);
  } else {
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    build_controls();
  }
  build_menu_bar();
  if (form.style().kind != FormKind::MdiChild) setWindowFlags(flags());
  if (form.style().key_preview && client_) {
    // The form sees the keys of its controls first (once each: a key a control leaves goes on to its
    // parent, which is not watched).
    for (auto& [control, widget] : widgets_) widget->installEventFilter(this);
  }
  sync_form();
}

namespace {

// The key code a KeyDown handler is told: letters and digits as their upper-case characters, the keys
// the forms handle by their classic codes; 0 for keys no handler knows.
std::int16_t key_code(const QKeyEvent& event) {
  const int key = event.key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<std::int16_t>(key);
  switch (key) {
    case Qt::Key_Escape:
      return vbKeyEscape;
    case Qt::Key_PageUp:
      return vbKeyPageUp;
    case Qt::Key_PageDown:
      return vbKeyPageDown;
    case Qt::Key_End:
      return vbKeyEnd;
    case Qt::Key_Home:
      return vbKeyHome;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return vbKeyUp;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return vbKeyDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

std::int16_t shift_state(const QKeyEvent& event) {
  std::int16_t shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= vbShiftMask;
  if (event.modifiers() & Qt::ControlModifier) shift |= vbCtrlMask;
  if (event.modifiers() & Qt::AltModifier) shift |= vbAltMask;
  return shift;
}

}  // namespace

Qt::WindowFlags FormWindow::flags() const {
  const FormStyle& s = form_.style();
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (s.border_style) {
    case BorderStyle::None:
      f = Qt::Window | Qt::FramelessWindowHint;
      break;
    case BorderStyle::FixedDialog:
      f |= Qt::Dialog;
      break;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow:
      f |= Qt::Tool;
      break;
    default:
      break;
  }
  if (!s.show_in_taskbar) f |= Qt::Tool;
  if (s.control_box) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (s.control_box && s.min_button) f |= Qt::WindowMinimizeButtonHint;
  if (s.control_box && s.max_button) f |= Qt::WindowMaximizeButtonHint;
  if (form_.loaded() && form_.topmost()) f |= Qt::WindowStaysOnTopHint;
  return f;
}

void FormWindow::build_controls() {
  for (Control* c : form_.controls())
    if (QWidget* w = create_widget(*c, client_)) widgets_[c] = w;
  // Controls in frames, picture boxes and tabbed controls move into their container's widget.
  for (Control* c : form_.controls()) {
    if (!c->container() || !widgets_.count(c) || !widgets_.count(c->container())) continue;
    widgets_[c]->setParent(content_widget(*c->container(), widgets_[c->container()], c->container_tab()));
  }
  for (Control* c : form_.controls())
    if (widgets_.count(c)) apply(*c, widgets_[c]);
  for (Control* c : form_.controls())
    if (widgets_.count(c) && c->container()) apply(*c, widgets_[c]);  // after their containers took shape
  set_tab_order();
}

void FormWindow::set_tab_order() {
  std::vector<Control*> order;
  for (Control* c : form_.controls())
    if (widgets_.count(c) && (widgets_[c]->focusPolicy() & Qt::TabFocus)) order.push_back(c);
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(widgets_[order[i - 1]], widgets_[order[i]]);
}

void FormWindow::build_menu_bar() {
  const auto bar = menu_bar(form_);
  if (bar.empty()) return;
  for (Menu* top : bar) {
    // A menu of the bar opens its items; an item of the bar without items is a command itself ("Exit").
    QAction* action = nullptr;
    if (top->items().empty()) {
      action = menuBar()->addAction(QString());
      connect_command(action, *top);
    } else {
      QMenu* menu = menuBar()->addMenu(QString());
      action = menu->menuAction();
      fill_menu(menu, *top, actions_);
    }
    actions_[top] = action;
    sync_menu(*top, action);
  }
}

void FormWindow::connect_command(QAction* action, Menu& item) {
  connect(action, &QAction::triggered, this, [this, &item] {
    guarded([&] { item.click(); });
    if (auto it = actions_.find(&item); it != actions_.end() && form_.loaded()) sync_menu(item, it->second);
  });
}

void FormWindow::popup(Menu& menu) {
  QMenu popup;
  Actions actions;
  fill_menu(&popup, menu, actions);
  popup.exec(QCursor::pos());
}

void FormWindow::fill_menu(QMenu* menu, Menu& parent, Actions& actions) {
  for (Menu* item : parent.items()) {
    QAction* action = nullptr;
    if (item->separator()) {
      action = menu->addSeparator();
    } else if (!item->items().empty()) {
      QMenu* sub = menu->addMenu(QString());
      fill_menu(sub, *item, actions);
      action = sub->menuAction();
    } else {
      action = menu->addAction(QString());
      connect_command(action, *item);
    }
    actions[item] = action;
    sync_menu(*item, action);
  }
}

void FormWindow::sync_menu(Menu& menu, QAction* action) {
  if (!menu.separator()) action->setText(qs(menu.caption()));
  action->setCheckable(menu.checked());
  action->setChecked(menu.checked());
  action->setEnabled(menu.enabled());
  action->setVisible(menu.visible());
  action->setShortcut(QKeySequence(qs(menu.shortcut())));
}

void FormWindow::sync_form() {
  syncing_ = true;
  setWindowTitle(qs(form_.caption()));
  setEnabled(form_.enabled());
  const Rect g = form_.geometry();
  const int menu_height = menuBar()->actions().isEmpty() ? 0 : menuBar()->sizeHint().height();
  const QSize size(px(g.width), px(g.height) + menu_height);
  const bool fixed = form_.style().border_style != BorderStyle::Sizable &&
                     form_.style().border_style != BorderStyle::SizableToolWindow;
  if (fixed && size.isValid() && !size.isEmpty())
    setFixedSize(size);
  else if (size.isValid() && !size.isEmpty())
    resize(size);
  if (QMdiSubWindow* sub = sub_window()) {
    // A child window's place and size are those of its frame in the background window.
    const QMargins m = sub->contentsMargins();
    if (size.isValid() && !size.isEmpty()) sub->resize(size.grownBy(m));
    sub->move(px(g.left), px(g.top));
  } else if (form_.style().start_up_position == StartUpPosition::CenterScreen && screen()) {
    move(screen()->availableGeometry().center() - rect().center());
  } else {
    move(px(g.left), px(g.top));
  }
  QWidget* surface = client_ ? client_ : static_cast<QWidget*>(mdi_area_);
  QPalette palette = surface->palette();
  palette.setColor(QPalette::Window, screen_color(form_.back_color()));
  surface->setPalette(palette);
  if (mdi_area_) mdi_area_->setBackground(screen_color(form_.back_color()));
  const bool on_top = form_.topmost();
  if (on_top != windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
    if (shown) show();
  }
  layout_docked();
  syncing_ = false;
}

void FormWindow::sync_control(Control& control) {
  if (auto* menu = dynamic_cast<Menu*>(&control)) {
    if (auto it = actions_.find(menu); it != actions_.end()) sync_menu(*menu, it->second);
    return;
  }
  if (auto it = widgets_.find(&control); it != widgets_.end()) {
    apply(control, it->second);
    if (docking(control) != Align::None) layout_docked();
  }
}

QWidget* FormWindow::widget(const Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

void FormWindow::layout_docked() {
  if (!client_) return;
  QRect free = client_->rect();
  for (Control* c : form_.controls()) {
    const Align align = docking(*c);
    auto it = widgets_.find(c);
    if (align == Align::None || it == widgets_.end()) continue;
    // A bar designed without a size takes the size its widget asks for.
    const QSize hint = it->second->sizeHint();
    const int h = c->height() > 0 ? px(c->height()) : hint.height();
    const int w = c->width() > 0 ? px(c->width()) : hint.width();
    QRect place;
    switch (align) {
      case Align::Top:
        place = QRect(free.left(), free.top(), free.width(), h);
        free.setTop(free.top() + h);
        break;
      case Align::Bottom:
        place = QRect(free.left(), free.bottom() - h + 1, free.width(), h);
        free.setBottom(free.bottom() - h);
        break;
      case Align::Left:
        place = QRect(free.left(), free.top(), w, free.height());
        free.setLeft(free.left() + w);
        break;
      default:
        place = QRect(free.right() - w + 1, free.top(), w, free.height());
        free.setRight(free.right() - w);
        break;
    }
    it->second->setGeometry(place);
  }
}

namespace {

// A form the person can see: shown, and for a child window, in a shown background window.
bool on_screen(const Form& form) {
  if (!form.visible()) return false;
  const Form* background = forms::mdi_parent();
  return form.style().kind != FormKind::MdiChild || !background || background->visible();
}

// After the user closed a window by its close box, the program is never left running with no window
// to reach it by. With no form on the screen any more: closing the main window ends the program;
// closing another brings back the hidden background window where it still holds a step's forms, else
// the main window. While a step still runs (a modal show or a wait runs a loop of its own) it may yet
// show its windows: the look is taken again once its loops have ended.
void keep_a_window_shown(const Form* closed, const std::string& name, bool main_closed) {
  // The same form instance: the program run the close belongs to goes on.
  if (forms::program_ended() || forms::find_form(name) != closed) return;
  bool step_forms = false;
  for (Form* form : forms::loaded_forms()) {
    if (on_screen(*form)) return;
    step_forms = step_forms || (form->visible() && form->style().kind == FormKind::MdiChild);
  }
  if (QThread::currentThread()->loopLevel() > 1) {
    QTimer::singleShot(100, qApp,
                       [closed, name, main_closed] { keep_a_window_shown(closed, name, main_closed); });
    return;
  }
  Form* main = forms::main_form();
  Form* back = step_forms && !main_closed ? forms::mdi_parent() : main;
  if (main_closed || !back)
    forms::end_program();
  else
    guarded([back] { back->show(); });
}

}  // namespace

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides: its QueryUnload may keep it open; if it unloads, the view lets the window go.
  event->ignore();
  const bool main = form_.style().main;
  guarded([this] { form_.close_by_user(); });
  keep_a_window_shown(&form_, form_.name(), main);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  layout_docked();
  remember_place();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  remember_place();
}

QMdiSubWindow* FormWindow::sub_window() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void FormWindow::adopt_frame(QMdiSubWindow* sub) {
  // The frame has the title-bar buttons of the form's design.
  sub->setWindowFlags((flags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) | Qt::SubWindow);
  sub->installEventFilter(this);
  sync_form();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched != sub_window()) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const std::int16_t code = key_code(key);
    bool consumed = false;
    // The handler may unload the form; its window then goes later (deleteLater), so returning is safe.
    if (code != 0) guarded([&] { consumed = form_.key_down(code, shift_state(key)); });
    if (consumed) return true;
  }
  if (watched == sub_window() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    remember_place();
  return QMainWindow::eventFilter(watched, event);
}

void FormWindow::remember_place() {
  // The user moved or sized the window: the form's Left, Top, Width and Height follow. A window
  // not on the screen is only being laid out by the window system, which the form does not follow.
  if (syncing_ || !form_.loaded() || !centralWidget() || !isVisible()) return;
  const QWidget* frame = sub_window() ? static_cast<QWidget*>(sub_window()) : this;
  const QRect now(frame->pos(), centralWidget()->size());
  if (now == px(form_.geometry())) return;
  syncing_ = true;
  form_.move(twips(now.x()), twips(now.y()), twips(now.width()), twips(now.height()));
  syncing_ = false;
}

}  // namespace qtview
