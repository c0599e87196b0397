#pragma once
// The one way this program removes or renames a file: the project's gate (project_gate.h) is asked
// first, so that nothing in a project this program may not change now (another program holds it, or
// the folder at its name is no longer the one it opened) is removed or moved, whichever command, step,
// window or sweep asks. Nothing outside base/ removes or renames a file by itself: a check of the
// sources (scripts/check-removes, run by scripts/check-format and by the tests) refuses any call that
// does, so a new remover reaches the disk through here and is kept out of such a project without
// knowing there is a gate.
//
//   const auto removal = remove_file(path, ReadOnly::Kept);
//   if (!removal.why_not.empty()) refuse(removal.refusal("res"));  // "file res cannot be deleted: ..."
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// Whether a file its owner made read-only (atomic_file.h's one rule) is kept from the removal: a
// delete a person asks for keeps to it, as every writer does; a program's own sweep of the scratch
// files it wrote does not ask.
enum class ReadOnly { Kept, Removed };

struct Removal {
  bool removed = false;  // something stood at the name and is gone
  // Why what stands at the name is still there: the gate's words ("the project c:\proj is open in
  // another program: ..."), "it is read-only" or the system's; empty when it was removed or nothing
  // stood there.
  std::string why_not;
  int error = 0;  // the system's error number, when it was the system that refused

  // The sentence that tells it, naming the file as the person knows it: "file res cannot be deleted:
  // the project c:\proj is open in another program: ...".
  std::string refusal(std::string_view shown) const;
};

// Removes the file (or link) `path`, a host path, once the gate lets it be changed.
Removal remove_file(const std::filesystem::path& path, ReadOnly read_only = ReadOnly::Removed);

// Renames `from` to `to`, replacing what stands at `to` as the system's rename does, once the gate lets
// both be changed: "" when it was renamed, else the sentence that says why not ("file _kept_B.dm cannot
// be renamed: ...", "file B.dm cannot be written: ...").
std::string rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace base
