// The mapping package's application and plot documents: maps added to a document, the printed
// picture (SVG) and the saved plot file.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"
#include "platform/desktop.h"
#include "platform/surfer.h"

namespace office {

namespace {

constexpr int kBands = 10;        // filled contours: equal bands between the grid's lowest and highest value
constexpr double kWidthPx = 800;  // the picture's width

void write_text(std::string_view windows_path, const std::string& content) {
  try {
    base::write_file(base::resolve(windows_path), content);
  } catch (const base::RuntimeError& e) {
    base::raise_error(1004, "Cannot write " + std::string(windows_path) + ": " + e.description());
  }
}

// Blue for the lowest band to red for the highest.
std::string band_colour(int band) {
  const double t = kBands > 1 ? static_cast<double>(band) / (kBands - 1) : 0;
  const auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  std::ostringstream out;
  out << "rgb(" << channel(t) << ',' << channel(1 - std::abs(2 * t - 1)) << ',' << channel(1 - t) << ')';
  return out.str();
}

std::string without_extension(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return path;
  return path.substr(0, dot);
}

}  // namespace

ContourOverlay& ContourMap::overlays(int index) {
  if (index != 1) base::raise_error(9, "A contour map has one overlay");
  return overlay;
}

void PlotDocument::add_base_map(std::string_view import_file_name) {
  auto lines = read_dxf_lines(import_file_name);
  base_map_paths_.push_back(base::absolute_path(import_file_name).text());
  base_maps_.push_back(std::move(lines));
}

ContourMap& PlotDocument::add_contour_map(std::string_view grid_file_name) {
  auto map = std::make_unique<ContourMap>();
  map->grid = read_grid(grid_file_name);
  map->grid_path = base::absolute_path(grid_file_name).text();
  contour_maps_.push_back(std::move(map));
  return *contour_maps_.back();
}

std::string PlotDocument::svg() const {
  double x_lo = 1e300, x_hi = -1e300, y_lo = 1e300, y_hi = -1e300;
  const auto extend = [&](double x, double y) {
    x_lo = std::min(x_lo, x);
    x_hi = std::max(x_hi, x);
    y_lo = std::min(y_lo, y);
    y_hi = std::max(y_hi, y);
  };
  for (const auto& map : base_maps_)
    for (const auto& s : map) extend(s.from.x, s.from.y), extend(s.to.x, s.to.y);
  for (const auto& c : contour_maps_)
    extend(c->grid.x_min, c->grid.y_min), extend(c->grid.x_max, c->grid.y_max);
  if (x_lo > x_hi) x_lo = y_lo = 0, x_hi = y_hi = 1;
  const double span = std::max({x_hi - x_lo, y_hi - y_lo, 1e-9});
  const double scale = kWidthPx / span;
  const auto px = [&](double x) { return (x - x_lo) * scale; };
  const auto py = [&](double y) { return (y_hi - y) * scale; };  // north up
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::lround((x_hi - x_lo) * scale) + 1
      << "\" height=\"" << std::lround((y_hi - y_lo) * scale) + 1 << "\">\n<title>" << name_ << "</title>\n";
  for (const auto& c : contour_maps_) {
    const Grid& g = c->grid;
    if (!c->overlay.fill_contours) continue;
    const auto [z_lo, z_hi] = std::minmax_element(g.z.begin(), g.z.end());
    const double dx = (g.x_max - g.x_min) / (g.nx - 1), dy = (g.y_max - g.y_min) / (g.ny - 1);
    for (int row = 0; row + 1 < g.ny; ++row)
      for (int col = 0; col + 1 < g.nx; ++col) {
        const double mean =
            (g.at(col, row) + g.at(col + 1, row) + g.at(col, row + 1) + g.at(col + 1, row + 1)) / 4;
        const int band =
            *z_hi > *z_lo ? std::min(kBands - 1, static_cast<int>((mean - *z_lo) / (*z_hi - *z_lo) * kBands))
                          : 0;
        const double x = g.x_min + col * dx, y = g.y_min + (row + 1) * dy;
        out << "<rect x=\"" << px(x) << "\" y=\"" << py(y) << "\" width=\"" << dx * scale + 0.5
            << "\" height=\"" << dy * scale + 0.5 << "\" fill=\"" << band_colour(band) << "\"/>\n";
      }
  }
  for (const auto& map : base_maps_)
    for (const auto& s : map)
      out << "<line x1=\"" << px(s.from.x) << "\" y1=\"" << py(s.from.y) << "\" x2=\"" << px(s.to.x)
          << "\" y2=\"" << py(s.to.y) << "\" stroke=\"black\" stroke-width=\"2\"/>\n";
  out << "</svg>\n";
  return out.str();
}

std::string PlotDocument::print_out() {
  const std::string picture =
      (path_.empty() ? base::cur_dir() + "\\" + name_ : without_extension(path_)) + ".svg";
  write_text(picture, svg());
  if (!desktop::open_document(picture))
    base::raise_error(1004, "The plot " + picture + " could not be handed to the desktop");
  return picture;
}

void PlotDocument::save_as(std::string_view windows_path) {
  std::ostringstream out;
  out << "KOVESTRA PLOT 1\r\n";
  for (const auto& path : base_map_paths_) out << "BASEMAP " << path << "\r\n";
  for (const auto& c : contour_maps_)
    out << "CONTOURS " << (c->overlay.fill_contours ? "FILLED " : "LINES ") << c->grid_path << "\r\n";
  write_text(windows_path, out.str());
  path_ = base::absolute_path(windows_path).text();
}

PlotDocument& SurferApplication::add_document() {
  documents_.push_back(std::make_unique<PlotDocument>("Plot" + std::to_string(documents_.size() + 1)));
  return *documents_.back();
}

void SurferApplication::grid_data(std::string_view data_file, std::string_view out_grid) {
  write_grid(out_grid, grid_points(read_dxf_points(data_file)));
}

std::unique_ptr<SurferApplication> create_surfer(std::string_view progid) {
  if (!base::iequals(progid, kSurferApplication))
    base::raise_error(429, "ActiveX component can't create object");
  return std::make_unique<SurferApplication>();
}

}  // namespace office
