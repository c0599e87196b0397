/*
 * Paints lines, captioned frames and push buttons, and supplies fixed indicator sizes for check
 * boxes and option buttons. Each paint method works from the widget's current palette, font or
 * fields. What needs no special treatment goes back to Qt's own drawing.
 */
#include "platform/qt/drawn_controls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

namespace qtview {

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(color, width));
  p.drawLine(from, to);
}

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics metrics(font());
  // With a 16-pixel font the top line lies at 8, halfway down the caption. The 2 pixels off the
  // right and bottom leave room for the light copy drawn one pixel further on.
  const QRect box = rect().adjusted(0, metrics.height() / 2, -2, -2);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(box);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(box.translated(1, 1));
  if (title().isEmpty()) return;
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
  const QRect caption =
      metrics.boundingRect(QRect(8, 0, width() - 16, metrics.height()), flags, title()).adjusted(-2, 0, 2, 0);
  // Blanks the border behind the caption, so this must follow the lines and precede the text.
  p.fillRect(caption, palette().color(QPalette::Window));
  style()->drawItemText(&p, caption.adjusted(2, 0, 0, 0), flags, palette(), isEnabled(), title(),
                        QPalette::WindowText);
}

int DesignIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                      const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return 13;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return 12;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return 4;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QStyle* design_indicator_style() {
  // Becomes null when the application deletes the style, so a later call makes a new one.
  static QPointer<QStyle> style;
  if (!style) {
    style = new DesignIndicatorStyle;
    style->setParent(qApp);  // goes with the window system
  }
  return style;
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  // Buttons with an icon, or whose caption fits, are drawn by Qt.
  if (!option.icon.isNull() || fontMetrics().boundingRect(room, flags, text()).width() <= room.width()) {
    QPushButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  // The style draws an empty button; the wrapped caption goes on top.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.drawItemText(room, flags | Qt::TextWordWrap, palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace qtview
