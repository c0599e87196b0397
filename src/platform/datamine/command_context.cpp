#include "platform/datamine/command_context.h"

#include <sys/stat.h>

#include "base/drives.h"
#include "base/errors.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "base/walked_names.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/file_names.h"
#include "platform/datamine/selected_input.h"
#include "platform/datamine/selection.h"
#include "platform/datamine/unwritten_outputs.h"

namespace platform::dm {

namespace {

[[noreturn]] void refuse_name(std::string_view name, const std::string& why) {
  reject("bad file name \"" + std::string(name) + "\": " + why);
}

// Resolves a name through base; a name Windows would refuse, or one base refuses (a host path, ".."
// above the root), rejects the command instead of writing a file under another name or reaching
// outside the drive map.
std::filesystem::path resolved(std::string_view name) {
  if (const auto fault = file_name_fault(name)) refuse_name(name, *fault);
  try {
    return base::resolve(name);
  } catch (const base::RuntimeError& e) {
    refuse_name(name, e.description());
  }
}

}  // namespace

std::string table_file_name(std::string_view name) {
  std::string file(name);
  const bool has_extension =
      file.size() > 3 && base::iequals(std::string_view(file).substr(file.size() - 3), ".dm");
  return has_extension ? file : file + ".dm";
}

std::filesystem::path CommandContext::table_path(std::string_view name) const {
  auto trimmed = base::trim(name);
  if (trimmed.empty()) reject("a Datamine file name is empty");
  for (const auto& [known, path] : table_paths_)
    if (known == trimmed) return path;
  auto path = resolved(table_file_name(trimmed));
  table_paths_.emplace_back(std::move(trimmed), path);
  return path;
}

std::filesystem::path CommandContext::text_path(std::string_view name) const {
  const auto trimmed = base::trim(name);
  if (trimmed.empty()) reject("a file name is empty");
  return resolved(trimmed);
}

bool CommandContext::table_exists(std::string_view name) const {
  // As a reader reaches it: a link not followed is no table (base/walked_names.h).
  const auto reached = base::status_at(table_path(name));
  return reached.reached() && S_ISREG(reached.status.st_mode);
}

Table CommandContext::read_table(std::string_view name) const {
  return open_table(name)->read_all();
}

std::unique_ptr<TableFileReader> CommandContext::open_table(std::string_view name) const {
  const auto path = table_path(name);
  // Opened at once; only a file that cannot be read is asked whether it is there at all.
  try {
    return std::make_unique<TableFileReader>(path);
  } catch (const std::exception&) {
    // A file there, or a link the reader would not follow, is told as the reader told it.
    if (const auto reached = base::status_at(path);
        !reached.refusal.empty() || (reached.reached() && S_ISREG(reached.status.st_mode)))
      throw;
  }
  // A file an earlier command was asked for and left unwritten: why it was not written.
  const std::string why = unwritten_reason(name);
  reject("file " + std::string(name) + " does not exist" + (why.empty() ? "" : ": " + why));
}

void CommandContext::write_table(std::string_view name, const Table& table) const {
  write_table_file(table_path(name), table);
}

bool CommandContext::remove_table(std::string_view name) const {
  // Through the project's gate, and a file its owner made read-only is kept from a delete as from every
  // writer: the outputs' one read-only rule (atomic_file.h), whatever the command's @CONFIRM says.
  const auto removal = base::remove_file(table_path(name), base::ReadOnly::Kept);
  if (!removal.why_not.empty()) reject(removal.refusal(name));
  return removal.removed;
}

std::string CommandContext::required_file(const CommandText& command, std::string_view name) const {
  const auto value = command.file(name);
  if (!value || base::trim(*value).empty()) reject("file &" + std::string(name) + " is not given");
  return base::trim(*value);
}

Table CommandContext::read_selected_input(const CommandText& command) const {
  const SelectedInput input(*this, command);
  if (input.selection().selects_all()) return input.file().read_all();
  Table table(input.fields());
  input.for_each_chunk(
      input.file().all_fields(),
      [&](const Table& chunk, const std::vector<std::size_t>& rows) { table.append_rows(chunk, rows); });
  return table;
}

}  // namespace platform::dm
