#pragma once
// The benches that have blast perimeters: the LEVEL of each perimeter in blast_per as the file stands.
// A bench has a perimeter when one lies strictly within one metre of its level, the selection by which
// the design form's "General" shows a bench's perimeters. Holes are drilled on the bench of their
// blast's perimeter, so a bench without one has no blast to design holes for.
#include <set>
#include <string>

// The LEVEL values of blast_per, each once, rising; none when the project has no blast_per.
std::set<double> perimeter_benches();

// Empty when blast_per holds a perimeter on `bench`; otherwise why no hole is made there, with the
// bench and the benches that have perimeters named.
std::string bench_without_perimeter(double bench);
