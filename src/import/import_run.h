#pragma once
// What the steps of one drill-hole import run share: the package object, the import log on channel 5,
// the message styles, and the error mark that decides the closing message. The borehole part and the
// perimeter, wireframe and string sections all write through one ImportRun.
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine.h"

class Frm_import;

class ImportRun {
 public:
  ImportRun(platform::DatamineObject& datamine, Frm_import& form) : datamine_(datamine), form_(form) {}

  Frm_import& form() const { return form_; }

  // Sends one command text to the package.
  void send(std::string_view command) const { datamine_.ParseCommand(command); }
  // The wait after a command or a group of commands: one m_SlowDown_f029 with g_time_delay.
  void wait() const;

  // One line of the log; no text writes an empty line.
  void log(std::string_view line = {}) const;
  // Text that the next log line completes.
  void log_without_line_end(std::string_view text) const;
  // The separator line that opens a part of the entry.
  void separator() const;
  // A line that tells what was read from which interchange file: left out of an Access import,
  // whose entry names the database instead.
  void log_csv(std::string_view line) const;
  bool csv_import() const;
  // The separator, a title and an empty line that open a part of the entry.
  void open_part(std::string_view title) const;
  // The same for the part of a CSV import (left out of an Access import likewise).
  void open_csv_part(std::string_view title) const;

  // Message styles: a critical box (critical-stop icon, OK), a plain box (OK, no icon), a notice
  // (information icon, OK, system-modal), and the warning whose style the shared message flag chooses.
  void critical(std::string_view text) const;
  void plain(std::string_view text) const;
  void notice(std::string_view text) const;
  void warning(std::string_view text) const;

  // A problem the closing message must mention.
  void mark_error() { error_mark_ = true; }
  // A problem told in a critical box (or a plain one), then written to the log, and marked.
  void problem(std::string_view box, std::string_view log_line, bool plain_box = false);
  bool error_marked() const { return error_mark_; }
  // A warning no box tells as the run goes: written to the log, and told with the closing words, so
  // that the log never holds a warning the screen did not show.
  void log_warning(std::string_view line);
  // "Import complete", followed by the warnings only the log held until then.
  std::string closing_words() const;

  // True when `path` can stand as an answer of a command. A path holding a quote cannot (the quote
  // would end the answer early and the rest would reach the package as further answers): the user
  // is told which path, the log says so, and the error mark is set.
  bool accept_path(std::string_view path);

 private:
  platform::DatamineObject& datamine_;
  Frm_import& form_;
  bool error_mark_ = false;
  std::vector<std::string> logged_warnings_;
};

// A path as the answer of a command: in single quotes.
std::string quoted_path(std::string_view path);
// True when a path holds no quote character and can be quoted.
bool quotable(std::string_view path);
// What the user is told about a path that holds a quote.
std::string quoted_path_refusal(std::string_view path);
