#pragma once
// A reef's solid against a prototype's box, read as a fill by cell centres reads it: the vertical line
// through the centre of each column of the prototype's cells (the columns carried on beyond the box
// over the whole solid) crosses the solid's triangles; between an entry and the next exit it is in the
// reef, which that column's plan area holds over that height. Only the columns whose centres lie inside
// the perimeter count, and where a surface is given only the reef below it, as the step keeps them:
// the perimeter is read and a centre tested against it as the package's commands do (a centre on an
// edge is inside).
//
// The files are Datamine files of the project directory, named with ".dm": a wireframe's triangles
// (PID1, PID2, PID3) and points (PID, XP, YP, ZP), a perimeter's strings (PVALUE, XP, YP: each string
// closed from its last point to its first).
#include <optional>
#include <string>
#include <utility>

#include "shared/reef_coverage.h"

struct ReefSolid {
  std::string triangles;
  std::string points;
  std::optional<double> wfvalue;  // the triangles of this WFVALUE alone, when given
  std::string perimeter;
  // The perimeter's strings of the records whose field holds this value alone, when given ("DOM", 1).
  std::optional<std::pair<std::string, double>> perimeter_records;
  // The surface the reef is kept below (triangles and points), when given.
  std::string surface_triangles, surface_points;
};

// Not made when a file cannot be read or lacks a field it needs, when no triangle carries the WFVALUE,
// no perimeter has the records chosen, or no column inside them passes through the solid. A triangle
// with a corner that its points do not place (no such point, or no number in its XP, YP or ZP) is
// skipped and counted.
ReefCheck solid_outside(const ReefSolid& solid, const PrototypeBox& box);
