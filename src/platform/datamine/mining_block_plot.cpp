#include "platform/datamine/mining_block_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/colour_classes.h"
#include "platform/datamine/designwindow/colour_table.h"
#include "platform/datamine/designwindow/design_scene.h"

namespace platform::dm {

namespace {

// The field each plotted string carries its label in, and its width.
constexpr const char* kLabelField = "PLOTLABEL";
constexpr int kLabelWidth = 40;

// Fields that place a block's points or style its string: never its value.
const std::set<std::string> kStringFields{"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "SYMBOL", "LSTYLE"};

// The legend's heading: black.
constexpr double kHeadingColour = 16;

// The identifier plot's colours, one a block in turn: the plain colours but black.
constexpr int kIdentifierColours = 15;

struct Block {
  std::vector<std::size_t> rows;  // its records in the file, in order
};

std::size_t required(const Table& table, const char* name, const std::string& source) {
  const int f = table.find(name);
  if (f < 0 || !table.is_numeric(static_cast<std::size_t>(f)))
    reject(source + " has no numeric field " + name + ": it is not a file of block perimeters");
  return static_cast<std::size_t>(f);
}

// The blocks of the file: its records grouped by PVALUE, in the order each first appears.
std::vector<Block> blocks_of(const Table& table, std::size_t pvalue) {
  std::vector<Block> blocks;
  std::vector<double> seen;
  for (std::size_t r = 0; r < table.rows(); ++r) {
    const double v = table.number(pvalue, r);
    const auto at = std::find(seen.begin(), seen.end(), v);
    if (at == seen.end()) {
      seen.push_back(v);
      blocks.push_back({{r}});
    } else {
      blocks[static_cast<std::size_t>(at - seen.begin())].rows.push_back(r);
    }
  }
  return blocks;
}

// The numeric fields that describe a block rather than place its points.
std::vector<std::string> value_fields(const Table& table) {
  std::vector<std::string> fields;
  for (std::size_t f = 0; f < table.field_count(); ++f)
    if (table.is_numeric(f) && !kStringFields.count(base::to_upper(table.field(f).name)))
      fields.push_back(table.field(f).name);
  return fields;
}

std::string two_decimals(double value) {
  if (is_absent(value)) return "absent";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A string of the plot: `records` with their COLOUR and label.
Table plot_string(const Table& records, double colour, const std::string& label) {
  Table s = records;
  int c = s.find("COLOUR");
  if (c < 0 || !s.is_numeric(static_cast<std::size_t>(c))) {
    if (c >= 0) s.remove_field(static_cast<std::size_t>(c));
    c = static_cast<int>(s.add_field(Field("COLOUR")));
  }
  s.make_explicit(static_cast<std::size_t>(c));
  const auto l = s.add_field(Field(kLabelField, FieldType::Alpha, kLabelWidth));
  for (std::size_t r = 0; r < s.rows(); ++r) {
    s.set_number(static_cast<std::size_t>(c), r, colour);
    s.set_text(l, r, label);
  }
  return s;
}

void add_labelled(DesignWindow& window, const Table& string) {
  window.labels[window.add_string(string)] = kLabelField;
}

// The plan extent and the mean height of the blocks' points.
struct Extent {
  double x_min = std::numeric_limits<double>::max(), x_max = std::numeric_limits<double>::lowest();
  double y_min = std::numeric_limits<double>::max(), y_max = std::numeric_limits<double>::lowest();
  double z_mean = 0;
};

Extent extent_of(const Table& table, std::size_t xp, std::size_t yp, std::size_t zp) {
  Extent e;
  std::size_t counted = 0;
  for (std::size_t r = 0; r < table.rows(); ++r) {
    const double x = table.number(xp, r), y = table.number(yp, r), z = table.number(zp, r);
    if (is_absent(x) || is_absent(y) || is_absent(z)) continue;
    e.x_min = std::min(e.x_min, x);
    e.x_max = std::max(e.x_max, x);
    e.y_min = std::min(e.y_min, y);
    e.y_max = std::max(e.y_max, y);
    e.z_mean += (z - e.z_mean) / static_cast<double>(++counted);
  }
  if (counted == 0) reject("the blocks have no point with XP, YP and ZP");
  return e;
}

// A string of the plot's legend through the corners given, at height z.
Table legend_string(const std::vector<std::pair<double, double>>& corners, double z, double colour,
                    const std::string& label) {
  Table line({Field("PVALUE"), Field("XP"), Field("YP"), Field("ZP")});
  for (const auto& [x, y] : corners) {
    const auto r = line.add_row();
    line.set_number(0, r, 1);
    line.set_number(1, r, x);
    line.set_number(2, r, y);
    line.set_number(3, r, z);
  }
  return plot_string(line, colour, label);
}

// The legend of a value plot, right of the blocks from their top down: the field's name, then a line
// a class, a square in the class's colour with the class's range written beside it.
void add_legend(DesignWindow& window, const ColourClasses& classes, const Extent& e) {
  const double span = std::max({e.x_max - e.x_min, e.y_max - e.y_min, 1.0});
  const double size = span * 0.04, x = e.x_max + span * 0.08, text_x = x + size * 3.5;
  double y = e.y_max - size;
  add_labelled(window, legend_string({{text_x, y + size / 2}}, e.z_mean, kHeadingColour, classes.field()));
  for (const auto& c : classes.classes()) {
    y -= size * 1.8;
    const double code = nearest_colour_code(c.colour);
    window.add_string(
        legend_string({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, e.z_mean, code, c.label));
    add_labelled(window, legend_string({{text_x, y + size / 2}}, e.z_mean, code, c.label));
  }
}

}  // namespace

int nearest_colour_code(Rgb colour) {
  int best = 1;
  double best_distance = std::numeric_limits<double>::max();
  for (int code = 1; code <= kColourCodes; ++code) {
    const Rgb c = colour_of_code(code);
    const double dr = c.r - colour.r, dg = c.g - colour.g, db = c.b - colour.b;
    const double distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = code;
    }
  }
  return best;
}

void draw_mining_block_plot(DesignWindow& window, const Table& blocks, const std::string& source,
                            BlockPlotKind kind) {
  const auto pvalue = required(blocks, "PVALUE", source);
  const auto xp = required(blocks, "XP", source), yp = required(blocks, "YP", source),
             zp = required(blocks, "ZP", source);
  if (blocks.rows() == 0) reject(source + " holds no block");
  const auto groups = blocks_of(blocks, pvalue);
  const Extent extent = extent_of(blocks, xp, yp, zp);

  window.clear();
  if (kind == BlockPlotKind::Identifier) {
    const int id = blocks.find("BLOCKNO") >= 0 ? blocks.find("BLOCKNO") : static_cast<int>(pvalue);
    for (std::size_t b = 0; b < groups.size(); ++b) {
      const auto& rows = groups[b].rows;
      const double colour = 1 + static_cast<double>(b % kIdentifierColours);
      add_labelled(window,
                   plot_string(blocks.pick_rows(rows), colour,
                               base::trim(blocks.value_text(static_cast<std::size_t>(id), rows.front()))));
    }
  } else {
    const std::string field = colour_field(value_fields(blocks), "");
    if (field.empty()) reject(source + " has no numeric field of block values to plot");
    const auto f = static_cast<std::size_t>(blocks.find(field));
    std::vector<double> values;
    for (const auto& block : groups) values.push_back(blocks.number(f, block.rows.front()));
    const ColourClasses classes(field, values);
    for (std::size_t b = 0; b < groups.size(); ++b)
      add_labelled(window,
                   plot_string(blocks.pick_rows(groups[b].rows),
                               nearest_colour_code(classes.colour_of(values[b])), two_decimals(values[b])));
    add_legend(window, classes, extent);
  }
  ++window.zoom_all_requests;
  window.view_plane = extent.z_mean;
}

}  // namespace platform::dm
