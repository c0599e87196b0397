// The mapping package's data: DXF lines and points, the inverse-distance grid and the grid file.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/surfer.h"

namespace office {

namespace {

std::string read_whole(std::string_view windows_path) {
  if (!base::file_exists(windows_path))
    base::raise_error(1004, "The file " + base::absolute_path(windows_path).text() + " does not exist");
  base::InputStream in(base::resolve(windows_path));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entities of a DXF file as group code and value pairs, entity by entity.
struct Entity {
  std::string type;
  std::map<int, double> numbers;
};

std::vector<Entity> read_entities(std::string_view windows_path) {
  std::istringstream in(read_whole(windows_path));
  std::vector<Entity> entities;
  std::string code_line, value;
  bool in_entities = false;
  const auto clean = [](std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = base::trim(line);
  };
  while (std::getline(in, code_line) && std::getline(in, value)) {
    clean(code_line);
    clean(value);
    const auto code = base::parse_number(code_line);
    if (!code) base::raise_error(1004, "The file " + std::string(windows_path) + " is not a DXF drawing");
    if (*code == 2 && value == "ENTITIES") in_entities = true;
    if (*code == 0) {
      if (value == "ENDSEC")
        in_entities = false;
      else if (in_entities)
        entities.push_back({value, {}});
      continue;
    }
    if (in_entities && !entities.empty())
      if (auto number = base::parse_number(value)) entities.back().numbers[static_cast<int>(*code)] = *number;
  }
  return entities;
}

std::string grid_number(double value) {
  std::ostringstream out;
  out << std::setprecision(10) << value;
  return out.str();
}

}  // namespace

std::vector<Segment> read_dxf_lines(std::string_view windows_path) {
  std::vector<Segment> lines;
  for (auto& e : read_entities(windows_path)) {
    if (e.type != "LINE") continue;
    lines.push_back(
        {{e.numbers[10], e.numbers[20], e.numbers[30]}, {e.numbers[11], e.numbers[21], e.numbers[31]}});
  }
  return lines;
}

std::vector<DataPoint> read_dxf_points(std::string_view windows_path) {
  // Points at one X and Y are one point with the mean of their values.
  std::map<std::pair<double, double>, std::pair<double, int>> sums;
  const auto add = [&sums](double x, double y, double z) {
    auto& [sum, count] = sums[{x, y}];
    sum += z;
    ++count;
  };
  for (auto& e : read_entities(windows_path)) {
    if (e.type == "LINE") {
      add(e.numbers[10], e.numbers[20], e.numbers[30]);
      add(e.numbers[11], e.numbers[21], e.numbers[31]);
    } else if (e.type == "POINT") {
      add(e.numbers[10], e.numbers[20], e.numbers[30]);
    }
  }
  std::vector<DataPoint> points;
  for (const auto& [xy, sum] : sums) points.push_back({xy.first, xy.second, sum.first / sum.second});
  return points;
}

Grid grid_points(const std::vector<DataPoint>& points) {
  if (points.empty()) base::raise_error(1004, "There are no data points to grid");
  Grid grid;
  const auto [x_lo, x_hi] = std::minmax_element(
      points.begin(), points.end(), [](const DataPoint& a, const DataPoint& b) { return a.x < b.x; });
  const auto [y_lo, y_hi] = std::minmax_element(
      points.begin(), points.end(), [](const DataPoint& a, const DataPoint& b) { return a.y < b.y; });
  grid.x_min = x_lo->x;
  grid.x_max = x_hi->x;
  grid.y_min = y_lo->y;
  grid.y_max = y_hi->y;
  const double width = grid.x_max - grid.x_min, height = grid.y_max - grid.y_min;
  if (width <= 0 || height <= 0) base::raise_error(1004, "The data points span no area to grid");
  const double spacing = std::max(width, height) / 50;
  grid.nx = static_cast<int>(std::lround(width / spacing)) + 1;
  grid.ny = static_cast<int>(std::lround(height / spacing)) + 1;
  grid.x_max = grid.x_min + (grid.nx - 1) * spacing;
  grid.y_max = grid.y_min + (grid.ny - 1) * spacing;
  grid.z.reserve(static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.ny));
  for (int row = 0; row < grid.ny; ++row)
    for (int col = 0; col < grid.nx; ++col) {
      const double x = grid.x_min + col * spacing, y = grid.y_min + row * spacing;
      double weights = 0, sum = 0;
      bool on_point = false;
      for (const auto& p : points) {
        const double d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (d2 < 1e-12 * spacing * spacing) {
          sum = p.z;
          on_point = true;
          break;
        }
        weights += 1 / d2;
        sum += p.z / d2;
      }
      grid.z.push_back(on_point ? sum : sum / weights);
    }
  return grid;
}

void write_grid(std::string_view windows_path, const Grid& grid) {
  const auto [z_lo, z_hi] = std::minmax_element(grid.z.begin(), grid.z.end());
  std::ostringstream out;
  out << "DSAA\r\n"
      << grid.nx << ' ' << grid.ny << "\r\n"
      << grid_number(grid.x_min) << ' ' << grid_number(grid.x_max) << "\r\n"
      << grid_number(grid.y_min) << ' ' << grid_number(grid.y_max) << "\r\n"
      << grid_number(*z_lo) << ' ' << grid_number(*z_hi) << "\r\n";
  for (int row = 0; row < grid.ny; ++row) {
    for (int col = 0; col < grid.nx; ++col) out << (col ? " " : "") << grid_number(grid.at(col, row));
    out << "\r\n";
  }
  try {
    base::write_file(base::resolve(windows_path), out.str());
  } catch (const base::RuntimeError& e) {
    base::raise_error(1004, "Cannot write the grid " + std::string(windows_path) + ": " + e.description());
  }
}

Grid read_grid(std::string_view windows_path) {
  std::istringstream in(read_whole(windows_path));
  std::string tag;
  Grid grid;
  double z_lo = 0, z_hi = 0;
  in >> tag >> grid.nx >> grid.ny >> grid.x_min >> grid.x_max >> grid.y_min >> grid.y_max >> z_lo >> z_hi;
  if (!in || tag != "DSAA" || grid.nx < 2 || grid.ny < 2 || grid.nx > 100000 || grid.ny > 100000)
    base::raise_error(1004, "The file " + std::string(windows_path) + " is not a grid");
  const auto count = static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.ny);
  grid.z.resize(count);
  for (auto& z : grid.z)
    if (!(in >> z)) base::raise_error(1004, "The grid " + std::string(windows_path) + " is cut short");
  return grid;
}

}  // namespace office
