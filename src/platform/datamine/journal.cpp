#include "platform/datamine/journal.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/file_writer.h"

namespace platform::dm {

namespace {

struct JournalFailures {
  std::string pending;  // the first failure since the caller last took it
};

JournalFailures& failures() {
  static JournalFailures f;
  return f;
}

// The entries open, innermost last: each its lines so far.
std::vector<std::string>& open_entries() {
  static std::vector<std::string> open;
  return open;
}

// Every failure is kept for the caller, however often the same journal failed before: a command
// whose entry is lost is as unjournaled the tenth time as the first, and the person learns of each.
// `shown` is the journal's Windows path.
void note_failure(const std::string& shown, const std::string& reason) {
  auto& f = failures();
  if (f.pending.empty()) f.pending = "the journal " + shown + " cannot be written (" + reason + ")";
}

// A line break inside a text would start a line of its own, one that looks like a command the
// user never sent: each is shown as "<CR>" or "<LF>" instead.
std::string one_line(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    if (c == '\r')
      line += "<CR>";
    else if (c == '\n')
      line += "<LF>";
    else
      line += c;
  }
  return line;
}

// A journal that cannot be written (the current directory is gone, the folder is read-only, the disk
// is full) must not stop the command; the failure is kept for the caller instead. The lines go in one
// append: whole, or not at all (file_writer.h).
void append_lines(const std::string& lines) {
  std::string shown = std::string(kJournalFileName);
  try {
    const auto dir = base::cur_dir();
    shown = dir + (dir.ends_with('\\') ? "" : "\\") + shown;
    const auto path = base::resolve(kJournalFileName);
    if (const auto failure = base::try_append(path, lines); !failure.empty()) note_failure(shown, failure);
  } catch (const std::exception& e) {
    note_failure(shown, e.what());
  }
}

std::string remark_line(std::string_view remark) {
  return "   " + one_line(remark) + "\r\n";
}

}  // namespace

JournalEntry::JournalEntry(std::string_view text) {
  const auto now = base::now();
  auto& open = open_entries();
  depth_ = open.size();
  open.push_back(base::date_mdy(now) + " " + base::time_hms(now) + " " + one_line(text) + "\r\n");
}

JournalEntry::~JournalEntry() {
  write();
}

void JournalEntry::write() {
  auto& open = open_entries();
  if (written_ || open.size() != depth_ + 1) return;
  written_ = true;
  const std::string lines = std::move(open.back());
  open.pop_back();
  append_lines(lines);
}

void journal_remark(std::string_view remark) {
  auto& open = open_entries();
  if (open.empty())
    append_lines(remark_line(remark));
  else
    open.back() += remark_line(remark);
}

std::string take_journal_failure() {
  return std::exchange(failures().pending, std::string());
}

}  // namespace platform::dm
