#pragma once
// The Qt view: draws every shown form in a window of its own (child windows inside the background
// window), keeps the windows in step with the models, and runs modal shows in a nested event loop.
#include <QEventLoop>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/qt/form_window.h"
#include "platform/qt/window_placement.h"

namespace qtview {

class QtView : public forms::View {
 public:
  QtView() = default;
  ~QtView() override;

  // The window of a form, nullptr while it has none (not yet shown, or unloaded).
  FormWindow* window(const forms::Form& form) const;
  // What the screen shows of a form: its window, or for a child window its frame in the background window.
  QWidget* top_widget(const forms::Form& form) const;
  // The first time a window is shown (the first window of the form named `form_name`, when one is
  // named), `callback` runs once the event loop has drawn it.
  void on_first_window(std::function<void(forms::Form&)> callback, std::string form_name = {}) {
    first_window_ = std::move(callback);
    first_window_form_ = std::move(form_name);
  }

  void form_shown(forms::Form& form) override;
  void form_hidden(forms::Form& form) override;
  void form_unloaded(forms::Form& form) override;
  void form_changed(forms::Form& form) override;
  void control_changed(forms::Control& control) override;
  void focus(forms::Control& control) override;
  void refresh(forms::Form& form) override;
  void run_modal(forms::Form& form) override;
  void popup_menu(forms::Form& form, forms::Menu& menu) override;
  void program_ended() override;
  void beep() override;
  forms::FrameSize window_frame(const forms::Form& form) const override;

  // Places every shown form again by the placement rule (window_placement.h): the design window came up.
  void place_shown_forms();

 private:
  FormWindow& ensure_window(forms::Form& form);
  void end_modal_loops(const forms::Form& form);
  // Whether a child window of the background window waits in a modal show.
  bool child_modal_show_runs() const;
  void hide_background_kept_for_child();
  // Raises the shown windows of their own (not the main window) above the background window.
  void keep_background_below();
  // The main window just shown goes under the background window while that holds step forms on the
  // screen: they wait for the person.
  void keep_step_forms_above_main();
  // Modal while a modal show of the form goes on, else modeless.
  Qt::WindowModality modality_of(const forms::Form& form) const;

  // Placement (qt_view_placement.cpp): a form shown or moved by the program is placed once the event
  // loop runs, so that a step's own arrangement of its windows is placed as a whole.
  void schedule_placement(const forms::Form& form);
  void place_pending();
  void place(forms::Form& form, const std::set<const forms::Form*>& not_yet);
  WindowInSight in_sight(const forms::Form& form) const;
  void watch_area(FormWindow& background);

  std::map<const forms::Form*, FormWindow*> windows_;
  std::map<const forms::Form*, std::vector<QEventLoop*>> modal_loops_;
  std::function<void(forms::Form&)> first_window_;
  std::string first_window_form_;
  std::vector<const forms::Form*> pending_placement_;
  QObject placement_context_;  // the pending placement's timer goes with the view
  bool placing_ = false;
};

}  // namespace qtview
