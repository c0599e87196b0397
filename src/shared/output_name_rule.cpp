#include "shared/output_name_rule.h"

#include <algorithm>

#include "base/text_rules.h"
#include "platform/datamine/file_names.h"
#include "shared/box_rules.h"
#include "shared/plain_name.h"
#include "shared/project_files.h"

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

// The typed text as the step takes it: without the extension it leaves off.
std::string_view taken(std::string_view typed, const OutputNaming& naming) {
  const std::string& off = naming.left_off;
  if (!off.empty() && typed.size() > off.size() &&
      base::iequals(typed.substr(typed.size() - off.size()), off))
    return typed.substr(0, typed.size() - off.size());
  return typed;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The name as the reason speaks of it: what was typed, or the file it makes with what the step adds.
std::string spoken(std::string_view typed, const std::string& name) {
  return name == typed ? quoted(name) : quoted(name) + ", the file it makes,";
}

}  // namespace

std::optional<std::string> output_name_problem(std::string_view typed, const OutputNaming& naming) {
  if (typed.empty() && naming.may_be_empty) return std::nullopt;  // the step's own part alone
  if (typed.find_first_not_of(' ') == std::string_view::npos) return std::string();  // no name at all
  if (typed.back() == ' ') return quoted(typed) + " ends in a blank, which a file's name cannot end in";
  const std::string_view text = taken(typed, naming);
  if (!plain_file_name(text, naming.with_extension)) return std::string();
  const std::string name = output_file_name(typed, naming);
  // Windows leaves a closing dot or blank off a file's name: "x.csv." would be written as x.csv.
  if (name.back() == '.') return spoken(typed, name) + " ends in a dot, which a file's name cannot end in";
  if (const auto role = project_file_role(name)) return name + " is " + *role;
  // Windows gives a device's name to the device, whatever the extension: "con.rtf" is the console.
  if (platform::dm::names_device(name)) return name + " names a device, not a file";
  if (!naming.extension.empty()) {
    const auto dot = text.find('.');
    if (dot != std::string_view::npos && !base::iequals(text.substr(dot), naming.extension))
      return quoted(typed) + " has another extension than \"" + naming.extension +
             "\", the only one the file is written with";
  }
  for (const auto& [own, role] : naming.own_files)
    if (base::iequals(own, name)) return name + " is " + role;
  // Delete Temporary Files removes every "_t*.*" of the project, and the steps hide and remove theirs.
  if (base::to_lower(name).starts_with("_t"))
    return spoken(typed, name) +
           " begins \"_t\" as the steps' work files do, which Delete Temporary Files "
           "removes";
  if (name.size() > kLongestFileName) return std::string();
  if (naming.reads)
    for (const std::string& input : naming.reads())
      if (names_input(name, input)) return spoken(typed, name) + " names a file the step reads";
  return std::nullopt;
}

std::string output_file_name(std::string_view typed, const OutputNaming& naming) {
  const std::string_view text = taken(typed, naming);
  std::string name = naming.before + std::string(text) + naming.after;
  if (!naming.extension.empty() && text.find('.') == std::string_view::npos) name += naming.extension;
  return name;
}

bool output_name_holds(std::string_view typed, const OutputNaming& naming) {
  return !output_name_problem(typed, naming);
}

forms::BoxRule output_name_rule(OutputNaming naming) {
  const std::size_t around = naming.before.size() + naming.after.size();
  const std::size_t room = around < kLongestFileName ? kLongestFileName - around : 0;
  std::string wanted = around == 0 ? "a file name of " : "";
  wanted += naming.with_extension
                ? "letters, digits, underscores and dots, without a folder and not a Datamine file's \".dm\""
                : "letters, digits and underscores";
  wanted += ", at most " + std::to_string(room) + " of them";
  if (around > 0)
    wanted +=
        " (with " +
        (naming.after.empty()    ? "\"" + naming.before + "\""
         : naming.before.empty() ? "\"" + naming.after + "\" after it"
                                 : "\"" + naming.before + "\" before and \"" + naming.after + "\" after it") +
        " a file name holds at most " + std::to_string(kLongestFileName) + ")";
  if (!naming.extension.empty())
    wanted += ", with no extension or \"" + naming.extension + "\" (the file is written as one)";
  // The project's own files, the step's and a closing dot are told by the reason of the refusal.
  if (around == 0) wanted += ", not beginning \"_t\" as the steps' work files do";
  if (naming.reads) wanted += ", not the name of a file the step reads";
  if (!naming.left_off.empty()) wanted += " (\"" + naming.left_off + "\" at its end is left off)";
  const bool may_be_empty = naming.may_be_empty;
  forms::BoxRule rule = forms::BoxRule::name_unless(
      [naming = std::move(naming)](std::string_view typed) { return output_name_problem(typed, naming); },
      std::move(wanted));
  return may_be_empty ? rule.or_empty() : rule;
}
