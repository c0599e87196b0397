/*
 * Decides whether a step may write a file by trying three grounds in turn: the file is absent or
 * already recorded for the step, the outputs table credits it to the step, or the person agrees.
 * The record is held in memory as pairs of step and path, and ask_output_name applies the same
 * decision to the files a typed name stands for.
 */
#include "shared/replaced_models.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/drives.h"
#include "base/text_rules.h"
#include "shared/output_name_box.h"
#include "shared/shared_state.h"
#include "shared/step_outputs.h"

namespace {

// The files (host paths, in lower case) each step was let write since the program started: new
// ones, and those the person said Yes to.
std::set<std::pair<std::string, std::string>>& written_by_steps() {
  static std::set<std::pair<std::string, std::string>> files;
  return files;
}

bool is_dm(const std::string& file) {
  return base::to_lower(file).ends_with(".dm");
}

}  // namespace

bool may_replace_file(std::string_view step, const std::string& file) {
  const std::string path = g_project_dir + "\\" + file;
  // Both parts are put in lower case, so "A1.DM" and "a1.dm" make one entry.
  auto key = std::make_pair(base::to_lower(step), base::to_lower(base::resolve(path).string()));
  const auto allowed = [&] {
    // The key is moved away here, so nothing may read it once allowed() has run.
    written_by_steps().insert(std::move(key));
    return true;
  };
  if (!base::file_exists(path) || written_by_steps().contains(key)) return allowed();
  const auto maker = maker_of(file);
  if (maker && *maker == step) return true;
  const std::string what =
      maker ? *maker + " made it"
            : "no step of the workbench makes it (a file of your own or a result named by you)";
  const std::string with =
      is_dm(file) ? "the model of " + std::string(step) : "the file " + std::string(step) + " writes";
  if (!dialogs::may_replace(file + " is there already: " + what + ". Replace it with " + with + "?",
                            dialogs::vbYesNo | dialogs::vbQuestion))
    return false;
  return allowed();
}

bool may_replace_model(std::string_view step, const std::string& model) {
  return may_replace_file(step, model + ".dm");
}

std::optional<std::string> ask_output_name(
    std::string_view step, const dialogs::InputRequest& request, const OutputNaming& naming,
    const std::function<std::vector<std::string>(const std::string&)>& files_of) {
  return ask_file_name(request, naming, [&](const std::string& answer) {
    const std::vector<std::string> files = files_of(answer);
    // The check stops at the first No. Files accepted before it stay recorded and raise no second
    // question if the next name includes them.
    return std::all_of(files.begin(), files.end(),
                       [&](const std::string& file) { return may_replace_file(step, file); });
  });
}
