// Processes of the host's process table, by executable name.
#include <filesystem>
#include <fstream>

#include "base/text_rules.h"
#include "platform/companions/standard_companions.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string first_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The program name of argv[0], without its folder.
std::string program_name(const fs::path& cmdline) {
  std::ifstream in(cmdline, std::ios::binary);
  std::string argv0;
  std::getline(in, argv0, '\0');
  return fs::path(argv0).filename().string();
}

bool named(const fs::path& process, std::string_view name, std::string_view stem) {
  // The kernel keeps at most 15 characters of the name.
  const std::string comm = first_line(process / "comm");
  if (!comm.empty() && (base::iequals(comm, stem) || base::iequals(comm, stem.substr(0, 15)))) return true;
  const std::string program = program_name(process / "cmdline");
  return !program.empty() && (base::iequals(program, stem) || base::iequals(program, name));
}

}  // namespace

int processes_named(std::string_view executable) {
  std::string_view stem = executable;
  if (stem.size() > 4 && base::iequals(stem.substr(stem.size() - 4), ".exe")) stem.remove_suffix(4);
  if (stem.empty()) return 0;
  int count = 0;
  std::error_code ec;
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (named(it->path(), executable, stem)) ++count;
  }
  return count;
}

}  // namespace platform
