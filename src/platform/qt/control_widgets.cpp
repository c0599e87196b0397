#include "platform/qt/control_widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/calendar.h"
#include "platform/forms/keyed_rows.h"
#include "platform/forms/up_down.h"
#include "platform/qt/drawn_controls.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/units.h"

namespace qtview {

using namespace forms;

void guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("Run-time error '" + std::to_string(e.number()) + "':\n\n" + e.description(),
                     dialogs::vbCritical);
  }
}

namespace {

// The picture of a file in the drive map, null when there is none or it cannot be read. Read through the
// one opener (base/input_file.h), which refuses a link its maker may not read and a pipe, and only then
// made a picture: Qt would open the file by its name itself.
QPixmap picture_of(const std::string& windows_path) {
  if (windows_path.empty()) return {};
  try {
    const std::string bytes = base::read_whole_file(base::resolve(windows_path), windows_path);
    QPixmap picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    return picture;
  } catch (const base::RuntimeError&) {
    return {};
  }
}

Qt::Alignment qt_alignment(Alignment a) {
  switch (a) {
    case Alignment::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Multi-line texts keep CR LF in the model and LF on the screen.
QString screen_text(const std::string& text) {
  return qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string model_text(const QString& text) {
  return ss(QString(text).replace('\n', QStringLiteral("\r\n")));
}

// An option button, whose double click its form may take (a click cannot clear a chosen option).
class OptionWidget
    : public WrappingBox<QRadioButton, QStyle::SE_RadioButtonContents, QStyle::CE_RadioButton> {
 public:
  using WrappingBox::WrappingBox;
  std::function<void()> on_double_click;

 protected:
  // The double click is not taken as a further press, whose release would choose the option again.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (!on_double_click) return WrappingBox::mouseDoubleClickEvent(event);
    event->accept();
    guarded(on_double_click);
  }
};

// A label that reports clicks: images and document containers.
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> on_click, on_double_click;

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    if (on_click) guarded(on_click);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (on_double_click) guarded(on_double_click);
  }
};

// A document container: the linked text shown read-only; a double click or the context menu's "Open"
// opens the document in the desktop's application for its type.
class DocumentWidget : public QPlainTextEdit {
 public:
  DocumentWidget(DocumentContainer& doc, QWidget* parent) : QPlainTextEdit(parent), doc_(doc) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
  }

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override {
    guarded([this] { doc_.open(); });
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("Open"));
    open->setEnabled(!doc_.source_doc().empty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy"), this, &QPlainTextEdit::copy);
    if (menu.exec(event->globalPos()) == open) guarded([this] { doc_.open(); });
  }

 private:
  DocumentContainer& doc_;
};

// A tabbed control: the tab bar along the top and one page per tab below it. The controls placed on
// a tab are children of its page, so they show, take clicks and take the focus only while their tab
// is the one shown.
class TabWidget : public QWidget {
 public:
  TabWidget(TabControl& tabs, QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
    QObject::connect(bar, &QTabBar::currentChanged, this, [&tabs](int i) {
      if (i >= 0) guarded([&] { tabs.set_tab(i); });
    });
  }
  // The page of tab i, made on first use: the controls move onto their pages before the tab
  // control first shows its values.
  QWidget* page(std::size_t i) {
    while (pages.size() <= i) {
      auto* page = new QFrame(this);
      page->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);  // the page's edge below its tab
      page->hide();
      pages.push_back(page);
    }
    return pages[i];
  }
  QTabBar* bar;
  std::vector<QWidget*> pages;
};

template <class W>
W* as(QWidget* w) {
  return static_cast<W*>(w);
}

void fill_list(QListWidget* list, const std::vector<QString>& texts) {
  bool same = list->count() == static_cast<int>(texts.size());
  for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == texts[i];
  if (same) return;
  list->clear();
  for (const auto& t : texts) list->addItem(t);
}

std::vector<QString> texts_of(const std::vector<ListItem>& items) {
  std::vector<QString> out;
  for (const auto& item : items) out.push_back(qs(item.text));
  return out;
}

std::vector<QString> texts_of(const std::vector<std::string>& items) {
  std::vector<QString> out;
  for (const auto& item : items) out.push_back(qs(item));
  return out;
}

// Creation, kind by kind.

QWidget* make_list_box(ListBox& list, QWidget* parent) {
  auto* w = new QListWidget(parent);
  QObject::connect(w, &QListWidget::currentRowChanged, w,
                   [&list](int row) { guarded([&] { list.set_list_index(row); }); });
  QObject::connect(w, &QListWidget::itemSelectionChanged, w, [&list, w] {
    if (list.multi_select() == MultiSelect::None) return;
    guarded([&] {
      for (int i = 0; i < w->count(); ++i) list.set_selected(i, w->item(i)->isSelected());
    });
  });
  QObject::connect(w, &QListWidget::itemDoubleClicked, w,
                   [&list] { guarded([&] { list.fire(Event::DblClick); }); });
  return w;
}

// A combo box whose Click is the user's choice of an item, from the list or with the arrow keys,
// and nothing else. Qt's editable combo box also "activates" an item when the box loses the focus
// holding a text that one of its items has, and adds the text typed as an item on Enter: neither
// chooses anything here. Only a text the user types is the combo's Text (and its Change event): the
// text an item shows as it is chosen comes with the choice.
class ComboWidget : public QComboBox {
 public:
  ComboWidget(ComboBox& combo, QWidget* parent) : QComboBox(parent), combo_(combo) {
    QObject::connect(this, &QComboBox::activated, this,
                     [this](int i) { guarded([&] { combo_.set_list_index(i); }); });
  }
  void set_editable(bool editable) {
    if (editable == isEditable()) return;
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* edit = lineEdit()) {
      QObject::disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
      setCompleter(nullptr);  // a completed text would be a choice the user did not make
      QObject::connect(edit, &QLineEdit::textEdited, this,
                       [this](const QString& t) { guarded([&] { combo_.set_text(ss(t)); }); });
    }
  }

 private:
  ComboBox& combo_;
};

QWidget* make_dir_list(DirListBox& dir, QWidget* parent) {
  auto* w = new QListWidget(parent);
  QObject::connect(w, &QListWidget::itemDoubleClicked, w, [&dir](QListWidgetItem* item) {
    guarded([&] { dir.choose(ss(item->data(Qt::UserRole).toString())); });
  });
  return w;
}

// A grid whose cell being typed keeps Return, Enter and Esc: they commit or cancel the cell, before
// the window's default and cancel buttons, whose shortcuts would take the keys first (the windows of
// the background window's area share one top-level window, and with it every button's shortcut).
class GridWidget : public QTableView {
 public:
  GridWidget(DBGrid& grid, QWidget* parent) : QTableView(parent), model(new GridModel(grid, this)) {
    setModel(model);
  }
  GridModel* model;
  bool applying = false;  // the grid's current record is being shown, not chosen by the person

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && state() == EditingState) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->accept();
        return true;
      }
    }
    return QTableView::event(event);
  }
};

QWidget* make_grid(DBGrid& grid, QWidget* parent) {
  auto* w = new GridWidget(grid, parent);
  // Insert adds a row at the end, Delete deletes the selected row, where the grid allows it.
  auto* add = new QShortcut(QKeySequence(Qt::Key_Insert), w, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(add, &QShortcut::activated, w, [&grid] { guarded([&] { grid.add_row(); }); });
  auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), w, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(remove, &QShortcut::activated, w,
                   [&grid, w] { guarded([&] { grid.delete_row(w->currentIndex().row()); }); });
  // The row the user selects is the data control's current record.
  QObject::connect(w->selectionModel(), &QItemSelectionModel::currentChanged, w,
                   [&grid, w](const QModelIndex& current, const QModelIndex& before) {
                     if (w->applying) return;
                     const int row = current.row(), previous = before.row();
                     // A row added and not stored yet that the person leaves: they are told what it lacks.
                     if (previous >= 0 && previous != row && forms::detail::is_unstored_row(grid, previous))
                       guarded([&] { forms::detail::tell_unstored_row(grid, "is not stored yet"); });
                     // A row added and not stored yet is no record.
                     if (row >= 0 && grid.data_source() && !forms::detail::is_unstored_row(grid, row))
                       guarded([&] { grid.data_source()->set_current_row(row); });
                   });
  return w;
}

// Showing the values, kind by kind.

void apply_label(Label& label, QLabel* w) {
  w->setTextFormat(Qt::PlainText);
  w->setText(without_access_keys(label.caption()));
  w->setAlignment(qt_alignment(label.alignment()));
  w->setWordWrap(!label.auto_size() || label.word_wrap());
  w->setFrameStyle(label.border() == ControlBorder::FixedSingle ? QFrame::Box | QFrame::Plain
                                                                : QFrame::NoFrame);
  w->setAutoFillBackground(!label.transparent());
  if (label.auto_size()) w->adjustSize();
}

// A box whose value was refused is framed in red until its text changes.
void frame_if_refused(const Control& box, QWidget* w) {
  if (const bool marked = box_marked(box); w->property("refused").toBool() != marked) {
    w->setProperty("refused", marked);
    w->setStyleSheet(marked ? QString("%1 { border: 2px solid red; }").arg(w->metaObject()->className())
                            : QString());
  }
}

void apply_text_box(TextBox& box, QWidget* w) {
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (edit->text() != qs(box.text())) edit->setText(qs(box.text()));
    edit->setEchoMode(box.password_char() ? QLineEdit::Password : QLineEdit::Normal);
    edit->setReadOnly(box.locked());
    edit->setMaxLength(box.max_length() > 0 ? box.max_length() : 32767);
    edit->setAlignment(qt_alignment(box.alignment()) & Qt::AlignHorizontal_Mask);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
    if (text->toPlainText() != screen_text(box.text())) text->setPlainText(screen_text(box.text()));
    text->setReadOnly(box.locked());
    const bool horizontal =
        box.scroll_bars() == ScrollBars::Horizontal || box.scroll_bars() == ScrollBars::Both;
    text->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  }
  frame_if_refused(box, w);
}

void apply_list_box(ListBox& list, QListWidget* w) {
  const auto items = list.items();
  fill_list(w, texts_of(items));
  w->setSelectionMode(list.multi_select() == MultiSelect::None     ? QAbstractItemView::SingleSelection
                      : list.multi_select() == MultiSelect::Simple ? QAbstractItemView::MultiSelection
                                                                   : QAbstractItemView::ExtendedSelection);
  w->setCurrentRow(list.list_index());
  if (list.multi_select() != MultiSelect::None)
    for (int i = 0; i < w->count(); ++i) w->item(i)->setSelected(items[i].selected);
}

void apply_combo_box(ComboBox& combo, ComboWidget* w) {
  std::vector<QString> now;
  for (int i = 0; i < w->count(); ++i) now.push_back(w->itemText(i));
  const auto items = texts_of(combo.items());
  if (now != items) {
    w->clear();
    for (const auto& t : items) w->addItem(t);
  }
  w->set_editable(combo.style() != ComboStyle::DropdownList);
  w->setCurrentIndex(combo.list_index());
  if (w->isEditable() && w->currentText() != qs(combo.text())) w->setEditText(qs(combo.text()));
  frame_if_refused(combo, w);
}

void apply_dir_list(DirListBox& dir, QListWidget* w) {
  w->clear();
  const base::WinPath path = base::absolute_path(dir.path());
  base::WinPath level{path.drive, {}};
  int depth = 0;
  auto add = [&](const std::string& label, const std::string& full, bool current) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + qs(label), w);
    item->setData(Qt::UserRole, qs(full));
    if (current) w->setCurrentItem(item);
  };
  add(level.text(), level.text(), path.names.empty());
  for (const auto& name : path.names) {
    level.names.push_back(name);
    ++depth;
    add(name, level.text(), level.names.size() == path.names.size());
  }
  ++depth;
  for (int i = 0; i < dir.list_count(); ++i) {
    const std::string full = dir.list(i);
    add(full.substr(full.find_last_of('\\') + 1), full, false);
  }
}

// What a panel of the status bar shows: its text, or the date or time now in the workstation's forms.
QString panel_text(PanelStyle style, const std::string& text) {
  switch (style) {
    case PanelStyle::Date:
      return qs(base::short_date(base::now()));
    case PanelStyle::Time:
      return qs(base::long_time(base::now()));
    default:
      return qs(text);
  }
}

constexpr const char* kClockPanel = "oxv_clock_panel";

// The date and time panels follow the clock.
void refresh_clock_panels(QWidget* bar) {
  for (auto* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QVariant style = label->property(kClockPanel);
    if (style.isValid()) label->setText(panel_text(static_cast<PanelStyle>(style.toInt()), {}));
  }
}

QWidget* make_status_bar(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setAutoFillBackground(true);
  auto* clock = new QTimer(w);
  QObject::connect(clock, &QTimer::timeout, w, [w] { refresh_clock_panels(w); });
  clock->start(1000);
  return w;
}

void apply_status_bar(StatusBar& bar, QWidget* w) {
  delete w->layout();
  for (auto* child : w->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete child;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(2);
  auto add = [&](const QString& text, int width, bool stretch) {
    auto* label = new QLabel(text, w);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (!stretch) label->setFixedWidth(width);
    layout->addWidget(label, stretch ? 1 : 0);
    return label;
  };
  if (bar.simple()) {
    add(qs(bar.simple_text()), 0, true);
    return;
  }
  for (int i = 1; i <= bar.panel_count(); ++i) {
    const Panel p = bar.panel(i);
    QLabel* label = add(panel_text(p.style, p.text), px(p.width), p.auto_size);
    if (p.style == PanelStyle::Date || p.style == PanelStyle::Time)
      label->setProperty(kClockPanel, static_cast<int>(p.style));
  }
  layout->addStretch();
}

void apply_tabs(TabControl& tabs, TabWidget* w) {
  while (w->bar->count() < tabs.tabs()) w->bar->addTab(QString());
  for (int i = 0; i < tabs.tabs(); ++i) w->bar->setTabText(i, qs(tabs.tab_caption(i)));
  w->bar->setGeometry(0, 0, w->width(), w->bar->sizeHint().height());
  if (tabs.tabs() > 0) w->page(static_cast<std::size_t>(tabs.tabs() - 1));
  const int top = w->bar->sizeHint().height();
  for (std::size_t i = 0; i < w->pages.size(); ++i) {
    w->pages[i]->setGeometry(0, top, w->width(), std::max(0, w->height() - top));
    w->pages[i]->setProperty("oxv_offset", top);
    w->pages[i]->setVisible(static_cast<int>(i) == tabs.tab());
  }
  w->bar->setCurrentIndex(tabs.tab());
}

// The rows are followed in place: rebuilding the table would close the cell the user is typing into
// and put the current cell back into the first column, so that after Tab the next value would land
// there again instead of in the next cell.
void apply_grid(DBGrid& grid, GridWidget* w) {
  w->model->follow();
  DataSource* rows = grid.rows();
  if (!rows) return;
  // The data control's current record is the selected row; the column stays where the user is. A
  // person filling the row added and not stored yet stays on it: it is no record yet.
  const int current = grid.data_source()->current_row();
  const int shown = w->currentIndex().row();
  if (current >= 0 && current < rows->row_count() && shown != current &&
      !forms::detail::is_unstored_row(grid, shown)) {
    w->applying = true;
    w->setCurrentIndex(w->model->index(current, std::max(w->currentIndex().column(), 0)));
    w->applying = false;
  }
}

void apply_line(Line& line, LineWidget* w) {
  const auto e = line.ends();
  const int pad = std::max(1, line.border_width());
  const QRect box = QRect(QPoint(px(std::min(e.x1, e.x2)), px(std::min(e.y1, e.y2))),
                          QPoint(px(std::max(e.x1, e.x2)), px(std::max(e.y1, e.y2))))
                        .adjusted(0, 0, pad, pad);
  w->setGeometry(box);
  w->from = QPoint(px(e.x1), px(e.y1)) - box.topLeft();
  w->to = QPoint(px(e.x2), px(e.y2)) - box.topLeft();
  w->color = screen_color(line.border_color());
  w->width = line.border_width();
  w->update();
}

void apply_colors(Control& c, QWidget* w) {
  QPalette palette = w->palette();
  const QPalette standard = QApplication::palette();
  const bool own_back = !is_system_color(c.back_color());
  const bool own_fore = !is_system_color(c.fore_color());
  palette.setColor(QPalette::Window,
                   own_back ? screen_color(c.back_color()) : standard.color(QPalette::Window));
  palette.setColor(QPalette::Base, own_back ? screen_color(c.back_color()) : standard.color(QPalette::Base));
  // A disabled control's text is greyed whatever its own colour.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    for (auto group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, role, own_fore ? screen_color(c.fore_color()) : standard.color(group, role));
    palette.setColor(QPalette::Disabled, role, standard.color(QPalette::Disabled, role));
  }
  // A button of its own colour is painted in it; a check box or option button of its own colour
  // fills its place with it (a finished step's box turns green).
  const bool button = dynamic_cast<CommandButton*>(&c) != nullptr;
  const bool box = dynamic_cast<CheckBox*>(&c) || dynamic_cast<OptionButton*>(&c);
  if (button || box)
    palette.setColor(QPalette::Button,
                     own_back ? screen_color(c.back_color()) : standard.color(QPalette::Button));
  if (box) w->setAutoFillBackground(own_back);
  w->setPalette(palette);
}

// The arrows of an up-down control, a spin box as narrow as its arrows. A step is the control's own,
// which starts from the number its box holds; both arrows stay usable whatever number the spin box
// last showed, since the box may have been typed into or set by the program since.
class UpDownArrows : public QSpinBox {
 public:
  UpDownArrows(UpDown& arrows, QWidget* parent) : QSpinBox(parent), arrows_(arrows) {}
  void stepBy(int steps) override {
    guarded([&] {
      for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? arrows_.up() : arrows_.down();
    });
    const QSignalBlocker block(this);
    setValue(arrows_.value());
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  UpDown& arrows_;
};

}  // namespace

forms::Align docking(Control& control) {
  if (auto* bar = dynamic_cast<ProgressBar*>(&control)) return bar->align();
  if (auto* bar = dynamic_cast<StatusBar*>(&control)) return bar->align();
  if (auto* picture = dynamic_cast<PictureBox*>(&control)) return picture->align();
  return Align::None;
}

QWidget* create_widget(Control& control, QWidget* parent) {
  QWidget* w = nullptr;
  if (dynamic_cast<Menu*>(&control)) return nullptr;
  if (auto* button = dynamic_cast<CommandButton*>(&control)) {
    auto* b = new ButtonWidget(parent);
    QObject::connect(b, &QPushButton::clicked, b, [button] { guarded([&] { button->click(); }); });
    // Esc presses the cancel button and Enter the default button, wherever the focus is in the window.
    auto press_on = [b, button](QKeySequence key, bool (CommandButton::*role)() const) {
      auto* shortcut = new QShortcut(key, b, nullptr, nullptr, Qt::WindowShortcut);
      QObject::connect(shortcut, &QShortcut::activated, b, [button, role] {
        if ((button->*role)() && button->enabled() && button->visible()) guarded([&] { button->click(); });
      });
    };
    press_on(QKeySequence(Qt::Key_Escape), &CommandButton::cancel);
    press_on(QKeySequence(Qt::Key_Return), &CommandButton::is_default);
    press_on(QKeySequence(Qt::Key_Enter), &CommandButton::is_default);
    w = b;
  } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
    auto* b = new CheckBoxWidget(parent);
    QObject::connect(b, &QCheckBox::clicked, b,
                     [check](bool on) { guarded([&] { check->set_value(on ? vbChecked : vbUnchecked); }); });
    w = b;
  } else if (auto* option = dynamic_cast<OptionButton*>(&control)) {
    auto* b = new OptionWidget(parent);
    b->setAutoExclusive(false);  // the model keeps the group
    QObject::connect(b, &QRadioButton::clicked, b, [option, b] {
      guarded([&] { option->set_value(true); });
      b->setChecked(option->value());
    });
    b->on_double_click = [option, b] {
      option->fire(Event::DblClick);
      b->setChecked(option->value());
    };
    w = b;
  } else if (auto* text = dynamic_cast<TextBox*>(&control)) {
    if (text->multi_line()) {
      auto* edit = new QPlainTextEdit(parent);
      QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [text, edit] {
        const std::string now = model_text(edit->toPlainText());
        if (now != text->text()) guarded([&] { text->set_text(now); });
      });
      w = edit;
    } else {
      auto* edit = new QLineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, edit,
                       [text](const QString& t) { guarded([&] { text->set_text(ss(t)); }); });
      w = edit;
    }
  } else if (dynamic_cast<Frame*>(&control)) {
    w = new FrameWidget(parent);
  } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
    w = make_list_box(*list, parent);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    w = new ComboWidget(*combo, parent);
  } else if (auto* drive = dynamic_cast<DriveListBox*>(&control)) {
    auto* box = new QComboBox(parent);
    QObject::connect(box, &QComboBox::activated, box,
                     [drive, box](int i) { guarded([&] { drive->set_drive(ss(box->itemText(i))); }); });
    w = box;
  } else if (auto* dir = dynamic_cast<DirListBox*>(&control)) {
    w = make_dir_list(*dir, parent);
  } else if (auto* files = dynamic_cast<FileListBox*>(&control)) {
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, l,
                     [files](int row) { guarded([&] { files->set_list_index(row); }); });
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [files, l] {
      if (files->multi_select() == MultiSelect::None) return;
      guarded([&] {
        for (int i = 0; i < l->count(); ++i) files->set_selected(i, l->item(i)->isSelected());
      });
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                     [files] { guarded([&] { files->fire(Event::DblClick); }); });
    w = l;
  } else if (dynamic_cast<ProgressBar*>(&control)) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    w = bar;
  } else if (dynamic_cast<StatusBar*>(&control)) {
    w = make_status_bar(parent);
  } else if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
    w = new TabWidget(*tabs, parent);
  } else if (dynamic_cast<Line*>(&control)) {
    w = new LineWidget(parent);
  } else if (auto* image = dynamic_cast<Image*>(&control)) {
    auto* label = new ClickLabel(parent);
    label->on_click = [image] { image->click(); };
    w = label;
  } else if (auto* doc = dynamic_cast<DocumentContainer*>(&control)) {
    w = new DocumentWidget(*doc, parent);
  } else if (auto* calendar = dynamic_cast<Calendar*>(&control)) {
    auto* c = new QCalendarWidget(parent);
    QObject::connect(c, &QCalendarWidget::clicked, c, [calendar](QDate d) {
      guarded([&] { calendar->select_date({d.year(), d.month(), d.day()}); });
    });
    w = c;
  } else if (auto* dblist = dynamic_cast<DBList*>(&control)) {
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, l,
                     [dblist](int row) { guarded([&] { dblist->set_list_index(row); }); });
    w = l;
  } else if (auto* grid = dynamic_cast<DBGrid*>(&control)) {
    w = make_grid(*grid, parent);
  } else if (auto* arrows = dynamic_cast<UpDown*>(&control)) {
    w = new UpDownArrows(*arrows, parent);
  } else {
    // Labels, picture boxes, data controls: a label shows them.
    w = new QLabel(parent);
  }
  w->setObjectName(qs(control.display_name()));
  return w;
}

void apply(Control& control, QWidget* w) {
  const QSignalBlocker block(w);
  if (!dynamic_cast<Line*>(&control) && docking(control) == Align::None) {
    QRect r = px(control.geometry());
    r.translate(0, -content_offset(w->parentWidget()));
    w->setGeometry(r);
  }
  w->setEnabled(control.enabled());
  w->setFont(screen_font(control.font()));
  w->setToolTip(qs(control.tool_tip_text()));
  apply_colors(control, w);

  if (auto* button = dynamic_cast<CommandButton*>(&control)) {
    auto* b = as<QPushButton>(w);
    b->setText(qs(button->caption()));
    b->setDefault(button->is_default());
    b->setIcon(QIcon(picture_of(button->picture())));
  } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
    auto* b = as<QCheckBox>(w);
    b->setText(qs(check->caption()));
    b->setTristate(check->value() == vbGrayed);
    b->setCheckState(check->value() == vbChecked  ? Qt::Checked
                     : check->value() == vbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
  } else if (auto* option = dynamic_cast<OptionButton*>(&control)) {
    as<QRadioButton>(w)->setText(qs(option->caption()));
    as<QRadioButton>(w)->setChecked(option->value());
  } else if (auto* label = dynamic_cast<Label*>(&control)) {
    apply_label(*label, as<QLabel>(w));
  } else if (auto* text = dynamic_cast<TextBox*>(&control)) {
    apply_text_box(*text, w);
  } else if (auto* frame = dynamic_cast<Frame*>(&control)) {
    as<QGroupBox>(w)->setTitle(qs(frame->caption()));
  } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
    apply_list_box(*list, as<QListWidget>(w));
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    apply_combo_box(*combo, as<ComboWidget>(w));
  } else if (auto* drive = dynamic_cast<DriveListBox*>(&control)) {
    auto* box = as<QComboBox>(w);
    box->clear();
    for (const auto& d : drive->drives()) box->addItem(qs(d));
    box->setCurrentText(qs(drive->drive()));
  } else if (auto* dir = dynamic_cast<DirListBox*>(&control)) {
    apply_dir_list(*dir, as<QListWidget>(w));
  } else if (auto* files = dynamic_cast<FileListBox*>(&control)) {
    auto* l = as<QListWidget>(w);
    fill_list(l, texts_of(files->files()));
    l->setSelectionMode(files->multi_select() == MultiSelect::None ? QAbstractItemView::SingleSelection
                        : files->multi_select() == MultiSelect::Simple
                            ? QAbstractItemView::MultiSelection
                            : QAbstractItemView::ExtendedSelection);
    l->setCurrentRow(files->list_index());
    if (files->multi_select() != MultiSelect::None)
      for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(files->selected(i));
  } else if (auto* progress = dynamic_cast<ProgressBar*>(&control)) {
    auto* bar = as<QProgressBar>(w);
    bar->setRange(static_cast<int>(progress->min()), static_cast<int>(progress->max()));
    bar->setValue(static_cast<int>(progress->value()));
  } else if (auto* status = dynamic_cast<StatusBar*>(&control)) {
    apply_status_bar(*status, w);
  } else if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
    apply_tabs(*tabs, static_cast<TabWidget*>(w));
  } else if (auto* line = dynamic_cast<Line*>(&control)) {
    apply_line(*line, static_cast<LineWidget*>(w));
  } else if (auto* picture = dynamic_cast<PictureBox*>(&control)) {
    auto* l = as<QLabel>(w);
    l->setPixmap(picture_of(picture->picture()));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFrameStyle(picture->border() == ControlBorder::FixedSingle ? QFrame::Panel | QFrame::Sunken
                                                                     : QFrame::NoFrame);
    l->setAutoFillBackground(true);
  } else if (auto* image = dynamic_cast<Image*>(&control)) {
    auto* l = as<QLabel>(w);
    l->setPixmap(picture_of(image->picture()));
    l->setScaledContents(image->stretch());
  } else if (auto* doc = dynamic_cast<DocumentContainer*>(&control)) {
    // A text or CSV file shows its text; another document shows its name, to be opened.
    const std::string path = doc->source_doc();
    std::string text = doc->preview();
    if (text.empty() && !path.empty()) text = path.substr(path.find_last_of('\\') + 1);
    // In a fixed-pitch font of the control's size, so that the columns of a report's tables line up.
    w->setFont(fixed_pitch_font(w->font().pixelSize()));
    as<QPlainTextEdit>(w)->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  } else if (auto* calendar = dynamic_cast<Calendar*>(&control)) {
    const CalendarDate d = calendar->value();
    as<QCalendarWidget>(w)->setSelectedDate(QDate(d.year, d.month, d.day));
  } else if (auto* data = dynamic_cast<Data*>(&control)) {
    auto* l = as<QLabel>(w);
    l->setText(QStringLiteral("|<  <  ") + qs(data->caption()) + QStringLiteral("  >  >|"));
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
  } else if (auto* dblist = dynamic_cast<DBList*>(&control)) {
    fill_list(as<QListWidget>(w), texts_of(dblist->items()));
    as<QListWidget>(w)->setCurrentRow(dblist->list_index());
  } else if (auto* grid = dynamic_cast<DBGrid*>(&control)) {
    apply_grid(*grid, static_cast<GridWidget*>(w));
  } else if (auto* arrows = dynamic_cast<UpDown*>(&control)) {
    auto* spin = as<QSpinBox>(w);
    spin->setRange(arrows->min(), arrows->max());
    spin->setSingleStep(arrows->increment());
    spin->setValue(arrows->value());
  }
  w->setVisible(control.visible());
}

QWidget* content_widget(Control& /*container*/, QWidget* widget, int tab) {
  if (auto* tabs = dynamic_cast<TabWidget*>(widget); tabs && tab >= 0)
    return tabs->page(static_cast<std::size_t>(tab));
  return widget;
}

int content_offset(QWidget* content) {
  return content ? content->property("oxv_offset").toInt() : 0;
}

}  // namespace qtview
