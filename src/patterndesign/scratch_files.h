#pragma once
// The scratch files of the bench-design buttons: a Datamine file an earlier press may have left is
// deleted before a command writes it again, so that it never passes for this press's output; and a
// text extract the package wrote is read whole.
#include <string>

#include "shared/procedure_failure.h"

// Deletes the Datamine file `name` (without ".dm") of the current directory when it is there.
void delete_if_present(platform::DatamineObject& dm, const std::string& name);

// The lines of a text file of the current directory, each ended by "\n", read on a channel the
// procedure holds (a missing file raises "File not found").
std::string read_extract(Procedure& procedure, const std::string& file);
