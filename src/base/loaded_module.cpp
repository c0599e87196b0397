#include "base/loaded_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace base {

void* module_symbol(const std::string& path, const char* name) {
  // Loading a module already loaded hands back the same one; none is ever unloaded, since what it
  // made (windows, their classes' tables) may outlive any one caller.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // The loader's reason most often starts with the file's name: it is said once.
    const char* said = ::dlerror();
    std::string reason = said ? said : "no reason given";
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    throw std::runtime_error(path + " cannot be loaded: " + reason);
  }
  ::dlerror();
  void* symbol = ::dlsym(module, name);
  if (!symbol) {
    const char* reason = ::dlerror();
    throw std::runtime_error(path + " has no " + name + (reason ? std::string(": ") + reason : ""));
  }
  return symbol;
}

}  // namespace base
