#pragma once
// The earlier file of an output a step writes over, kept aside under a name of its own while the
// step runs, so that a run that makes no result can put it back as it was.
//
//   KeptAside kept = keep_aside(output, kept_name);
//   if (!kept.why_not.empty()) refuse(kept.why_not);   // the output is as it was
//   ...
//   put_back(kept, kept_name, output);                  // the run made no result
//
// The copy is made by the one safe writer (atomic_file.h) under the kept name, which must be free: a
// file or a link already there (left by a run that was killed, or put there by someone else) is
// never written through, taken over or removed, and the copy is refused naming it. The earlier file
// is read without following a link and must be a plain file of one name. A copy cut short (a full
// disk) leaves nothing under the kept name.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace base {

struct KeptAside {
  std::string why_not;  // why the earlier file could not be kept aside; empty when it was
  dev_t device = 0;     // the copy made, so that only that copy is ever put back
  ino_t inode = 0;
};

// Copies `earlier` to `kept` with its permissions and time.
KeptAside keep_aside(const std::filesystem::path& earlier, const std::filesystem::path& kept);

// Puts the copy back in place of `output` (through the project's gate, removal.h): "" when it is back;
// else, nothing moved, why not: "_kept_B.dm is no longer the copy kept of it", the gate's words.
std::string put_back(const KeptAside& copy, const std::filesystem::path& kept,
                     const std::filesystem::path& output);

}  // namespace base
