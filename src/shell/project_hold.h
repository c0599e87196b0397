#pragma once
// The project this program holds: opening a project folder takes its lock (base/project_lock.h), so
// that another program on any computer sharing the folder sees who has it, and a step of this
// program never writes in a project another program holds. Looking at files stays open to both.
#include <string>

namespace shell {

// Takes the project folder `project_dir` (a Windows path) for this program, letting go the one held
// before. The person is told when another program holds it ("... is open in another program: GEO on
// WS-07 (process 4711) since ...") and when a program that held it ended without letting it go and
// this one took it over. Nothing happens when the folder is held already, or does not exist.
void hold_project(const std::string& project_dir);

// Whether a step that writes in the project may start: the project of g_project_dir is taken (as
// hold_project() does) and, when another program holds it, the person is told so in a message box
// and the answer is false.
bool project_open_for_writing();

// Lets the project go (the program ends, or a test starts afresh).
void let_project_go();

}  // namespace shell
