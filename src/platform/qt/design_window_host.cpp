#include "platform/qt/design_window_host.h"

#include "platform/qt/design_window_view.h"

namespace qtview {

DesignWindowHost::DesignWindowHost() = default;
DesignWindowHost::~DesignWindowHost() = default;

DesignWindowView& DesignWindowHost::view() {
  if (!view_) view_ = std::make_unique<DesignWindowView>();
  return *view_;
}

void DesignWindowHost::show() {
  view().show_window();
  // Brought up to look at what a step loaded: framed on it when it lies elsewhere than what was framed.
  view().frame_new_contents();
}

platform::UserTaskEnd DesignWindowHost::run(const platform::UserTask& task) {
  return view().run_task(task);
}

void DesignWindowHost::changed() {
  // Nothing to draw until the window has been shown.
  if (view_) view_->contents_changed();
}

}  // namespace qtview
