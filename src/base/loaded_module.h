#pragma once
// A shared module the program loads the first time it needs it, so that the libraries the module
// links (which most sessions never use) cost nothing when the program starts. A module stays loaded
// until the program ends.
//
// Modules are found from the program's own file, wherever it is put: in a folder "modules" beside
// it (the build tree and a copied program), or, for a program installed in a "bin" folder, in the
// folder the installation puts them in beside that one (lib/kovestra/modules).
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// The symbol `name` of the module at the absolute `path`, the module loaded now if it is not yet;
// std::runtime_error naming the file and the loader's reason when either cannot be had. A module of
// this program that is in none of its places (module_file) is told with both places, so that a person
// who moved the program knows where the module was looked for.
void* module_symbol(const std::string& path, const char* name);

// Where the module file `file_name` ("oxv_parallel.so") is for the program at `program`: the first
// of its places that holds it, or the folder beside the program when none does, so that a message
// names where it was looked for.
std::string module_file(std::string_view file_name, const std::filesystem::path& program);
// The same for this program (/proc/self/exe).
std::string module_file(std::string_view file_name);

}  // namespace base
