#pragma once
// How a file or folder is named to a person: its Windows path in the drive map; its host path where
// the map is one drive's (its Windows paths are this process's own: a command line started in a
// folder outside the map) or the path lies outside the map.
#include <filesystem>
#include <string>

namespace base {

std::string shown_path(const std::filesystem::path& host);

}  // namespace base
