#pragma once
// "Save" of the design form (error 371): the numbered holes of _tmpgridf.csv become planned holes of
// the site database gcs_database.mdb, one COLLAR row and one GEOLOGY row per hole, all or none.
#include <string>
#include <string_view>
#include <vector>

class qy_pbh;

struct PlannedHole {
  std::string bhid;
  double x = 0, y = 0, z = 0;  // the collar
  double length = 0;           // collar Z less toe Z, cut to whole centimetres
};

// A hole's length cut (not rounded) to whole centimetres. A small allowance keeps a difference that
// binary arithmetic puts just below a whole centimetre (3963.22 - 3958.7) on it.
double hole_length(double collar_z, double toe_z);

// The holes of the hand-over file's text, two lines per hole (collar, toe: X, Y, Z, six more items,
// BHID). The refusal names what is wrong: an odd number of lines, a hole that was not numbered (BHID
// "0"), a BHID twice, a line without its numbers.
struct HandOver {
  std::vector<PlannedHole> holes;
  std::string refusal;
};
HandOver read_numbered_holes(std::string_view text);

void save_numbered_holes(qy_pbh& form);
