#include "base/loaded_module.h"

#include <dlfcn.h>

#include <array>
#include <stdexcept>
#include <system_error>

namespace base {

namespace {

// Where a program at `program` looks for its modules: the folder "modules" beside it, then the
// installation's module folder as seen from its bin folder (OXV_MODULES_FROM_BIN).
std::array<std::filesystem::path, 2> module_places(const std::filesystem::path& program) {
  const auto folder = program.parent_path();
  return {folder / "modules", folder / OXV_MODULES_FROM_BIN};
}

const std::filesystem::path& this_program() {
  static const std::filesystem::path program = [] {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
  }();
  return program;
}

// A module this program looks for in its places and finds in none (a program moved without its
// modules): both places are named, and what the person does about it; nothing for another path.
std::string missing_from_places(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return {};
  const std::filesystem::path file = std::filesystem::path(path).filename();
  const auto places = module_places(this_program());
  if (std::filesystem::path(path) != places.front() / file) return {};
  return file.string() + " is neither in " + places.front().string() + " beside the program nor in " +
         places.back().lexically_normal().string() +
         " where an installation puts it: a program copied elsewhere takes its folder modules along";
}

}  // namespace

void* module_symbol(const std::string& path, const char* name) {
  if (const std::string missing = missing_from_places(path); !missing.empty())
    throw std::runtime_error(missing);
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
  const auto places = module_places(program);
  for (const auto& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place / file_name, ec))
      return (place / file_name).lexically_normal().string();
  }
  return (places.front() / file_name).string();
}

std::string module_file(std::string_view file_name) {
  return module_file(file_name, this_program());
}

}  // namespace base
