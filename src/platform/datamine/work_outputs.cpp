#include "platform/datamine/work_outputs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "base/work_file_names.h"
#include "platform/datamine.h"
#include "platform/datamine/command_context.h"
#include "platform/datamine/command_files.h"
#include "platform/datamine/command_text.h"
#include "platform/datamine/written_folders.h"

namespace platform::dm {

namespace {

// The host path of a table the command names; none for a name no file can have (the command
// refuses it with its own words).
std::filesystem::path path_of(std::string_view name) {
  try {
    return CommandContext{}.table_path(name);
  } catch (const std::exception&) {
    return {};
  }
}

// The file name of a command's table name, before the folder is looked at: its last part. Whether it
// is a work file's does not hang on the case the folder gives it, so a name that is no work file's is
// passed by without a look in the folder.
std::string last_part(std::string_view name) {
  const auto last = name.find_last_of("\\/:");
  return std::string(last == std::string_view::npos ? name : name.substr(last + 1));
}

bool named_among(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return base::iequals(n, name); });
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

}  // namespace

UnwrittenOutput::UnwrittenOutput(std::string description, std::string reason)
    : base::RuntimeError(base::err::kFileNotFound, std::move(description)), reason_(std::move(reason)) {}

bool output_file_key(std::string_view key) {
  const std::string upper = base::to_upper(key);
  return upper.starts_with("OUT") || upper.ends_with("OUT") || upper.ends_with("OU");
}

CommandWorkOutputs::CommandWorkOutputs(std::string_view text) {
  const CommandText command = parse_command_text(text);
  if (!command.fault.empty() || is_design_window_command(command.word)) return;
  word_ = command.word;
  std::vector<std::string> written;
  for (const auto& [key, name] : command.files) {
    const std::string trimmed = base::trim(name);
    if (trimmed.empty()) continue;
    (output_file_key(key) ? written : inputs_).push_back(trimmed);
  }
  for (const std::string& name : written) {
    // A file the command also reads ("append &IN1=_t1 ... &OUT=_t1") is its input until it ends.
    if (named_among(inputs_, name) || named_among(outputs_, name)) continue;
    if (!base::work_file(table_file_name(last_part(name)))) continue;
    const auto path = path_of(name);
    if (path.empty() || !base::work_file(path.filename().string())) continue;
    outputs_.push_back(name);
    // Not in a folder the command may not write in (a command line's, held by a workbench or no longer
    // the one it started in): the command is refused there with its words, and nothing removed first.
    if (!folders_) folders_ = std::make_shared<const WrittenFolders>(command);
    if (!folders_->refusal().empty()) continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) continue;
    // Through the project's gate: a command is not sent to a project this program may not change
    // (another program holds it, or the folder at its name is not the one opened), and the work file
    // there stays.
    if (const auto removal = base::remove_file(path); !removal.why_not.empty())
      base::raise_error(base::err::kPathFileAccessError,
                        "Datamine command " + word_ + " was not sent: " + removal.refusal(name));
  }
}

void CommandWorkOutputs::require_written(const DatamineBackend& backend) const {
  for (const std::string& name : outputs_) {
    const auto why = backend.unwritten_output(name);
    if (!why) continue;
    std::string description = "Datamine command " + word_ + " wrote no " + name;
    if (!inputs_.empty()) description += " from " + joined(inputs_);
    if (!why->empty()) description += ": " + *why;
    throw UnwrittenOutput(std::move(description), *why);
  }
}

}  // namespace platform::dm
