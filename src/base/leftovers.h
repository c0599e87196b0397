#pragma once
// The scratch files a killed writer of a file left beside it (scratch_names.h), removed by the next
// writer of that file when it takes the file's lock (writer_lock.h).
//
// A file is taken for a leftover only when all of these hold, so that nothing else is ever removed:
//   - its name is a scratch name of that file: the output's name, a kind and a random tag, a pattern
//     only the engine makes;
//   - it is a file (not a link, not a folder) of this user: another user's files are theirs, and
//     their own next run removes them;
//   - nobody holds it: a writer holds an flock on its scratch file for the file's whole life, and the
//     kernel drops that lock when the writer dies, however it dies, also on another machine sharing
//     the folder. A process id in the name could not tell this: ids are reused, and mean nothing on
//     another machine.
//
// A program that takes a project alone (project_lock.h) removes as well what killed writers of any
// file left in the folder: scratch files and writers' lock files that nobody holds (a lock by the
// engine's mark alone, writer_lock.h: a person's "notes.txt.lock" stays, empty or of zero bytes, beside
// "notes.txt" or not), last written before the hold was taken by the disk's clock, whoever's they are
// (no writer of any user is at work there while the project is held alone). Whether one is held is asked
// through a descriptor opened for writing where the disk locks only so (NFS); a file whose lock this user
// cannot ask at all (another member's private sort run) is judged by the hold alone.
//
// Every file is removed through the gated removal (removal.h): nothing goes from a project this program
// may not change now (another program holds it, or the folder at its name is not the one it opened).
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace base {

// Removes the leftovers of earlier writers of `target`; the caller holds `target`'s lock.
void remove_leftovers(const std::filesystem::path& target);

// What a sweep of a folder removed: the writers' locks by name, the scratch files counted.
struct SweptLeftovers {
  std::vector<std::string> locks;
  std::size_t scratch_files = 0;
  bool empty() const { return locks.empty() && scratch_files == 0; }
};

// What a sweep removed, in words: "2 writers' locks (big.dm.lock, varmod.csv.lock) and 1 scratch file
// left by programs that ended"; "" when it removed nothing.
std::string swept_words(const SweptLeftovers& swept);

// Removes the leftovers of killed writers of any file in `folder` last written before `since`; the
// caller holds the folder alone. Answers what it removed.
SweptLeftovers remove_leftovers_in(const std::filesystem::path& folder,
                                   std::chrono::system_clock::time_point since);

}  // namespace base
