#pragma once
// The project's default SG for the resource tables: the density the person last tabled with, kept in
// default_sg.txt in the project directory (one line, the SG as typed), so that both tables and later
// runs offer it rather than the form's design value.
#include <optional>
#include <string>

// The SG the project keeps; nothing when it keeps none. A line that is no SG the box takes is told
// (the file named) and not offered.
std::optional<std::string> read_default_sg();
// Keeps `sg` for the project when the box takes it; when default_sg.txt cannot take it, the person is
// told why, each time, and the table still runs with it.
void save_default_sg(const std::string& sg);
