#pragma once
// The files that make up a project beside the steps' results: its database, its lock, the journal of
// the commands sent to Datamine, its reef and domain lists and the settings files the forms keep. No
// step writes a result under one of their names: a workbook or an export saved as OXV.mdb would leave
// the project without its tables.
#include <optional>
#include <string>
#include <string_view>

// What the project file named `file` (a file name with its extension, any case) is, in words that
// follow its name ("the project's database"); nothing for any other name.
std::optional<std::string> project_file_role(std::string_view file);
