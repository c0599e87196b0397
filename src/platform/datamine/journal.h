#pragma once
// The journal of the stand-in: every command and automation call, in order, appended to
// "dmjournal.txt" in the current directory (the project directory), so a user can read what a step
// asked of the package and why a command was refused. Lines end in CRLF:
//
//   12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp {AU>0}
//   12-31-2026 09:05:03    rejected: file bha does not exist
//
// One entry is one line: a line break in a text is written as "<CR>" or "<LF>". The file is never
// written through a link (one in its place is a journal that cannot be written).
#include <string>
#include <string_view>

namespace platform::dm {

inline constexpr std::string_view kJournalFileName = "dmjournal.txt";

// Appends a command text (or call) with the date and time.
void journal_command(std::string_view text);
// Appends a remark on the command just journaled ("rejected: ...", "no output written: ...").
void journal_remark(std::string_view remark);

// Why the journal could not be written since this was last taken ("the journal C:\proj\dmjournal.txt
// cannot be written (...)"), every time that happens, so that the caller hears of each command left
// unjournaled; "" otherwise. Taking it clears it.
std::string take_journal_failure();

}  // namespace platform::dm
