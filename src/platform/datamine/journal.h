#pragma once
// The journal of the stand-in: every command and automation call, in order, appended to
// "dmjournal.txt" in the current directory (the project directory), so a user can read what a step
// asked of the package and why a command was refused. Lines end in CRLF:
//
//   12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp {AU>0}
//   12-31-2026 09:05:03 ended: copy  &IN=bha &OUT=_tmp {AU>0}
//      rejected: file bha does not exist
//
// One entry is one line: a line break in a text is written as "<CR>" or "<LF>". The file is never
// written through a link (one in its place is a journal that cannot be written).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::dm {

inline constexpr std::string_view kJournalFileName = "dmjournal.txt";

// The entry of one command (or call): its line, with the date and time it was sent, written when it
// begins, so that a command killed on its way leaves the line of what was asked; its remarks, when it
// has any, are written when it ends, under a line naming the command that ended, in one append with
// it, so that a remark never stands under another program's command in a journal two programs write
// at once, nor under a macro's last command:
//
//   12-31-2026 09:05:03 xrun macro.mac
//   12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp
//   12-31-2026 09:05:04 ended: xrun macro.mac
//      rejected: ...
//
// A line that could not be written when its command began is tried again with its remarks at the end.
class JournalEntry {
 public:
  explicit JournalEntry(std::string_view text);
  ~JournalEntry();  // writes the entry unless it is written already
  JournalEntry(const JournalEntry&) = delete;
  JournalEntry& operator=(const JournalEntry&) = delete;
  // Writes the entry now: the command's line and its remarks so far.
  void write();

 private:
  std::size_t depth_;  // its place among the entries open
  bool written_ = false;
};

// Adds a remark on the command of the innermost entry open ("rejected: ...", "no output written:
// ..."); with none open, the remark is a line of its own.
void journal_remark(std::string_view remark);

// A line of the program's own, with the date and time, in the journal of `folder` (whatever the current
// directory is), for what it did there outside any command: "12-31-2026 09:05:03 removed: 1 writers'
// lock (big.dm.lock) left by programs that ended". A journal that cannot be written is kept for the
// caller as any other.
void journal_note_in(const std::filesystem::path& folder, std::string_view note);

// Why the journal could not be written since this was last taken ("the journal C:\proj\dmjournal.txt
// cannot be written (...)"), every time that happens, so that the caller hears of each command left
// unjournaled; "" otherwise. Taking it clears it.
std::string take_journal_failure();
// The same, taken and told after `refusal`, the command's, with one ask of each person the two would ask
// (base/joined_asks.h): a member's journal in that member's folder is asked for with the command's file,
// not apart. `refusal` alone when the journal was written.
std::string told_with_journal_failure(const std::string& refusal);

}  // namespace platform::dm
