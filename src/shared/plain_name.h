#pragma once
// A name typed by the user that goes into a Datamine command (a file or a fault block): only letters,
// digits and underscores, so that it cannot bring other files, fields or answers into the command.
#include <string_view>

bool plain_name(std::string_view name);
