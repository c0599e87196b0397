#include "shared/settings_file.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/atomic_file.h"
#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/project_gate.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"

namespace {

constexpr std::size_t kShownCharacters = 160;

// "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", "21st".
std::string ordinal(std::size_t n) {
  const std::size_t tens = n % 100, units = n % 10;
  const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                       : units == 1               ? "st"
                       : units == 2               ? "nd"
                       : units == 3               ? "rd"
                                                  : "th";
  return std::to_string(n) + suffix;
}

std::string values(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " value" : " values");
}

// Printable text: tabs, and the bytes of well-formed UTF-8 outside the control characters.
bool printable(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
      ++i;
      continue;
    }
    const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || c == 0xC0 || c == 0xC1 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string shown_settings_line(const std::string& line) {
  if (!printable(line)) return "a line of " + std::to_string(line.size()) + " characters that are not text";
  if (line.size() <= kShownCharacters) return "\"" + line + "\"";
  // Cut on a character's first byte, never inside one.
  std::size_t cut = kShownCharacters;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + line.substr(0, cut) + "...\"";
}

SettingsReading::SettingsReading(const SettingsFile& file, const std::string& path) : file_(file) {
  const int channel = base::free_file();
  base::open_channel(channel, path, base::OpenMode::Input);
  try {
    while (!base::eof(channel)) lines_.push_back(base::line_input(channel));
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}

std::optional<std::vector<std::string>> SettingsReading::take_line(
    int number, const std::vector<std::string>& items, const std::vector<const forms::BoxRule*>& rules,
    const std::string& instead) {
  if (number < 1 || number > static_cast<int>(lines_.size())) return std::nullopt;
  if (base::trim(lines_[static_cast<std::size_t>(number - 1)]).empty()) {
    refuse(number, instead, "it is empty");
    return std::nullopt;
  }
  if (items.size() != rules.size()) {
    refuse(number, instead,
           "it holds " + values(items.size()) + " where " + std::to_string(rules.size()) +
               (rules.size() == 1 ? " belongs" : " belong"));
    return std::nullopt;
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (!rules[k] || rules[k]->holds(items[k])) continue;
    const std::string which = items.size() == 1 ? "its value" : "its " + ordinal(k + 1) + " value";
    refuse(number, instead, which + " must be " + rules[k]->wanted());
    return std::nullopt;
  }
  return items;
}

std::vector<std::optional<std::string>> SettingsReading::take_items(const std::vector<SettingsItem>& items,
                                                                    const std::string& instead) {
  std::vector<std::optional<std::string>> taken;
  std::map<int, std::string> refused;
  for (std::size_t n = 0; n < lines_.size() && taken.size() < items.size(); ++n) {
    for (std::string& text : base::read_items(lines_[n])) {
      if (taken.size() == items.size()) break;
      const SettingsItem& item = items[taken.size()];
      if (!item.rule || item.rule->holds(text)) {
        taken.emplace_back(std::move(text));
        continue;
      }
      std::string& names = refused[static_cast<int>(n + 1)];
      names += (names.empty() ? "\"" : ", \"") + item.caption + "\"";
      taken.emplace_back(std::nullopt);
    }
  }
  for (const auto& [line, names] : refused) refuse(line, "the boxes " + names + " " + instead);
  return taken;
}

bool SettingsReading::empty(const std::string& instead) {
  const bool blank = std::all_of(lines_.begin(), lines_.end(),
                                 [](const std::string& line) { return base::trim(line).empty(); });
  if (blank) refusals_.push_back(std::string(file_.name) + " is empty: " + instead + ".");
  return blank;
}

void SettingsReading::refuse(int number, const std::string& instead, const std::string& why) {
  if (std::find(refused_lines_.begin(), refused_lines_.end(), number) != refused_lines_.end()) return;
  refused_lines_.push_back(number);
  std::string refusal = "Line " + std::to_string(number) + " of " + file_.name + " could not be read";
  // A blank line is told as empty, not shown as a pair of quotes.
  if (number >= 1 && number <= static_cast<int>(lines_.size()) &&
      !base::trim(lines_[static_cast<std::size_t>(number - 1)]).empty())
    refusal += " (" + shown_settings_line(lines_[static_cast<std::size_t>(number - 1)]) + ")";
  refusal += ": " + (why.empty() ? std::string() : why + "; ") + instead + ".";
  refusals_.push_back(std::move(refusal));
}

std::string SettingsReading::message() const {
  if (refusals_.empty()) return "";
  std::string message;
  for (const auto& r : refusals_) message += r + "\n";
  return message + settings_set_by(file_, message);
}

void SettingsReading::tell() const {
  if (refused_any()) dialogs::msg_box(message(), dialogs::vbExclamation);
}

namespace {

// Why the file could not be written where it is read now (the project held elsewhere, a file or a
// folder another member must open to the group); "" when it could.
std::string unwritable_reason(const std::string& name) {
  try {
    const auto path = base::resolve(name);
    auto why = base::project_write_refusal(path);
    if (why.empty()) why = base::read_only_reason(path);
    if (why.empty()) why = base::closed_folder_reason(path.parent_path());
    return why;
  } catch (const base::RuntimeError&) {
    return {};
  }
}

}  // namespace

std::string settings_set_by(const SettingsFile& file, const std::string& told) {
  const std::string set_by = file.set_by ? std::string(file.set_by)
                                         : "The form \"" + std::string(file.form) + "\" sets " + file.name +
                                               ": open it, check the values it shows and save them.";
  // The form or menu that sets the file would be refused in turn: the person is not sent there, and a
  // reason told already is not told again.
  const auto why = unwritable_reason(file.name);
  if (why.empty()) return set_by;
  auto where = set_by.substr(0, set_by.find(" sets "));
  where[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(where[0])));
  const bool said = told.find(why) != std::string::npos;
  return std::string(file.name) + " cannot be written here now" + (said ? "" : " (" + why + ")") + ", so " +
         where + ", which sets it, would be refused too until that is mended.";
}

void tell_settings_unread(const SettingsFile& file, const std::string& why, const std::string& instead) {
  dialogs::msg_box(std::string(file.name) + " could not be read (" + why + "): " + instead + ".\n" +
                       settings_set_by(file, why),
                   dialogs::vbExclamation);
}
