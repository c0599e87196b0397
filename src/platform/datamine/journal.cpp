#include "platform/datamine/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "base/clock.h"
#include "base/drives.h"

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

// `host` keys the journal (the same Windows path may name another folder in another drive map);
// `shown` is its Windows path.
void note_failure(const std::string& host, const std::string& shown, const std::string& reason) {
  auto& f = failures();
  if (f.pending.empty() && f.reported.insert(host).second)
    f.pending = "the journal " + shown + " cannot be written (" + reason + ")";
}

// Why the journal file cannot take a line; "" when the line was written. The file is opened
// without following a link and must be a file of one name: a link planted in a shared project
// folder would otherwise have the journal appended to a file of the planter's choosing. The line
// goes out in one write, so that lines of processes sharing the journal never mix.
std::string append_to(const std::filesystem::path& path, const std::string& line) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return errno == ELOOP ? "it is a link" : std::strerror(errno);
  struct stat status {};
  std::string failure;
  if (::fstat(fd, &status) != 0)
    failure = std::strerror(errno);
  else if (!S_ISREG(status.st_mode))
    failure = "it is not a file";
  else if (status.st_nlink != 1)
    failure = "it is a link";
  for (std::size_t done = 0; failure.empty() && done < line.size();) {
    const auto n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      failure = n < 0 ? std::strerror(errno) : "nothing could be written";
    else
      done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return failure;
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

// A journal that cannot be written (the current directory is gone, the folder is read-only) must
// not stop the command; the failure is kept for the caller instead.
void append_line(std::string_view text) {
  std::string host, shown = std::string(kJournalFileName);
  try {
    const auto dir = base::cur_dir();
    shown = dir + (dir.ends_with('\\') ? "" : "\\") + shown;
    const auto path = base::resolve(kJournalFileName);
    host = path.string();
    if (const auto failure = append_to(path, one_line(text) + "\r\n"); !failure.empty())
      note_failure(host, shown, failure);
  } catch (const std::exception& e) {
    note_failure(host.empty() ? shown : host, shown, e.what());
  }
}

}  // namespace

void journal_command(std::string_view text) {
  const auto now = base::now();
  append_line(base::date_mdy(now) + " " + base::time_hms(now) + " " + std::string(text));
}

void journal_remark(std::string_view remark) { append_line("   " + std::string(remark)); }

std::string take_journal_failure() {
  return std::exchange(failures().pending, std::string());
}

}  // namespace platform::dm
