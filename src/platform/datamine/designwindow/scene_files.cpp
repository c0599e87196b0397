#include "platform/datamine/designwindow/scene_files.h"

#include <exception>

#include "base/file_times.h"
#include "base/walked_names.h"
#include "platform/datamine/command_context.h"

namespace platform::dm {

const Table* SceneFiles::table(const std::string& name, std::string& problem) {
  try {
    const auto path = CommandContext{}.table_path(name);
    // As a reader reaches it (base/walked_names.h): a link not followed is told when it is read.
    const auto reached = base::status_at(path);
    const auto written = base::written_time(reached.status);
    const auto size = static_cast<std::uintmax_t>(reached.status.st_size);
    if (reached.error != 0) {
      held_.erase(path);
      problem = name + " is missing";
      return nullptr;
    }
    auto at = held_.find(path);
    if (at == held_.end() || at->second.written != written || at->second.size != size)
      at = held_.insert_or_assign(path, Held{written, size, read_table_file(path)}).first;
    return &at->second.table;
  } catch (const std::exception& e) {
    problem = name + " cannot be read: " + e.what();
    return nullptr;
  }
}

}  // namespace platform::dm
