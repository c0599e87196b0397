#pragma once
// The conversions between the forms' design units and the screen: twips to pixels, designer colours
// to screen colours, designer fonts to screen fonts.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "platform/forms/control.h"

namespace qtview {

inline int px(int twips) {
  return twips / forms::kTwipsPerPixel;
}
inline int twips(int pixels) {
  return pixels * forms::kTwipsPerPixel;
}
inline QRect px(const forms::Rect& r) {
  return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
  return s.toStdString();
}

// A designer colour on the screen: a colour of its own, or the system colour from the palette.
QColor screen_color(forms::Color color);
// The windows were designed at 96 dots per inch, where 15 twips make a pixel. A designer font is drawn
// at the pixel size it had there (8.25 points: 11 pixels), whatever the screen's dots per inch, in a
// free face like the designer's, its letters narrowed or widened to the design face's average width,
// so that a caption takes the room its control was designed to give it.
inline constexpr int kDesignDpi = 96;
int font_pixels(double points);
QFont screen_font(const forms::Font& font);
// A face whose characters are all as wide, at `pixels`, for text laid out in columns (reports, logs).
// It is checked as resolved, since what a machine's "monospace" resolves to need not be fixed pitch.
QFont fixed_pitch_font(int pixels);
// A caption with its "&" access-key marks removed ("&&" stands for "&"), for widgets that show
// the text as it is.
QString without_access_keys(const std::string& caption);

}  // namespace qtview
