#include "reporting/default_sg.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/box_rules.h"
#include "shared/settings_file.h"
#include "shared/shared_state.h"

namespace {

constexpr SettingsFile kDefaultSgFile{"default_sg.txt", "Resource Options"};

std::string project_file() {
  return g_project_dir + "\\" + kDefaultSgFile.name;
}

}  // namespace

std::optional<std::string> read_default_sg() {
  if (!base::file_exists(project_file())) return std::nullopt;
  SettingsReading reading(kDefaultSgFile, project_file());
  const std::string sg = reading.lines().empty() ? std::string() : base::trim(reading.lines().front());
  if (sg_rule().holds(sg)) return sg;
  reading.refuse(1, "the form offers its own default SG");
  reading.tell();
  return std::nullopt;
}

void save_default_sg(const std::string& sg) {
  const std::string text = base::trim(sg);
  if (!sg_rule().holds(text)) return;
  // Keeping it saves typing; a project that will not take the file (read-only, a link at its name)
  // still gets its table, and the person learns that the next one will not offer this SG.
  try {
    base::write_file(base::resolve(project_file()), text + "\r\n");
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The default SG " + text +
                         " is used for this table, but it is not kept for the next: " + e.description() + ".",
                     dialogs::vbExclamation);
  }
}
