#pragma once
// The folder a command line keeps what it writes in: the folder it started in, held by the descriptor
// a HeldFolder keeps (held_folder.h). Anyone who may write the folder above could rename it away while
// a command runs and put another folder at its name; a writer that went on by the name would put its
// output, its scratch and lock files and its journal's lines in that other folder (another member's
// project, one a workbench holds). Once the folder is kept, the process works in it (by the
// descriptor), and the writers of base (atomic_file.h, the appends of file_writer.h, writer_lock.h
// and the sweep of leftovers.h) reach every path that lies in it by its name relative to where the
// process works instead, so nothing of theirs lands anywhere else; and an output is put in place
// only while the folder still stands at its name, as one made after the swap may hold what was read
// from the other folder.
//
//   keep_writes_in(held);                  // a command line, as it starts
//   ::open(reached(path).c_str(), ...);    // a writer, for every call that names a path
//
// Set once, before any writer runs; it moves the process into the folder, so only a program whose
// every path is whole may keep one. A program that keeps no folder (the workbench, which keeps its
// project by its hold and gate: project_gate.h) reaches every path by its name.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/held_folder.h"

namespace base {

// Keeps `folder` (nullptr: none) for the rest of the process; every name that lies in it is walked
// from its descriptor (walked_names.h).
void keep_writes_in(std::shared_ptr<const HeldFolder> folder);

// The path a writer gives the system for `path`: where it lies in the kept folder by its name (names
// compared as written: walked_names.h), the same place reached from the folder the
// process works in ("./bha.dm"); `path` itself otherwise.
std::filesystem::path reached(const std::filesystem::path& path);

// Why the output at `path` may not be put in place now, as the writers tell it after the file's name:
// when it lies in the kept folder and that folder's name no longer names it, "its folder was renamed
// or removed before it could be put in place"; "" otherwise.
std::string kept_folder_refusal(const std::filesystem::path& path);

// Notes an output put in place at `path`; one put in the kept folder is counted, by its name there.
void note_put_in_place(const std::filesystem::path& path);
// How many outputs have been put in place in the kept folder so far, and the names of those after the
// first `count`, in order: what a command put there is what came after the count at its start.
std::size_t put_in_place_count();
std::vector<std::string> put_in_place_since(std::size_t count);

}  // namespace base
