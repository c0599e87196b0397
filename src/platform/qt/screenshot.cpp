#include "platform/qt/screenshot.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "base/errors.h"
#include "base/file_writer.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/units.h"

namespace qtview {

bool save_screenshot(const QtView& view, const forms::Form& form, const std::string& png_path) {
  QWidget* window = view.window(form);
  if (!window) return false;
  const QPixmap client = window->grab();
  const int title_height = 22;
  QImage image(client.width() + 2, client.height() + title_height + 1, QImage::Format_RGB32);
  image.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&image);
  QLinearGradient title(0, 0, image.width(), 0);
  title.setColorAt(0, QColor(0x00, 0x00, 0x80));
  title.setColorAt(1, QColor(0x10, 0x84, 0xD0));
  p.fillRect(QRect(1, 1, image.width() - 2, title_height - 1), title);
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(6, 1, image.width() - 12, title_height - 1), Qt::AlignVCenter | Qt::AlignLeft,
             window->windowTitle());
  p.drawPixmap(1, title_height, client);
  p.end();
  // Written as every file of the program is (base/file_writer.h): never through a link.
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  try {
    base::write_file(png_path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  } catch (const base::RuntimeError&) {
    return false;
  }
  return true;
}

}  // namespace qtview
