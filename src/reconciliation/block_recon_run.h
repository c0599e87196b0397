#pragma once
// What one block reconciliation works with: the names the set-up form gives, and the values each
// stage leaves for the next (the mined volume, its level window, the grade-control polygons in it).
#include <array>
#include <string>

struct BlockReconRun {
  std::array<std::string, 4> models;  // block models 1 to 4; empty: no model
  std::string previous_surface;       // base names of the surveyed surfaces ("080524")
  std::string current_surface;
  std::string polygons;         // grade-control polygons (perimeter file)
  std::string footprint;        // mining footprint perimeter
  std::string surveyed_volume;  // the set-up form's surveyed volume (m3), as typed

  double mined_volume = 0;  // total VOLW of the mined-volume model _tseam
  double lowest_level = 0;  // lowest and highest ZC of its cells
  double highest_level = 0;
  int polygon_count = 0;  // grade-control polygons inside the footprint and the level window

  bool named(std::size_t i) const { return !models[i].empty(); }
  // The re-blocked copy of model i (from 0): the name with "x" appended.
  std::string reblocked(std::size_t i) const { return models[i] + "x"; }

  // The level window: 20 m below the lowest and above the highest cell centre.
  double window_bottom() const { return lowest_level - 20; }
  double window_top() const { return highest_level + 20; }
};

// Which part of the run is working, for the message that tells the user where it stopped.
struct ReconProgress {
  std::string step;
  std::string reason;
};
