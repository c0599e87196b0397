// The yardstick of the workbench's start (workbench_start_bench.cpp): the workbench's main window built
// as a plain Qt 6 program would build it, from the same design, with none of the workbench's own
// machinery (no forms, no login, no project database). It has the same controls of the same kinds, in
// the same places, with the same fonts and texts:
//   - the menu bar of shell/main_menu_design.cpp, every item with its checked, enabled and visible state;
//   - the flow chart of shell/workflow_chart.cpp: its grey lines and coloured buttons with their tooltips;
//   - the project panel (the folder list of the project folder, its path, the drive list), the title,
//     the three check boxes, the domain type, the Exit button and the status bar with its date and time.
// The designer's font (MS Sans Serif, 8.25 points) is drawn as the workbench draws it: Liberation Sans
// at 11 pixels, narrowed or widened to the design's average letter width; the title is 12 points bold.
// The controls are drawn by the workbench's own drawing of them (platform/qt/drawn_controls.h: the
// etched frame, the buttons, the check boxes, the lines), in the colours the workbench gives them, the
// labels at the top of their place, the date in the workstation's short form and the time as
// hh:mm:ss: the picture is the workbench's but for the clock (workbench_start_bench.cpp compares them).
// It is shown and pictured as the workbench's run with OXV_SCREENSHOT pictures its main window: once
// the event loop has drawn it, 300 ms later, grabbed below a drawn title bar and saved as PNG; then the
// program ends.
//
//   oxv_bench_plain_main_window PNG PROJECT_FOLDER PROJECT_PATH
// PROJECT_FOLDER is the project's folder on this machine, PROJECT_PATH its path as the workbench shows
// it ("C:\oxvdemo"); the drives listed are the single letters of $OXV_DRIVES.
#include <locale.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/qt/drawn_controls.h"
#include "shell/main_menu_design.h"
#include "shell/workflow_chart.h"

namespace {

// Twips to pixels, as the windows were designed (15 to the pixel).
int px(int twips) {
  return twips / 15;
}
QRect px(const forms::Rect& r) {
  return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}
QColor color(forms::Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}
QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Liberation Sans at `pixels`, its letters averaging the design's 6 pixels in 11.
QFont design_font(int pixels, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
  f.setPixelSize(pixels);
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double average = QFontMetricsF(f).horizontalAdvance(alphabet) / alphabet.size();
  if (average > 0)
    f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * 6.0 / 11.0 * pixels / average)), 50, 200));
  f.setBold(bold);
  return f;
}

template <class Widget>
Widget* placed(Widget* w, const forms::Rect& place, const QFont& font) {
  w->setGeometry(px(place));
  w->setFont(font);
  return w;
}

// A control of its own back colour, as the workbench colours it: its window and base in it, and a
// button's or a check box's button too, a check box filling its place with it.
void paint_back(QWidget* w, const QColor& back, bool button = false) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, back);
  if (button) palette.setColor(QPalette::Button, back);
  w->setPalette(palette);
}

// A label as the workbench shows one: plain text from the top of its place, wrapped, filled.
QLabel* design_label(QLabel* l, Qt::Alignment horizontal = Qt::AlignLeft) {
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(horizontal | Qt::AlignTop);
  l->setWordWrap(true);
  l->setAutoFillBackground(true);
  return l;
}

void build_menu_bar(QMainWindow& window) {
  QMap<QString, QMenu*> menus;
  QMap<QString, QAction*> actions;
  const auto& design = shell::main_menu_design();
  const auto has_items = [&](std::string_view name) {
    return !name.empty() &&
           std::any_of(design.begin(), design.end(), [&](const auto& d) { return d.parent == name; });
  };
  for (const auto& d : design) {
    QAction* action = nullptr;
    if (d.parent.empty()) {
      if (has_items(d.name)) {
        QMenu* menu = window.menuBar()->addMenu(text(d.caption));
        menus[text(d.name)] = menu;
        action = menu->menuAction();
      } else {
        action = window.menuBar()->addAction(text(d.caption));
      }
    } else {
      QMenu* parent = menus.value(text(d.parent));
      if (d.caption == "-") {
        action = parent->addSeparator();
      } else if (has_items(d.name)) {
        QMenu* menu = parent->addMenu(text(d.caption));
        menus[text(d.name)] = menu;
        action = menu->menuAction();
      } else {
        action = parent->addAction(text(d.caption));
      }
    }
    action->setCheckable(d.checked);
    action->setChecked(d.checked);
    action->setEnabled(d.enabled);
    action->setVisible(d.visible);
  }
}

// The date as the workstation writes it short (its LC_TIME's), and the time as hh:mm:ss.
QString clock_text(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  static const locale_t workstation = [] {
    const locale_t own = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    return own ? own : ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  char text[64];
  const std::size_t length = ::strftime_l(text, sizeof text, format, &local, workstation);
  return QString::fromLocal8Bit(text, static_cast<qsizetype>(length));
}

QWidget* build_status_bar(QWidget* parent, const QFont& font) {
  auto* bar = new QWidget(parent);
  bar->setAutoFillBackground(true);
  bar->setFont(font);
  bar->setGeometry(0, px(10200), px(3240 + 120 + 16440 + 120), px(375));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(2);
  const QString texts[] = {QString(), clock_text("%x"), clock_text("%H:%M:%S")};
  QLabel* panels[3] = {};
  for (int i = 0; i < 3; ++i) {
    panels[i] = new QLabel(texts[i], bar);
    panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i > 0) panels[i]->setFixedWidth(px(1440));
    layout->addWidget(panels[i], i == 0 ? 1 : 0);
  }
  layout->addStretch();
  auto* clock = new QTimer(bar);
  QObject::connect(clock, &QTimer::timeout, bar, [date = panels[1], time = panels[2]] {
    date->setText(clock_text("%x"));
    time->setText(clock_text("%H:%M:%S"));
  });
  clock->start(1000);
  return bar;
}

void build_project_panel(QWidget* client, const QFont& font, const QString& folder, const QString& path) {
  auto* frame = placed(new qtview::FrameWidget(client), {0, 0, 3240, 10200}, font);
  frame->setTitle(QStringLiteral("Project"));
  // The folder list: the drive, the folders down to the project, then the project's own folders.
  auto* folders = placed(new QListWidget(frame), {120, 240, 3000, 7440}, font);
  const QStringList levels = path.split('\\', Qt::SkipEmptyParts);
  for (int depth = 0; depth < levels.size(); ++depth)
    new QListWidgetItem(
        QString(depth * 2, ' ') + levels[depth] + (depth == 0 ? QStringLiteral("\\") : QString()), folders);
  folders->setCurrentRow(folders->count() - 1);
  QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
  for (const QString& name : names) new QListWidgetItem(QString(levels.size() * 2, ' ') + name, folders);
  design_label(placed(new QLabel(QStringLiteral("Project Directory"), frame), {120, 7800, 3000, 255}, font));
  placed(new QPlainTextEdit(path, frame), {120, 8070, 3000, 675}, font);
  design_label(placed(new QLabel(QStringLiteral("Drive"), frame), {120, 8880, 3000, 255}, font));
  auto* drives = placed(new QComboBox(frame), {120, 9150, 3000, 315}, font);
  for (const QString& letter :
       QDir(qEnvironmentVariable("OXV_DRIVES")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (letter.size() == 1) drives->addItem(letter + ':');
  drives->setCurrentText(path.left(2).toLower());
}

void build_chart_panel(QWidget* client, const QFont& font) {
  const QColor white(0xFF, 0xFF, 0xFF);
  auto* panel = placed(new QLabel(client), {3240 + 120, 0, 16440, 10200}, font);
  panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  panel->setAutoFillBackground(true);
  paint_back(panel, white);
  auto* title = design_label(
      placed(new QLabel(QStringLiteral("Kovestra - Mineral Resource Estimation Workflow"), panel),
             {120, 120, 16440 - 240, 375}, design_font(16, true)),
      Qt::AlignHCenter);
  paint_back(title, white);
  for (const auto& l : shell::workflow_lines()) {
    auto* line = new qtview::LineWidget(panel);
    const QRect box = QRect(QPoint(px(std::min(l.x1, l.x2)), px(std::min(l.y1, l.y2))),
                            QPoint(px(std::max(l.x1, l.x2)), px(std::max(l.y1, l.y2))))
                          .adjusted(0, 0, 2, 2);
    line->setGeometry(box);
    line->from = QPoint(px(l.x1), px(l.y1)) - box.topLeft();
    line->to = QPoint(px(l.x2), px(l.y2)) - box.topLeft();
    line->color = color(shell::kChartLineGrey);
    line->width = 2;
  }
  const auto button = [&](std::string_view caption, const forms::Rect& place, forms::Color back) {
    auto* w = placed(new qtview::ButtonWidget(text(caption), panel), place, font);
    paint_back(w, color(back), true);
    return w;
  };
  for (const auto& b : shell::workflow_buttons())
    button(b.caption, b.place, b.color)->setToolTip(text(b.tooltip));
  for (const auto& b : shell::check_results_buttons())
    button(b.caption, b.place, b.color)->setToolTip(text(b.tooltip));
  const auto label = [&](const QString& caption, const forms::Rect& place) {
    paint_back(design_label(placed(new QLabel(caption, panel), place, font)), white);
  };
  label(QStringLiteral("Domain Type="), {1320, 7440, 1335, 255});
  // The demo's domain type, as a label shows a number: a blank in place of a plus sign.
  label(QStringLiteral(" 1"), {2700, 7440, 495, 255});
  const auto check = [&](const QString& caption, const forms::Rect& place, bool on) {
    auto* c = placed(new qtview::CheckBoxWidget(panel), place, font);
    c->setText(caption);
    c->setChecked(on);
    c->setAutoFillBackground(true);
    paint_back(c, white, true);
  };
  check(QStringLiteral("Rotated"), {1320, 7860, 3015, 255}, false);
  check(QStringLiteral("Show forms on top"), {1320, 8220, 3015, 255}, true);
  check(QStringLiteral("Turn prompts off"), {1320, 8580, 3015, 255}, false);
  button("Exit", {9840, 9480, 3015, 495}, shell::kChartGrey);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const QString png = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]), path = QString::fromLocal8Bit(argv[3]);
  QApplication app(argc, argv);
  const QFont font = design_font(11);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kovestra Version " OXV_VERSION));
  build_menu_bar(window);
  auto* client = new QWidget(&window);
  client->setAutoFillBackground(true);
  window.setCentralWidget(client);
  build_project_panel(client, font, folder, path);
  build_chart_panel(client, font);
  build_status_bar(client, font);
  window.resize(px(3240 + 120 + 16440 + 120), px(10200 + 375) + window.menuBar()->sizeHint().height());
  window.show();

  QTimer::singleShot(0, [&] {
    QTimer::singleShot(300, [&] {
      const QPixmap shown = window.grab();
      QImage image(shown.width() + 2, shown.height() + 23, QImage::Format_RGB32);
      image.fill(QColor(0x80, 0x80, 0x80));
      QPainter p(&image);
      QLinearGradient title(0, 0, image.width(), 0);
      title.setColorAt(0, QColor(0x00, 0x00, 0x80));
      title.setColorAt(1, QColor(0x10, 0x84, 0xD0));
      p.fillRect(QRect(1, 1, image.width() - 2, 21), title);
      QFont bold = p.font();
      bold.setBold(true);
      p.setFont(bold);
      p.setPen(Qt::white);
      p.drawText(QRect(6, 1, image.width() - 12, 21), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
      p.drawPixmap(1, 22, shown);
      p.end();
      image.save(png, "PNG");
      app.quit();
    });
  });
  return app.exec();
}
