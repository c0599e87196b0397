#pragma once
// The project-database copy tool, a companion program of the installation that puts the project
// database OXV.mdb into the project directory (a copy of the installation's). The program starts it
// and does not wait for it.
#include <string_view>

namespace shell {

inline constexpr std::string_view kDatabaseCopyTool = "C:\\Program Files\\OXV\\Orrelby.exe";

// Why the tool is started, its last argument: after the default files were copied (0, the project's
// OXV.mdb is replaced) or because the project has no OXV.mdb yet (1, it is created).
enum class DatabaseCopy { ReplaceAfterDefaultFiles = 0, CreateMissing = 1 };

// Starts the tool, minimised with focus, for g_user_name, the installation directory and
// g_project_dir, the project's lock lent to it (project_hold.h: lend_project). When it cannot be
// started the user is told so and false is returned.
bool start_database_copy_tool(DatabaseCopy why);

}  // namespace shell
