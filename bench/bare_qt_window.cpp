// The yardstick of the workbench's start (workbench_start_bench.cpp): a bare Qt 6 window, shown and
// pictured as the workbench's run with OXV_SCREENSHOT pictures its main window
// (platform/qt/screenshot.cpp): once the event loop has drawn it, 300 ms later, grabbed below a drawn
// title bar and saved as PNG; then the program ends. With PICTURE (an uncompressed BMP of the main
// window as the workbench pictured it), the window shows that picture at its size, so that its PNG
// takes the compression work of the workbench's own: a window's picture costs by what it shows.
//
//   oxv_bench_bare_qt_window PNG [PICTURE]
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  QApplication app(argc, argv);
  QLabel window;
  window.setWindowTitle("Kovestra");
  window.setMargin(0);
  if (argc == 3) {
    const QPixmap picture(QString::fromLocal8Bit(argv[2]));
    window.setPixmap(picture);
    window.resize(picture.size());
  } else {
    window.resize(1328, 705);  // the main window's 19,920 x 10,575 twips
  }
  window.show();
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(300, [&] {
      const QPixmap client = window.grab();
      QImage image(client.width() + 2, client.height() + 23, QImage::Format_RGB32);
      image.fill(QColor(0x80, 0x80, 0x80));
      QPainter p(&image);
      p.fillRect(QRect(1, 1, image.width() - 2, 21), QColor(0x00, 0x00, 0x80));
      p.setPen(Qt::white);
      p.drawText(QRect(6, 1, image.width() - 12, 21), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
      p.drawPixmap(1, 22, client);
      p.end();
      image.save(path, "PNG");
      app.quit();
    });
  });
  return app.exec();
}
