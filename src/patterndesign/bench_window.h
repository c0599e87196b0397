#pragma once
// The bench that the bench view shows: its level and the two vertical windows cut around it, with
// the bounds as the selection texts of the commands carry them.
#include <optional>
#include <string>
#include <string_view>

struct BenchWindow {
  std::string bench_text;  // the level as typed (trimmed): goes into 'ZP=', oblk_<bench>_p and g_project_area
  double level = 0;        // L
  double half_height = 0;  // D
  // The window of the geological layers and models: L - D .. L + D.
  double lower() const { return level - half_height; }
  double upper() const { return level + half_height; }
  // The window of the perimeters of the bench: L - 1 .. L + 1.
  double perimeter_lower() const { return level - 1; }
  double perimeter_upper() const { return level + 1; }
};

// The bench of a bench-level text and a half-height text. The level must be a plain number (it
// becomes part of a file name and of command texts); nothing otherwise. The half-height is the
// leading number of its text (0 without one).
std::optional<BenchWindow> bench_window(std::string_view level_text, std::string_view half_height_text);

// A bound as a selection carries it: a blank before a value that is not negative, a minus sign
// otherwise, no zero before the point (" 3860", "-110", " .5", "-.5").
std::string bound_text(double value);
