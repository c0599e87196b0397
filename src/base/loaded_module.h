#pragma once
// A shared module the program loads the first time it needs it, so that the libraries the module
// links (which most sessions never use) cost nothing when the program starts. A module stays loaded
// until the program ends.
#include <string>

namespace base {

// The symbol `name` of the module at the absolute `path`, the module loaded now if it is not yet;
// std::runtime_error naming the file and the loader's reason when either cannot be had.
void* module_symbol(const std::string& path, const char* name);

}  // namespace base
