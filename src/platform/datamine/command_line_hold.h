#pragma once
// How a command line (dmcmd) keeps to the projects it writes in: every folder a command may write in
// (written_folders.h) is checked and shared (base/project_lock.h) from the command's check until
// its outputs are in place, once for each folder whatever the number of its files. A workbench
// cannot take the project while a command writes there, and no command writes in a project a
// workbench holds.
#include <filesystem>
#include <string>

namespace platform::dm {

// What a command line is told of a folder it may not write in, `shown` as the person knows it: "the
// project C:\proj cannot be written: it is open in another program: GEO on ws-07 ..."; empty when it
// may (nothing is kept held).
std::string held_project_refusal(const std::string& shown, const std::filesystem::path& folder);

// Sets the check of every command of this process from now on; `after_refusal` follows a refusal's
// text (". Its files can still be looked at ..."). `started_in`, the folder the command line started
// in (its current directory), is held by a descriptor: once its name names another folder (it was
// renamed away and another folder or a link put there), every command is refused and nothing is
// written there.
void hold_written_projects(const std::filesystem::path& started_in, std::string after_refusal);

}  // namespace platform::dm
