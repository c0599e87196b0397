#include "shared/reef_setup_file.h"

#include <cstddef>

#include "base/drives.h"
#include "base/text_rules.h"
#include "shared/code_tables.h"
#include "shared/reef_code_rules.h"
#include "shared/settings_file.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kReefSetupFile = "reef_4.txt";
constexpr const char* kEmptyBox = " ";

// The lines as they stand, read as every settings file is; the empty lines at the end dropped.
std::vector<std::string> lines_of_file() {
  try {
    base::ch_dir(g_project_dir);
  } catch (const base::RuntimeError&) {
    throw ReefSetupMissing();
  }
  if (!base::file_exists(kReefSetupFile)) throw ReefSetupMissing();
  std::vector<std::string> lines = SettingsReading({kReefSetupFile, "Default Reefs"}, kReefSetupFile).lines();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The text of a refused reef_4.txt: where, what is wrong, and how to mend it. `line` 0 for the file as
// a whole.
std::string reef_setup_refusal(int line, const std::string& problem) {
  const std::string where = std::string(kReefSetupFile) + " in " + g_project_dir;
  return (line > 0 ? where + ", line " + std::to_string(line) : where) + ": " + problem +
         " Mend it with Defaults > Default Reef Codes or a text editor: one reef code a line (a line of "
         "one blank leaves its reef box empty). The reef codes are not read until then.";
}

}  // namespace

std::vector<std::string> reef_setup_lines() {
  const std::vector<std::string> lines = lines_of_file();
  if (lines.size() > static_cast<std::size_t>(kReefCount))
    throw ReefSetupInvalid(reef_setup_refusal(
        0, "it holds " + std::to_string(lines.size()) + " lines; a project can have at most " +
               std::to_string(kReefCount) + " reef codes, one for each reef box."));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == kEmptyBox) continue;
    const int number = static_cast<int>(i) + 1;
    if (auto problem = reef_code_text_problem(line))
      throw ReefSetupInvalid(reef_setup_refusal(number, *problem));
    for (std::size_t k = 0; k < i; ++k)
      if (base::iequals(lines[k], line))
        throw ReefSetupInvalid(reef_setup_refusal(
            number, "The reef code " + line + " is on line " + std::to_string(k + 1) + " already."));
  }
  return lines;
}
