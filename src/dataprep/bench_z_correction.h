#pragma once
// "Correct Z for Benches": every point of a string file lying within a tolerance of one of a series
// of equally spaced bench elevations is moved onto it, and the file is rewritten.
#include <string>
#include <vector>

// The benches: elevations base, base + increment, ... (`count` of them), and the tolerance a point
// must lie within (strictly) to move: increment / 2 - 1.
struct BenchLevels {
  double base = 0;
  double increment = 0;
  int count = 0;
  double tolerance() const { return increment / 2 - 1; }
};

// The Datamine commands that snap the string file `file` onto the benches, through the working
// copies _t and _t1, without the waits between them: the copy in, per bench the expression and
// the copy back, the copy out.
std::vector<std::string> bench_z_commands(const std::string& file, const BenchLevels& levels);

// The form's Apply: reads frm_corbench, asks for the string file and sends the commands.
void m_frm_corbench_p();
