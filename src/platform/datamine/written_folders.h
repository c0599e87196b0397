#pragma once
// The folders a command may write in, and a check a caller may set on them. Before a command is
// journaled or carried out, the check is asked about the current directory (the journal's folder)
// and about the folder of every file the command names (&IN=, &OUT=, ...) or gives as an answer
// ('mgt.csv'), each as it resolves on disk: "..\x", another drive's path and a link to another folder
// all name the folder the file would really be written in. A command's files do not say which of them
// it writes, so every one is asked about. The command line sets the check to keep out of a project a
// workbench holds; the workbench sets none.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/datamine/command_text.h"

namespace platform::dm {

// Why a command may not write in `folder` (a host folder, links resolved); "" when it may.
using FolderCheck = std::function<std::string(const std::filesystem::path& folder)>;

// Sets the check for every command of this process from now on (an empty one checks nothing).
void set_folder_check(FolderCheck check);

// The first answer of the check that refuses a folder `command` may write in; "" when none does, or
// no check is set.
std::string written_folder_refusal(const CommandText& command);

}  // namespace platform::dm
