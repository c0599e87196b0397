#include "platform/datamine/journal.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/file_writer.h"
#include "base/joined_asks.h"
#include "base/shown_path.h"

namespace platform::dm {

namespace {

// The first failure since the caller last took it: the journal as named, and why; "" when none.
struct JournalFailures {
  std::string shown;
  std::string reason;
};

JournalFailures& failures() {
  static JournalFailures f;
  return f;
}

// An entry open: its command's text, and the remarks on it so far.
struct OpenEntry {
  std::string text;  // the command's text on one line (with its date and time when not yet written)
  std::string remarks;
  std::filesystem::path journal;  // the journal the line went to
  bool written = false;           // the line went out when the command began
};

// The entries open, innermost last.
std::vector<OpenEntry>& open_entries() {
  static std::vector<OpenEntry> open;
  return open;
}

// Every failure is kept for the caller, however often the same journal failed before: a command
// whose entry is lost is as unjournaled the tenth time as the first, and the person learns of each.
// The journal is named as every refusal names a folder (outside the drive map by its host path); the
// name is made only for a failure kept.
void note_failure(const std::filesystem::path& journal, const std::string& reason) {
  auto& f = failures();
  if (!f.shown.empty()) return;
  f.shown = journal.empty() ? std::string(kJournalFileName) : journal.string();
  try {
    if (!journal.empty()) f.shown = base::shown_path(journal);
  } catch (const std::exception&) {
  }
  f.reason = reason;
}

// The journal of the current directory, looked up once for each directory entered rather than for
// every line: a command line writes thousands of lines in the one folder it started in.
const std::filesystem::path& current_journal() {
  static std::filesystem::path folder, journal;
  auto current = base::current_folder();
  if (journal.empty() || current.native() != folder.native()) {
    journal = base::resolve(kJournalFileName);
    folder = std::move(current);
  }
  return journal;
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
// append: whole, or not at all (file_writer.h). `journal`, when given, is the journal to write to (that
// of the entry's line); it is set to the current directory's otherwise. Answers whether they were written.
bool append_lines(const std::string& lines, std::filesystem::path& journal) {
  try {
    if (journal.empty()) journal = current_journal();
    if (const auto failure = base::try_append(journal, lines); !failure.empty()) {
      note_failure(journal, failure);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    note_failure(journal, e.what());
  }
  return false;
}

std::string remark_line(std::string_view remark) {
  return "   " + one_line(remark) + "\r\n";
}

}  // namespace

JournalEntry::JournalEntry(std::string_view text) {
  const auto now = base::now();
  auto& open = open_entries();
  depth_ = open.size();
  OpenEntry entry{one_line(text), {}, {}, false};
  // Written now: a command killed before it ends leaves the line of what was asked.
  entry.written = append_lines(base::date_mdy(now) + " " + base::time_hms(now) + " " + entry.text + "\r\n",
                               entry.journal);
  if (!entry.written) entry.text = base::date_mdy(now) + " " + base::time_hms(now) + " " + entry.text;
  open.push_back(std::move(entry));
}

JournalEntry::~JournalEntry() {
  write();
}

void JournalEntry::write() {
  auto& open = open_entries();
  if (written_ || open.size() != depth_ + 1) return;
  written_ = true;
  OpenEntry entry = std::move(open.back());
  open.pop_back();
  if (!entry.written) {
    // The line could not be written when the command began: it goes with its remarks, whole or not at all.
    append_lines(entry.text + "\r\n" + entry.remarks, entry.journal);
    return;
  }
  if (entry.remarks.empty()) return;
  // In one append with a line naming the command they are on: another program's lines, or a macro's
  // commands, may have come after the command's own line meanwhile.
  const auto now = base::now();
  append_lines(
      base::date_mdy(now) + " " + base::time_hms(now) + " ended: " + entry.text + "\r\n" + entry.remarks,
      entry.journal);
}

void journal_remark(std::string_view remark) {
  auto& open = open_entries();
  if (open.empty()) {
    std::filesystem::path journal;
    append_lines(remark_line(remark), journal);
  } else {
    open.back().remarks += remark_line(remark);
  }
}

void journal_note_in(const std::filesystem::path& folder, std::string_view note) {
  const auto now = base::now();
  std::filesystem::path journal = folder / kJournalFileName;
  append_lines(base::date_mdy(now) + " " + base::time_hms(now) + " " + one_line(note) + "\r\n", journal);
}

std::string take_journal_failure() {
  auto taken = std::exchange(failures(), JournalFailures{});
  return taken.shown.empty() ? std::string()
                             : "the journal " + taken.shown + " cannot be written (" + taken.reason + ")";
}

std::string told_with_journal_failure(const std::string& refusal) {
  auto taken = std::exchange(failures(), JournalFailures{});
  return taken.shown.empty() ? refusal : base::told_with(refusal, "the journal " + taken.shown, taken.reason);
}

}  // namespace platform::dm
