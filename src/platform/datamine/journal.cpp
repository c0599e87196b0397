#include "platform/datamine/journal.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/file_writer.h"

namespace platform::dm {

namespace {

struct JournalFailures {
  std::set<std::string> reported;  // host paths of the journals whose failure was told already
  std::string pending;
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

// `host` keys the journal (the same Windows path may name another folder in another drive map);
// `shown` is its Windows path.
void note_failure(const std::string& host, const std::string& shown, const std::string& reason) {
  auto& f = failures();
  if (f.pending.empty() && f.reported.insert(host).second)
    f.pending = "the journal " + shown + " cannot be written (" + reason + ")";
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
  std::string host, shown = std::string(kJournalFileName);
  try {
    const auto dir = base::cur_dir();
    shown = dir + (dir.ends_with('\\') ? "" : "\\") + shown;
    const auto path = base::resolve(kJournalFileName);
    host = path.string();
    if (const auto failure = base::try_append(path, lines); !failure.empty()) note_failure(host, shown, failure);
  } catch (const std::exception& e) {
    note_failure(host.empty() ? shown : host, shown, e.what());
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
