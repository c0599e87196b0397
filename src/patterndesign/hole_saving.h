#pragma once
// "Save" of the design form (error 371): the numbered holes the design window shows become planned
// holes of the site database gcs_database.mdb, one COLLAR row and one GEOLOGY row per hole, and a
// SURVEY row for each inclined hole, all or none.
//
// The holes are taken from the window, not from the numbering's hand-over file: a hole deleted in
// the window after the numbering is not saved, and one inclined after it is saved inclined.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class qy_pbh;

// The station of an inclined hole at its collar: bearing (degrees clockwise from north, 0 to below
// 360) and dip (degrees below the horizontal, 90 vertical), each to hundredths of a degree.
struct HoleSurvey {
  double bearing = 0, dip = 90;
};

struct PlannedHole {
  std::string bhid;
  double x = 0, y = 0, z = 0;        // the collar
  double length = 0;                 // from collar to toe along the hole, cut to whole centimetres
  std::optional<HoleSurvey> survey;  // none for a vertical hole
};

// A length cut (not rounded) to whole centimetres. A small allowance keeps a difference that binary
// arithmetic puts just below a whole centimetre (3963.22 - 3958.7) on it.
double cut_to_centimetres(double metres);

// The hole from its collar to its toe: the length along the hole, and its bearing and dip when the
// toe lies off the collar's vertical by a millimetre or more.
PlannedHole planned_hole(std::string bhid, double x1, double y1, double z1, double x2, double y2, double z2);

// The holes of an export of the window's hole strings, one line per point, two points per hole
// (collar, toe), each line X, Y, Z first and BHID last. The refusal names what is wrong: an odd
// number of lines, a collar and toe of two holes, a hole that was not numbered (BHID "0" or none), a
// BHID twice, a line without its numbers.
struct HandOver {
  std::vector<PlannedHole> holes;
  std::string refusal;
};
HandOver read_numbered_holes(std::string_view text);

void save_numbered_holes(qy_pbh& form);
