#include "shared/output_name_rule.h"

#include <algorithm>

#include "base/text_rules.h"
#include "shared/box_rules.h"
#include "shared/plain_name.h"
#include "shared/work_files.h"

namespace {

bool is_dm(std::string_view name) {
  return name.size() > 3 && base::iequals(name.substr(name.size() - 3), ".dm");
}

// Letters, digits and underscores; with an extension, dots too, but not first (".." and ".x" name no
// file of the step's) and not a Datamine file's.
bool plain_file_name(std::string_view name, bool with_extension) {
  if (!with_extension) return plain_name(name);
  return !name.empty() && name.front() != '.' && !is_dm(name) &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return c == '.' || plain_name({&c, 1});
         });
}

// Whether `name` is the file `input` names: "A1dom_per" is A1dom_per.dm.
bool names_input(std::string_view name, std::string_view input) {
  const auto bare = [](std::string_view file) {
    return is_dm(file) ? file.substr(0, file.size() - 3) : file;
  };
  return base::iequals(bare(name), bare(input));
}

}  // namespace

bool output_name_holds(std::string_view typed, const OutputNaming& naming) {
  if (!plain_file_name(typed, naming.with_extension)) return false;
  const std::string name = naming.before + std::string(typed);
  if (name.size() > kLongestFileName || work_file_name(name)) return false;
  if (naming.reads)
    for (const std::string& input : naming.reads())
      if (names_input(name, input)) return false;
  return true;
}

forms::BoxRule output_name_rule(OutputNaming naming) {
  const std::size_t room =
      naming.before.size() < kLongestFileName ? kLongestFileName - naming.before.size() : 0;
  std::string wanted = naming.before.empty() ? "a file name of " : "";
  wanted += naming.with_extension
                ? "letters, digits, underscores and dots, without a folder and not a Datamine file's \".dm\""
                : "letters, digits and underscores";
  wanted += ", at most " + std::to_string(room) + " of them";
  if (!naming.before.empty())
    wanted += " (with \"" + naming.before + "\" a file name holds at most " +
              std::to_string(kLongestFileName) + ")";
  if (naming.before.empty()) wanted += ", not beginning \"_t\" as the steps' work files do";
  if (naming.reads) wanted += ", not the name of a file the step reads";
  return forms::BoxRule::name(
      [naming = std::move(naming)](std::string_view typed) { return output_name_holds(typed, naming); },
      std::move(wanted));
}
