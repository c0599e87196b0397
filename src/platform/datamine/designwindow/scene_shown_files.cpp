// The drillholes and the block model of the design window's scene: files the window shows, read
// for drawing, their samples and cells coloured by a field with a legend.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "base/text_rules.h"
#include "platform/datamine/designwindow/drawn_model_cells.h"
#include "platform/datamine/designwindow/hole_traces.h"
#include "platform/datamine/designwindow/scene_cuts.h"
#include "platform/datamine/designwindow/scene_parts.h"
#include "platform/datamine/designwindow/window_objects.h"

namespace platform::dm {

namespace {

// Fields that place a sample or a cell rather than describe it: never offered for colouring.
const std::set<std::string> kPlacingFields{
    "X",      "Y",    "Z",    "FROM",   "TO",      "LENGTH",  "A0",      "B0", "XSTART", "YSTART",
    "ZSTART", "XEND", "YEND", "ZEND",   "XCOLLAR", "YCOLLAR", "ZCOLLAR", "XC", "YC",     "ZC",
    "XINC",   "YINC", "ZINC", "XMORIG", "YMORIG",  "ZMORIG",  "NX",      "NY", "NZ",     "IJK"};

// The numeric fields of a file that describe its records, in file order.
std::vector<std::string> describing_fields(const Table& table) {
  std::vector<std::string> fields;
  for (std::size_t f = 0; f < table.field_count(); ++f)
    if (table.is_numeric(f) && !kPlacingFields.count(base::to_upper(table.field(f).name)))
      fields.push_back(table.field(f).name);
  return fields;
}

// Adds the fields of one file to those offered, each name once.
void offer(const std::vector<std::string>& fields, std::vector<std::string>& offered) {
  for (const auto& f : fields)
    if (std::none_of(offered.begin(), offered.end(),
                     [&](const std::string& o) { return base::iequals(o, f); }))
      offered.push_back(f);
}

const NumberColumn* values_of(const Table& table, const std::string& field) {
  const int f = field.empty() ? -1 : table.find(field);
  return f >= 0 && table.is_numeric(static_cast<std::size_t>(f)) ? &table.numbers(static_cast<std::size_t>(f))
                                                                 : nullptr;
}

// The drillhole files and the model the window shows, read for drawing. A file the user colours in
// one colour is drawn in it and left out of the legend.
struct ShownFiles {
  struct Holes {
    std::size_t index;  // in the window's drillholes
    const Table* table;
    std::vector<SampleTrace> samples;
    std::optional<double> colour;
  };
  std::vector<Holes> holes;
  const Table* model = nullptr;
  std::optional<double> model_colour;
  std::vector<ModelCell> cells;
};

// Reads the files, offering their fields for colouring; a file that cannot be drawn is named in the
// scene's problems.
ShownFiles read_shown_files(const DesignWindow& window, SceneFiles& files, DesignScene& scene) {
  ShownFiles shown;
  const ObjectLooks looks(window);
  for (std::size_t index = 0; index < window.drillholes.size(); ++index) {
    const auto& name = window.drillholes[index];
    const auto& look = looks.of_file(ObjectKind::drillholes, name);
    if (look.hidden) continue;
    std::string problem;
    const Table* table = files.table(name, problem);
    if (table) {
      auto samples = sample_traces(*table, problem);
      if (problem.empty()) {
        offer(describing_fields(*table), scene.hole_fields);
        shown.holes.push_back({index, table, std::move(samples), look.colour});
        continue;
      }
      problem = name + ": " + problem;
    }
    scene.problems.push_back("drillholes " + problem);
  }
  const auto& model_look = looks.of_file(ObjectKind::model, window.model);
  if (window.model.empty() || model_look.hidden) return shown;
  shown.model_colour = model_look.colour;
  std::string problem;
  const Table* model = files.table(window.model, problem);
  if (!model) {
    scene.problems.push_back("model " + problem);
    return shown;
  }
  shown.cells = model_cells(*model, problem);
  if (!problem.empty()) {
    scene.problems.push_back("model " + window.model + ": " + problem);
    return shown;
  }
  shown.model = model;
  scene.cell_fields = describing_fields(*model);
  return shown;
}

// The classes of the fields chosen. The legend covers every sample and every cell of the files, so
// that it stays while the view moves; one field chosen for both (a grade) is classed over both, so
// that a hole and a cell of one colour hold like grades.
void choose_colours(const ShownFiles& shown, const SceneChoices& choices, DesignScene& scene) {
  const bool holes_by_field =
      std::any_of(shown.holes.begin(), shown.holes.end(), [](const auto& h) { return !h.colour; });
  const auto hole_field =
      holes_by_field ? colour_field(scene.hole_fields, choices.hole_field) : std::string();
  const auto cell_field = shown.model && !shown.model_colour
                              ? colour_field(scene.cell_fields, choices.cell_field)
                              : std::string();
  std::vector<double> hole_values, cell_values;
  for (const auto& h : shown.holes)
    if (const auto* v = h.colour ? nullptr : values_of(*h.table, hole_field))
      for (const auto& sample : h.samples) hole_values.push_back((*v)[sample.row]);
  if (const auto* v = shown.model ? values_of(*shown.model, cell_field) : nullptr)
    cell_values.assign(v->begin(), v->end());
  scene.shared_legend = !hole_field.empty() && !shown.holes.empty() && base::iequals(hole_field, cell_field);
  if (scene.shared_legend) {
    auto both = hole_values;
    both.insert(both.end(), cell_values.begin(), cell_values.end());
    scene.hole_colours = scene.cell_colours = ColourClasses(cell_field, both);
    return;
  }
  if (!hole_field.empty()) scene.hole_colours = ColourClasses(hole_field, hole_values);
  if (!cell_field.empty()) scene.cell_colours = ColourClasses(cell_field, cell_values);
}

void add_samples(const ShownFiles& shown, const ViewCamera& camera, double half_width, DesignScene& scene) {
  const bool clipped = clips(camera, half_width);
  for (const auto& h : shown.holes) {
    const auto* v = values_of(*h.table, scene.hole_colours.field());
    for (const auto& sample : h.samples) {
      const Rgb colour = h.colour ? colour_of_code(*h.colour)
                         : v      ? scene.hole_colours.colour_of((*v)[sample.row])
                                  : kForeground;
      if (!clipped) {
        scene.hole_samples.push_back({sample.from, sample.to, colour});
      } else if (const auto part = clip_to_slab(sample.from, camera.to_view(sample.from)[2], sample.to,
                                                camera.to_view(sample.to)[2], half_width)) {
        scene.hole_samples.push_back({part->first, part->second, colour});
      } else {
        continue;
      }
      scene.hole_sources.push_back({h.index, sample.row});
    }
  }
}

void add_cells(const ShownFiles& shown, const ViewCamera& camera, double half_width, DesignScene& scene) {
  if (!shown.model) return;
  const auto* values = values_of(*shown.model, scene.cell_colours.field());
  struct Shown {
    double height;
    SceneCell cell;
    std::size_t row;
  };
  std::vector<Shown> cells;
  for (const auto& [cell, r] : shown.cells) {
    if (const auto corners = cell_in_view(cell, camera, half_width)) {
      const Rgb colour = shown.model_colour ? colour_of_code(*shown.model_colour)
                         : values           ? scene.cell_colours.colour_of((*values)[r])
                                            : kForeground;
      cells.push_back({cell.centre[2], {*corners, colour}, r});
    }
  }
  // Cells over one another in a plan: the highest is drawn last, on top, as seen from above.
  if (camera.kind() == ViewKind::Plan)
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Shown& a, const Shown& b) { return a.height < b.height; });
  scene.cells.reserve(scene.cells.size() + cells.size());
  scene.cell_rows.resize(scene.cells.size());
  for (auto& c : cells) {
    scene.cells.push_back(c.cell);
    scene.cell_rows.push_back(c.row);
  }
}

}  // namespace

void add_shown_files(const DesignWindow& window, const ViewCamera& camera, const SceneChoices& choices,
                     SceneFiles& files, DesignScene& scene) {
  const auto shown = read_shown_files(window, files, scene);
  choose_colours(shown, choices, scene);
  add_cells(shown, camera, choices.half_width, scene);
  add_samples(shown, camera, choices.half_width, scene);
}

}  // namespace platform::dm
