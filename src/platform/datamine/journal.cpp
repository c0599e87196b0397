#include "platform/datamine/journal.h"

#include <filesystem>
#include <string>
#include <utility>

#include "base/clock.h"
#include "base/drives.h"
#include "base/file_writer.h"

namespace platform::dm {

namespace {

struct JournalFailures {
  std::string pending;  // the first failure since the caller last took it
  // The last command's line could not be written: a remark on it would be read as one on the
  // command before it.
  bool command_lost = false;
};

JournalFailures& failures() {
  static JournalFailures f;
  return f;
}

// Every failure is kept for the caller, however often the same journal failed before: a command
// whose line is lost is as unjournaled the tenth time as the first, and the person learns of each.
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
// is full) must not stop the command; the failure is kept for the caller instead. Answers whether
// the line was written.
bool append_line(std::string_view text) {
  std::string shown = std::string(kJournalFileName);
  try {
    const auto dir = base::cur_dir();
    shown = dir + (dir.ends_with('\\') ? "" : "\\") + shown;
    const auto path = base::resolve(kJournalFileName);
    if (const auto failure = base::try_append(path, one_line(text) + "\r\n"); !failure.empty()) {
      note_failure(shown, failure);
      return false;
    }
  } catch (const std::exception& e) {
    note_failure(shown, e.what());
    return false;
  }
  return true;
}

}  // namespace

void journal_command(std::string_view text) {
  const auto now = base::now();
  failures().command_lost =
      !append_line(base::date_mdy(now) + " " + base::time_hms(now) + " " + std::string(text));
}

void journal_remark(std::string_view remark) {
  if (!failures().command_lost) append_line("   " + std::string(remark));
}

std::string take_journal_failure() {
  return std::exchange(failures().pending, std::string());
}

}  // namespace platform::dm
