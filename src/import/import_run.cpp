#include "import/import_run.h"

#include "base/channels.h"
#include "import/frm_import.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

namespace {
constexpr int kLogChannel = 5;
}

void ImportRun::wait() const {
  m_SlowDown_f029(g_time_delay);
}

void ImportRun::log(std::string_view line) const {
  if (line.empty())
    base::print(kLogChannel);
  else
    base::print(kLogChannel, {line});
}

void ImportRun::log_without_line_end(std::string_view text) const {
  base::print(kLogChannel, {text, base::join});
}

void ImportRun::separator() const {
  m_print_line_f028();
}

bool ImportRun::csv_import() const {
  return form_.Check15.value() == forms::vbUnchecked;
}

void ImportRun::log_csv(std::string_view line) const {
  if (csv_import()) log(line);
}

void ImportRun::open_part(std::string_view title) const {
  separator();
  log(title);
  log();
}

void ImportRun::open_csv_part(std::string_view title) const {
  if (csv_import()) open_part(title);
}

void ImportRun::critical(std::string_view text) const {
  dialogs::msg_box(text, dialogs::vbCritical | dialogs::vbOKOnly);
}

void ImportRun::plain(std::string_view text) const {
  dialogs::msg_box(text, dialogs::vbOKOnly);
}

void ImportRun::notice(std::string_view text) const {
  dialogs::msg_box(text, dialogs::vbInformation | dialogs::vbOKOnly | dialogs::vbSystemModal);
}

void ImportRun::warning(std::string_view text) const {
  if (g_show_messages != 0)
    notice(text);
  else
    critical(text);
}

void ImportRun::problem(std::string_view box, std::string_view log_line, bool plain_box) {
  if (plain_box)
    plain(box);
  else
    critical(box);
  log(log_line);
  mark_error();
}

void ImportRun::log_warning(std::string_view line) {
  log(line);
  logged_warnings_.emplace_back(line);
}

std::string ImportRun::closing_words() const {
  std::string words = "Import complete";
  if (logged_warnings_.empty()) return words;
  words += "\n\nThe import log (log_import.txt) also says:";
  for (const std::string& warning : logged_warnings_) words += "\n" + warning;
  return words;
}

bool ImportRun::accept_path(std::string_view path) {
  if (quotable(path)) return true;
  const std::string refusal = quoted_path_refusal(path);
  problem(refusal, "Warning - " + refusal);
  return false;
}

std::string quoted_path(std::string_view path) {
  return "'" + std::string(path) + "'";
}

bool quotable(std::string_view path) {
  return path.find_first_of("'\"") == std::string_view::npos;
}

std::string quoted_path_refusal(std::string_view path) {
  return "The path " + std::string(path) +
         " contains a quote, which cannot be passed to Datamine. Rename the file or folder and import it "
         "again.";
}
