#pragma once
// The two small settings files the main window keeps: defaults.txt in the installation folder (line 1
// the project drive, the first three characters of the path; line 2 the project directory) and
// domtype.txt in the project directory (the domain type as " 1").
#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// Rewrites defaults.txt for a project directory. A failure to write leaves the old file and is not an
// error of the caller: the directory chosen still holds for this run, and the person is told it will
// not be the one the next start opens (unless the file names it already).
void write_project_location(const std::string& project_dir);

// Rewrites domtype.txt in the current directory; raises the runtime error of the write.
void write_domain_type(std::int16_t domain_type);

// The domain type domtype.txt in the current directory holds: a whole number 1, 2 or 3 on its first
// line. A file that cannot be read, is empty or holds anything else gives nothing, and the person is
// told the file, what it holds and where to set it, once for the same project and content in a run
// (the main window reads the file at each of its loads).
std::optional<std::int16_t> read_domain_type_file();

}  // namespace shell
