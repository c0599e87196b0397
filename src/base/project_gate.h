#pragma once
// The one gate every change of a project folder passes. A workbench opens a project by taking its
// hold (the shell's project_hold.h), and the hold stands as the gate of that folder for as long as it
// is open; what writes (a database connection, the file writer and the atomic file under it, the
// removal and renaming of files, removal.h) asks the gate for each file it is about to make, change or
// remove, whatever window, step or menu command it writes for. A new way in that writes through any of
// them is kept out of a project this program does not hold without knowing there is a gate.
//
//   if (const auto why = project_write_refusal(file); !why.empty()) raise(... why ...);
//
// The gate knows its folder by name and by what the disk makes of it (device and inode, as the hold
// opened it): a file reached by another name of the same folder (another drive letter mapped to it, a
// link to it) lies in the gate as much as one reached by the project's own name, and one at the
// project's name lies in it after the folder was replaced there (the refusal then says so).
//
// A file outside the gated folder passes, as does every file where no gate stands (a command line,
// a program with no project open): the program that holds a project keeps the others out by its
// lock, and a command line shares the folder only while nobody holds it (project_lock.h).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/held_folder.h"

namespace base {

struct ProjectGate {
  // The folder the gate keeps (a host path, as the drive map resolves it); empty: no gate.
  std::filesystem::path folder;
  // Why this program may not change the folder now, "" when it may: "the project c:\proj is open in
  // another program: GEO on ws-07 (process 4711) since ...". Asked at each change, so that a hold
  // taken or lost since is what counts.
  std::function<std::string()> refusal;
  // The folder the hold opened, as the disk knows it; nothing: the folder is known by its name alone.
  std::optional<FolderIdentity> identity;
};

// Sets the gate (one with an empty folder: none); answers the one before.
ProjectGate set_project_gate(ProjectGate gate);

// Why `path` (a file or folder, as a host path) may not be made, changed or removed now: the gate's
// refusal when it lies in the gated folder (or is that folder), by its name or by any other; ""
// otherwise.
std::string project_write_refusal(const std::filesystem::path& path);

}  // namespace base
