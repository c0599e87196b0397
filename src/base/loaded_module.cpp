#include "base/loaded_module.h"

#include <dlfcn.h>

#include <array>
#include <stdexcept>
#include <system_error>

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

std::string module_file(std::string_view file_name, const std::filesystem::path& program) {
  const auto folder = program.parent_path();
  // OXV_MODULES_FROM_BIN: the installation's module folder as seen from its bin folder.
  const std::array places{folder / "modules", folder / OXV_MODULES_FROM_BIN};
  for (const auto& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place / file_name, ec))
      return (place / file_name).lexically_normal().string();
  }
  return (places.front() / file_name).string();
}

std::string module_file(std::string_view file_name) {
  static const std::filesystem::path program = [] {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
  }();
  return module_file(file_name, program);
}

}  // namespace base
