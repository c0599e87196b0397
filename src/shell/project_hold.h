#pragma once
// The project this program holds: opening a project folder takes its lock (base/project_lock.h), so
// that another program on any computer sharing the folder sees who has it, and a step of this
// program never writes in a project another program holds. Looking at files stays open to both.
#include <string>

namespace shell {

// Takes the project folder `project_dir` (a Windows path) for this program, letting go the one held
// before: the person opens it. The person is told when another program holds it ("... is open in
// another program: GEO on WS-07 (process 4711) since ...") and when a program that held it ended
// without letting it go and this one took it over. Nothing happens when the folder is held already, or
// does not exist. A folder put at the project's name in place of the one held is taken: the person
// chose it.
void hold_project(const std::string& project_dir);

// The same for a window that shows the project it finds (the main window's load, which runs after
// most steps): the hold this program has is kept. When the folder at the project's name is no longer
// the one it holds (renamed away, and another put there), nothing is taken, and the person is told so
// once, with how to open the folder that stands there now.
void keep_project(const std::string& project_dir);

// Whether a step that writes in the project may start: the project of g_project_dir is taken (as
// hold_project() does) and, when another program holds it, the person is told so in a message box
// and the answer is false.
bool project_open_for_writing();

// Lets go of the project's lock for a program of the installation that writes in the project itself
// (the database copy tool), which is refused while a workbench holds the project. The project stays
// this program's: the next step or write takes the lock again (and is refused, told who has the
// project, while the tool still works there), and a folder put at its name meanwhile is not taken.
void lend_project();

// Lets the project go (the program ends, or a test starts afresh).
void let_project_go();

}  // namespace shell
