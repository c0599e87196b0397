#include "base/project_gate.h"

#include <utility>

namespace base {

namespace {

ProjectGate& gate() {
  static ProjectGate g;
  return g;
}

// Whether `path` names `folder` or something in it, by name: every writer reaches the project by the
// path the drive map resolves, as the hold does.
bool lies_in(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto whole = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) return false;
  const auto relative = whole.lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

ProjectGate set_project_gate(ProjectGate g) {
  return std::exchange(gate(), std::move(g));
}

std::string project_write_refusal(const std::filesystem::path& path) {
  const ProjectGate& g = gate();
  if (g.folder.empty() || !g.refusal || !lies_in(path, g.folder)) return {};
  // A copy: answering may take the project anew, which sets the gate again.
  const auto refusal = g.refusal;
  return refusal();
}

}  // namespace base
