#pragma once
// The project-database copy tool: puts a copy of the installation database OXV.mdb into a project
// directory as the project database, with every parameter table a project needs (a table the
// installation's copy lacks is added empty). The workbench starts it with four arguments:
//
//   USER INSTALLATION_DIR PROJECT_DIR MODE
//
// the user it works for, the installation directory and the project directory as Windows paths in the
// drive map, and MODE 0 (replace the project's OXV.mdb: the user has agreed to it) or 1 (create it
// when the project has none; an existing one is kept). The new database is written beside the old one
// and then takes its place, so a failed copy leaves the project's database as it was. The tool shares the
// project as a command line does while it writes (base/project_lock.h): a project a workbench holds is
// refused, naming the holder, and nothing in it is changed.
#include <ostream>
#include <string>
#include <vector>

namespace dbcopy {

// Runs the tool; answers the exit status: 0 done, 1 failed (the reason on `err`), 2 bad arguments.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace dbcopy
