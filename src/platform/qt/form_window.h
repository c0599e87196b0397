#pragma once
// The window of one form: its client area at the form's twip size, one widget per control, the menu
// bar, and for the background window the area its child windows live in.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

#include "platform/forms.h"

namespace qtview {

class FormWindow : public QMainWindow {
 public:
  FormWindow(forms::Form& form, QWidget* parent = nullptr);

  forms::Form& form() const { return form_; }
  // Shows the form's own properties (caption, place, size, colour, on-top state).
  void sync_form();
  // Shows a control's values in its widget or menu item.
  void sync_control(forms::Control& control);
  QWidget* widget(const forms::Control& control) const;
  // Where child windows go (the background window only; nullptr otherwise).
  QMdiArea* mdi_area() const { return mdi_area_; }
  // Shows the items under `menu` as a popup at the mouse.
  void popup(forms::Menu& menu);
  // A child window: `sub` is its frame in the background window, which takes the form's place and
  // size from now on, and whose moves by the user the form follows.
  void adopt_frame(QMdiSubWindow* sub);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  // Tab moves through the controls in their TabIndex order.
  void set_tab_order();
  void build_menu_bar();
  using Actions = std::map<const forms::Menu*, QAction*>;
  void fill_menu(QMenu* menu, forms::Menu& parent, Actions& actions);
  // Choosing the action clicks the menu item.
  void connect_command(QAction* action, forms::Menu& item);
  void sync_menu(forms::Menu& menu, QAction* action);
  void layout_docked();
  void remember_place();
  // The frame of a child window in the background window; nullptr for other windows.
  QMdiSubWindow* sub_window() const;
  Qt::WindowFlags flags() const;

  forms::Form& form_;
  QWidget* client_ = nullptr;
  QMdiArea* mdi_area_ = nullptr;
  std::map<const forms::Control*, QWidget*> widgets_;
  Actions actions_;  // the menu bar's
  bool syncing_ = false;
};

}  // namespace qtview
