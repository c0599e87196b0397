#pragma once
// Hole draping: the points of the design window, one per planned blast hole, become blast-hole
// strings - two points per hole (PTN 1 the collar on the topography, PTN 2 the toe one subdrill below
// the bench level or below a base surface), COLOUR 55, PVALUE the hole number in the order the window
// writes its points, LENTE the hole length. Holes not longer than the minimum drill length are
// dropped. The finished strings are _TMPDTM4, shown with the working perimeter _tmpper, the topography
// and the perimeter surface. Holes the ground does not allow are refused: when no hole comes out, the
// chain reads the collars it projected to name the ground, and puts the grid's points back. So it does
// when a hole would be longer than a blast hole is drilled (a bench level far below the ground).
#include <optional>
#include <string>

namespace platform {
class DatamineObject;
}

enum class DrapeMode {
  drape_capped,    // top on the topography but never above the bench level + 10 m; toe at bench - subdrill
  drape_to_bench,  // top on the topography; toe at bench - subdrill
  drape_two_surfaces,  // top on the topography; toe on a base surface - subdrill
};

inline constexpr double kBenchHeight = 10;
// The longest blast hole, in metres: also the most the design form's length boxes take.
inline constexpr double kLongestHole = 100;

struct DrapeDepths {
  double bench_level = 0;
  double subdrill = 0;
  double minimum_length = 0;
};

// Which waits the chain makes: every step's, or only those after the projection, the lengths, the
// minimum length and the display (the single-pass design).
enum class DrapeWaits { every_step, single_pass };

struct DrapeRequest {
  DrapeMode mode = DrapeMode::drape_capped;
  double start_elevation = 3300;  // the provisional ZP of every point before the projection
  DrapeDepths depths;
  std::string base_triangles;  // the base surface, drape_two_surfaces only
  std::string base_points;
  DrapeWaits waits = DrapeWaits::every_step;
};

// The three depths from the design form's boxes; nothing when one is not a number.
struct DrapeBoxes {
  std::string bench_level, subdrill, minimum_length;
};
std::optional<DrapeDepths> drape_depths(const DrapeBoxes& boxes);

// What the chain made: the holes, and when it made none, why, with the bench level and the ground at
// the grid's points named (or the longest hole, when holes longer than kLongestHole were refused). A chain
// that made no hole shows the grid's points again in the design window, as they were before it, rather than
// leave the window emptied.
struct DrapeOutcome {
  std::size_t holes = 0;
  std::string refusal;
  // With holes made, how many others were left out as no longer than the minimum drill length, in the
  // person's words ("14 blast holes were made; 3 holes ..."); empty when none was.
  std::string left_out;
};

// Sends the chain through `dm`. An error of a command ends it there; the caller's handler reports it.
DrapeOutcome drape_holes(platform::DatamineObject& dm, const DrapeRequest& request);
