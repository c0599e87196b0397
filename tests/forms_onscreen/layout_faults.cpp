#include "forms_onscreen/layout_faults.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <algorithm>
#include <climits>
#include <map>

#include "platform/forms.h"
#include "platform/qt/form_window.h"
#include "platform/qt/units.h"

namespace forms_layout {

namespace {

using forms::Control;

// Shown as designed: the control and every container it sits in are visible.
bool shown(const Control& control) {
  for (const Control* at = &control; at; at = at->container())
    if (!at->visible()) return false;
  return true;
}

// Lines are drawn over whatever they cross; they hide nothing.
bool decoration(const Control& control) {
  return dynamic_cast<const forms::Line*>(&control) != nullptr;
}

std::string need_has(int need, int has) {
  return "needs " + std::to_string(need) + " px, has " + std::to_string(has);
}

// The room a caption is drawn in and the room it needs, for the kinds of control that carry one;
// an empty text when it fits.
std::string caption_fault(const QWidget* w) {
  const QFontMetrics metrics(w->font());
  if (auto* button = qobject_cast<const QPushButton*>(w)) {
    const QString text = button->text();
    if (text.isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // A button's caption wraps onto further lines where it is taller than one line.
    const QRect need = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                            Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    if (need.width() > room.width()) return "caption " + need_has(need.width(), room.width()) + " across";
    if (need.height() > room.height()) return "caption " + need_has(need.height(), room.height()) + " down";
    return {};
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    auto* button = static_cast<const QAbstractButton*>(w);
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
    const QRect room = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    const QRect need = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                            Qt::TextWordWrap | Qt::TextShowMnemonic, button->text());
    if (need.width() > room.width()) return "caption " + need_has(need.width(), room.width()) + " across";
    if (need.height() > room.height()) return "caption " + need_has(need.height(), room.height()) + " down";
    return {};
  }
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect need = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX), flags, label->text());
    if (need.width() > room.width()) return "caption " + need_has(need.width(), room.width()) + " across";
    if (need.height() > room.height()) return "caption " + need_has(need.height(), room.height()) + " down";
    return {};
  }
  if (auto* frame = qobject_cast<const QGroupBox*>(w)) {
    if (frame->title().isEmpty()) return {};
    // The caption sits in the frame's top line, 8 px in from either side.
    const int need =
        metrics.horizontalAdvance(qtview::without_access_keys(frame->title().toStdString())) + 16;
    if (need > frame->width()) return "caption " + need_has(need, frame->width()) + " across";
    return {};
  }
  if (auto* bar = w->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->sizeHint().width() > w->width())
      return "tabs " + need_has(bar->sizeHint().width(), w->width()) + " across";
  }
  return {};
}

// The room a container gives its controls: a frame's inside its border lines (a control may sit on
// its top line, as a caption does); a form's or another container's whole area, give or take a pixel
// (twips that round to one pixel more hide nothing).
QRect room_in(const QWidget* container) {
  if (qobject_cast<const QGroupBox*>(container)) return container->rect().adjusted(2, 0, -3, -3);
  return container->rect().adjusted(-1, -1, 1, 1);
}

}  // namespace

std::vector<std::string> layout_faults(const forms::Form& form, const qtview::FormWindow& window) {
  std::vector<std::string> faults;
  std::map<const QWidget*, const Control*> control_of;
  for (Control* c : form.controls())
    if (QWidget* w = window.widget(*c); w && shown(*c) && !decoration(*c)) control_of[w] = c;

  for (const auto& [w, c] : control_of) {
    const std::string name = c->display_name();
    if (!room_in(w->parentWidget()).contains(w->geometry()))
      faults.push_back(name + ": outside its " + (c->container() ? "container" : "form"));
    if (const std::string fault = caption_fault(w); !fault.empty()) faults.push_back(name + ": " + fault);
  }

  // Siblings that overlap: the one drawn first lies under the other. Edges that share a pixel row
  // or column hide nothing.
  for (const auto& [w, c] : control_of) {
    const auto siblings = w->parentWidget()->children();
    for (QObject* other : siblings.mid(siblings.indexOf(const_cast<QWidget*>(w)) + 1)) {
      auto it = control_of.find(qobject_cast<QWidget*>(other));
      if (it == control_of.end()) continue;
      const QRect shared = w->geometry() & it->first->geometry();
      if (shared.width() > 1 && shared.height() > 1)
        faults.push_back(c->display_name() + ": under " + it->second->display_name());
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

}  // namespace forms_layout
