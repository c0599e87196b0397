#pragma once
// The design window's query: what lies under a click and the fields of its record. The string
// vertex, point or drillhole sample drawn nearest the click within the pick's reach, else the model
// cell drawn under it (the one on top); nothing when none is there.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/datamine/designwindow/design_scene.h"
#include "platform/datamine/designwindow/scene_files.h"
#include "platform/datamine/designwindow/view_camera.h"

namespace platform::dm {

struct QueryAnswer {
  ObjectKind kind = ObjectKind::strings;
  std::string what;        // "String PVALUE 2 of pera, point 3", "Cell of A1_krig_ALL1, record 15"
  std::string table;       // the file the record is in, to open as a table ("" for what the window made)
  std::size_t record = 0;  // its record in that file, from 1 (0 when it has none there)
  std::vector<std::pair<std::string, std::string>> fields;  // name and value, in the file's order
};

// `scene` is what the window draws through `camera` (build_scene); `at` a point of the screen and
// `pixels` the pick's reach.
std::optional<QueryAnswer> query_at(const DesignWindow& window, const DesignScene& scene,
                                    const ViewCamera& camera, SceneFiles& files, ScreenPoint at,
                                    double pixels);

}  // namespace platform::dm
