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
// It is shown and pictured as the workbench's run with OXV_SCREENSHOT pictures its main window: once
// the event loop has drawn it, 300 ms later, grabbed below a drawn title bar and saved as PNG; then the
// program ends.
//
//   oxv_bench_plain_main_window PNG PROJECT_FOLDER PROJECT_PATH
// PROJECT_FOLDER is the project's folder on this machine, PROJECT_PATH its path as the workbench shows
// it ("C:\oxvdemo"); the drives listed are the single letters of $OXV_DRIVES.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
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
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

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

// Check boxes with the designed 13-pixel box and 4 pixels before the caption.
class DesignIndicatorStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return 13;
    if (metric == PM_CheckBoxLabelSpacing) return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

class LineWidget : public QWidget {
 public:
  LineWidget(QWidget* parent, const shell::ChartLine& l) : QWidget(parent) {
    const QRect box = QRect(QPoint(px(std::min(l.x1, l.x2)), px(std::min(l.y1, l.y2))),
                            QPoint(px(std::max(l.x1, l.x2)), px(std::max(l.y1, l.y2))))
                          .adjusted(0, 0, 2, 2);
    setGeometry(box);
    from_ = QPoint(px(l.x1), px(l.y1)) - box.topLeft();
    to_ = QPoint(px(l.x2), px(l.y2)) - box.topLeft();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(color(shell::kChartLineGrey), 2));
    p.drawLine(from_, to_);
  }

 private:
  QPoint from_, to_;
};

template <class Widget>
Widget* placed(Widget* w, const forms::Rect& place, const QFont& font) {
  w->setGeometry(px(place));
  w->setFont(font);
  return w;
}

void paint_back(QWidget* w, const QColor& back) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::Button, back);
  w->setPalette(palette);
  w->setAutoFillBackground(true);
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

QWidget* build_status_bar(QWidget* parent, const QFont& font) {
  auto* bar = new QWidget(parent);
  bar->setAutoFillBackground(true);
  bar->setFont(font);
  bar->setGeometry(0, px(10200), px(3240 + 120 + 16440 + 120), px(375));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(2);
  const QDateTime now = QDateTime::currentDateTime();
  const QString texts[] = {QString(), now.toString(QStringLiteral("M/d/yyyy")),
                           now.toString(QStringLiteral("h:mm:ss AP"))};
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(texts[i], bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i > 0) panel->setFixedWidth(px(1440));
    layout->addWidget(panel, i == 0 ? 1 : 0);
  }
  layout->addStretch();
  auto* clock = new QTimer(bar);
  QObject::connect(clock, &QTimer::timeout, bar, [bar] {
    const auto panels = bar->findChildren<QLabel*>();
    panels[2]->setText(QDateTime::currentDateTime().toString(QStringLiteral("h:mm:ss AP")));
  });
  clock->start(1000);
  return bar;
}

void build_project_panel(QWidget* client, const QFont& font, const QString& folder, const QString& path) {
  auto* frame = placed(new QGroupBox(QStringLiteral("Project"), client), {0, 0, 3240, 10200}, font);
  frame->setAutoFillBackground(true);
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
  placed(new QLabel(QStringLiteral("Project Directory"), frame), {120, 7800, 3000, 255}, font)
      ->setWordWrap(true);
  placed(new QPlainTextEdit(path, frame), {120, 8070, 3000, 675}, font);
  placed(new QLabel(QStringLiteral("Drive"), frame), {120, 8880, 3000, 255}, font)->setWordWrap(true);
  auto* drives = placed(new QComboBox(frame), {120, 9150, 3000, 315}, font);
  for (const QString& letter :
       QDir(qEnvironmentVariable("OXV_DRIVES")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (letter.size() == 1) drives->addItem(letter + ':');
  drives->setCurrentText(path.left(2).toLower());
}

void build_chart_panel(QWidget* client, const QFont& font, QStyle* indicator_style) {
  const QColor white(0xFF, 0xFF, 0xFF);
  auto* panel = placed(new QLabel(client), {3240 + 120, 0, 16440, 10200}, font);
  paint_back(panel, white);
  auto* title = placed(new QLabel(QStringLiteral("Kovestra - Mineral Resource Estimation Workflow"), panel),
                       {120, 120, 16440 - 240, 375}, design_font(16, true));
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setWordWrap(true);
  paint_back(title, white);
  for (const auto& l : shell::workflow_lines()) new LineWidget(panel, l);
  const auto button = [&](const shell::ChartButton& b) {
    auto* w = placed(new QPushButton(text(b.caption), panel), b.place, font);
    w->setToolTip(text(b.tooltip));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Button, color(b.color));
    w->setPalette(palette);
  };
  for (const auto& b : shell::workflow_buttons()) button(b);
  for (const auto& b : shell::check_results_buttons()) button(b);
  const auto label = [&](const QString& caption, const forms::Rect& place) {
    auto* l = placed(new QLabel(caption, panel), place, font);
    l->setWordWrap(true);
    paint_back(l, white);
  };
  label(QStringLiteral("Domain Type="), {1320, 7440, 1335, 255});
  label(QStringLiteral("1"), {2700, 7440, 495, 255});
  const auto check = [&](const QString& caption, const forms::Rect& place, bool on) {
    auto* c = placed(new QCheckBox(caption, panel), place, font);
    c->setStyle(indicator_style);
    c->setChecked(on);
    paint_back(c, white);
  };
  check(QStringLiteral("Rotated"), {1320, 7860, 3015, 255}, false);
  check(QStringLiteral("Show forms on top"), {1320, 8220, 3015, 255}, true);
  check(QStringLiteral("Turn prompts off"), {1320, 8580, 3015, 255}, false);
  auto* exit = placed(new QPushButton(QStringLiteral("Exit"), panel), {9840, 9480, 3015, 495}, font);
  QPalette palette = exit->palette();
  palette.setColor(QPalette::Button, color(shell::kChartGrey));
  exit->setPalette(palette);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const QString png = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]), path = QString::fromLocal8Bit(argv[3]);
  QApplication app(argc, argv);
  DesignIndicatorStyle indicator_style;
  const QFont font = design_font(11);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kovestra Version " OXV_VERSION));
  build_menu_bar(window);
  auto* client = new QWidget(&window);
  client->setAutoFillBackground(true);
  window.setCentralWidget(client);
  build_project_panel(client, font, folder, path);
  build_chart_panel(client, font, &indicator_style);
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
