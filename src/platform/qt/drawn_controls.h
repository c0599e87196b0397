#pragma once
// How the designed controls are drawn, with Qt alone: a line, a frame, a command button, a check box
// and an option button as the windows were designed with them. The view's widgets are these, and a
// program that builds one of the windows with Qt alone (the start's yardstick) draws it with them too.
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QPoint>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>

namespace qtview {

// A line between two points of the widget, in a colour and a width.
class LineWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QPoint from, to;
  QColor color;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A frame as the windows were designed with it: an etched border whose top line runs through the
// middle of the caption, and the controls placed from the frame's top-left corner. It covers what lies
// behind it with its own back colour.
class FrameWidget : public QGroupBox {
 public:
  explicit FrameWidget(QWidget* parent) : QGroupBox(parent) { setAutoFillBackground(true); }

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Check boxes and option buttons with the indicator the windows were designed around: a 13-pixel box
// (a 12-pixel circle) and 4 pixels before the caption, so that a caption has the room it was given.
class DesignIndicatorStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

// The one indicator style of the program's check boxes and option buttons, owned by the application.
QStyle* design_indicator_style();

// A command button whose caption wraps onto further lines when it is wider than the button, as the
// windows were designed with it.
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A check box or option button whose caption wraps onto further lines beside its indicator when it is
// wider than the control, as the windows were designed with it.
template <class Box, QStyle::SubElement kContents, QStyle::ControlElement kControl>
class WrappingBox : public Box {
 public:
  explicit WrappingBox(QWidget* parent) : Box(parent) { this->setStyle(design_indicator_style()); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QRect room = this->style()->subElementRect(kContents, &option, this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (this->fontMetrics().boundingRect(room, flags, this->text()).width() <= room.width()) {
      Box::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    option.text.clear();
    painter.drawControl(kControl, option);
    painter.drawItemText(room, flags | Qt::TextWordWrap, this->palette(), this->isEnabled(), this->text(),
                         this->foregroundRole());
  }
};
using CheckBoxWidget = WrappingBox<QCheckBox, QStyle::SE_CheckBoxContents, QStyle::CE_CheckBox>;

}  // namespace qtview
