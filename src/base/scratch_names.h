#pragma once
// The names of the files the engine keeps beside an output while it writes it: the one naming rule
// of scratch files and of the writers' lock.
//
//   BHA.dm.part-k3x9q0m2ab7z    the output being written, renamed over BHA.dm when complete
//   BHA.dm.sort-...  .spool-... runs of a sort, records put aside for later (removed when done)
//   bha.dm.lock                 held by whoever writes BHA.dm (writer_lock.h)
//
// The twelve characters after the kind are random, so nobody can tell a name before the engine
// makes the file, and a file is recognised as a scratch file of an output by its name alone. An
// output whose name is too long for a suffix (a file name holds at most 255 bytes) has its name cut
// and a hash of the whole name put in its place: "<the first 219 bytes>~<16 hex digits>".
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// What a scratch file holds.
enum class ScratchKind { Part, Sort, Spool };

// The random tags of scratch names: twelve letters and digits.
inline constexpr std::size_t kScratchTagLength = 12;

// The name a scratch file of `kind` with tag `tag` takes beside `target`.
std::filesystem::path scratch_path(const std::filesystem::path& target, ScratchKind kind,
                                   std::string_view tag);
// A new random tag.
std::string random_scratch_tag();
// Tells the names of the scratch files of `target`, of any kind; the start they share is worked out
// once, for the many names of a folder looked through.
class ScratchNamesOf {
 public:
  explicit ScratchNamesOf(const std::filesystem::path& target);
  // True when `name` (a file name, no folder) is that of a scratch file of the target.
  bool matches(std::string_view name) const;
  // The lengths the names can have, in bytes.
  std::size_t shortest() const;
  std::size_t longest() const;

 private:
  std::string stem_;
};
// The lock file of the writers of `target`: its name in lower case, as names compare without regard
// to case ("BHA" and "bha" are one file).
std::filesystem::path lock_path(const std::filesystem::path& target);

}  // namespace base
