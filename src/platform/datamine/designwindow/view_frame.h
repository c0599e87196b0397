#pragma once
// Where a look at everything the design window shows stands: the box round all of it in three
// dimensions (strings, points, wireframes, drillhole samples, the model's cells; what the window's
// list hides left out), and the height of a plan that shows it. A plan shows all the data projected
// onto it but cuts the model at its height, so a plan beside the model shows no cell: a model at 1150 m
// seen from a plan at 0 m is not there.
#include <optional>

#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/scene_files.h"

namespace platform::dm {

struct Box3 {
  Vector3 low{0, 0, 0}, high{0, 0, 0};
  bool empty = true;
  // A point with an absent or an endless coordinate is left out.
  void add(const Vector3& p);
  Vector3 middle() const;
  double largest_side() const;
};

Box3 data_box(const DesignWindow& window, SceneFiles& files);

// The height at which a plan cuts the most cells of the model shown (of several such heights the
// one nearest the model's middle); nothing without a model shown.
std::optional<double> model_level(const DesignWindow& window, SceneFiles& files);

// The height of a plan that frames everything: `current` while it shows what there is at its height
// (it cuts a cell of the model shown; without a model, it lies within the data's heights widened by
// `half_width`, the clip), else the model's level, else the middle height of the strings, points and
// wireframes (where zoom-all-graphics puts the view plane), else the middle of the data, else
// `current` or 0.
double framed_plan_height(const DesignWindow& window, SceneFiles& files, std::optional<double> current,
                          double half_width);

// Whether the data no longer lies where a view framed it: a side of the box moved by more than a
// twentieth of the box's size (a step loaded other data), or the data came or went.
bool frame_is_stale(const Box3& framed, const Box3& now);

}  // namespace platform::dm
