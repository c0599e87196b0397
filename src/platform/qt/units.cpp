#include "platform/qt/units.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "base/text_rules.h"

namespace qtview {

QColor screen_color(forms::Color color) {
  if (!forms::is_system_color(color))
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
  const QPalette palette = QApplication::palette();
  switch (color & 0xFF) {
    case 5:
      return palette.color(QPalette::Base);  // window background
    case 8:
      return palette.color(QPalette::Text);  // window text
    case 12:
      return palette.color(QPalette::Dark);  // application workspace
    case 13:
      return palette.color(QPalette::Highlight);  // highlight
    case 14:
      return palette.color(QPalette::HighlightedText);
    case 18:
      return palette.color(QPalette::ButtonText);  // button text
    case 16:
      return palette.color(QPalette::Mid);  // button shadow
    default:
      return palette.color(QPalette::Window);  // button face and the rest
  }
}

namespace {

// The free face drawn in place of a designer's face: one with the same character widths, so that a
// caption takes the room its control was designed to give it. Faces not listed keep their name,
// with the sans serif face behind them.
QString free_face(const std::string& name) {
  static const std::vector<std::pair<std::string, QString>> faces{
      {"MS Sans Serif", QStringLiteral("Liberation Sans")},
      {"Microsoft Sans Serif", QStringLiteral("Liberation Sans")},
      {"Arial", QStringLiteral("Liberation Sans")},
      {"Tahoma", QStringLiteral("Liberation Sans")},
      {"Verdana", QStringLiteral("DejaVu Sans")},
      {"Times New Roman", QStringLiteral("Liberation Serif")},
      {"MS Serif", QStringLiteral("Liberation Serif")},
      {"Courier New", QStringLiteral("Liberation Mono")},
      {"Courier", QStringLiteral("Liberation Mono")},
  };
  for (const auto& [designer, free] : faces)
    if (base::iequals(name, designer)) return free;
  return qs(name);
}

// The designs' face averages 6 pixels a letter at 11 pixels (MS Sans Serif at 8 points, whose
// average letter is the unit Windows lays its dialogs out by: its 75 x 23 pixel buttons are 50 x 14
// dialog units, 4 units to the letter). Averaged over the 52 letters, as Windows does.
constexpr double kDesignLetterWidthPerPixel = 6.0 / 11.0;
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// How far (in percent) a face at a pixel size is narrowed or widened so that its regular weight
// averages the design's letter width; bold and italic keep their own widths against it.
int design_stretch(const QStringList& families, int pixels) {
  static std::map<std::pair<QStringList, int>, int> known;
  auto [it, added] = known.try_emplace({families, pixels}, 100);
  if (added) {
    QFont regular;
    regular.setFamilies(families);
    regular.setPixelSize(pixels);
    const double average = QFontMetricsF(regular).horizontalAdvance(kAlphabet) / kAlphabet.size();
    if (average > 0)
      it->second = std::clamp(
          static_cast<int>(std::lround(100.0 * kDesignLetterWidthPerPixel * pixels / average)), 50, 200);
  }
  return it->second;
}

}  // namespace

int font_pixels(double points) {
  return std::max(1, static_cast<int>(std::lround(points * kDesignDpi / 72.0)));
}

QFont screen_font(const forms::Font& font) {
  QFont f;
  const QStringList families{free_face(font.name), QStringLiteral("Liberation Sans"),
                             QStringLiteral("Sans Serif")};
  f.setFamilies(families);
  f.setPixelSize(font_pixels(font.size));
  f.setStretch(design_stretch(families, f.pixelSize()));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

QFont fixed_pitch_font(int pixels) {
  const auto asked_for = [pixels](const QString& family) {
    QFont f(family);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(pixels);
    return f;
  };
  // The faces the setup installs first: on a machine with more fonts the system's fixed face may be
  // one Qt does not take as fixed pitch (Noto Sans Mono), and its columns would stand apart.
  for (const QString& family : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")}) {
    const QFont f = asked_for(family);
    if (QFontInfo(f).fixedPitch()) return f;
  }
  QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  system.setPixelSize(pixels);
  if (QFontInfo(system).fixedPitch()) return system;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(family)) return asked_for(family);
  return system;
}

QString without_access_keys(const std::string& caption) {
  QString out;
  const QString in = qs(caption);
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size())
      ++i;
    else if (in[i] == '&')
      continue;
    out += in[i];
  }
  return out;
}

}  // namespace qtview
