#include "shell/project_settings.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/settings_file.h"
#include "shared/shared_state.h"
#include "shell/installation.h"

namespace shell {

void write_project_location(const std::string& project_dir) {
  const std::vector<std::string> lines = {project_dir.substr(0, 3), project_dir};
  try {
    write_file_lines(kDefaultsPath, lines);
  } catch (const base::RuntimeError& error) {
    // Nothing is lost when the file remembers this folder already (the list shown again at a start).
    try {
      if (read_file_items(kDefaultsPath, 2) == lines) return;
    } catch (const base::RuntimeError&) {
    }
    dialogs::msg_box(
        "The project folder " + project_dir +
            " is open, but it could not be remembered for the next start: " + error.description() +
            ". The workbench starts in the folder remembered before unless this one is chosen "
            "again.",
        dialogs::vbExclamation);
  }
}

void write_domain_type(std::int16_t domain_type) {
  write_file_lines("domtype.txt", {base::label_text(domain_type)});
}

namespace {

constexpr SettingsFile kDomainTypeFile{
    "domtype.txt", "",
    "The menu Defaults > Default Domain Type sets domtype.txt: choose the domain type there."};

// Tells `message` unless it was told last for this project: the main window reads the file at each of
// its loads, and a person told once mends it when they choose.
void tell_once(const std::string& message) {
  static std::string last_told;
  const std::string told = base::cur_dir() + "\n" + message;
  if (told == last_told) return;
  last_told = told;
  dialogs::msg_box(message, dialogs::vbExclamation);
}

}  // namespace

std::optional<std::int16_t> read_domain_type_file() {
  static const forms::BoxRule rule = forms::BoxRule::whole_from(1, 3);
  const std::string kept = "the domain type stays " + base::trim(base::label_text(g_domain_type));
  std::optional<SettingsReading> reading;
  try {
    reading.emplace(kDomainTypeFile, "domtype.txt");
  } catch (const base::RuntimeError& error) {
    tell_once("domtype.txt could not be read (" + error.description() + "): " + kept + ".\n" +
              settings_set_by(kDomainTypeFile, error.description()));
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> taken;
  if (!reading->empty(kept)) {
    const std::string first = reading->lines().front();
    taken = reading->take_line(1, {base::trim(first)}, {&rule}, kept);
  }
  if (!taken) {
    tell_once(reading->message());
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*base::parse_number(taken->front()));
}

}  // namespace shell
