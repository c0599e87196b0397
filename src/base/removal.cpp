#include "base/removal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/project_gate.h"

namespace base {

std::string Removal::refusal(std::string_view shown) const {
  return "file " + std::string(shown) + " cannot be deleted: " + why_not;
}

Removal remove_file(const std::filesystem::path& path, ReadOnly read_only) {
  Removal removal;
  if (removal.why_not = project_write_refusal(path); !removal.why_not.empty()) return removal;
  if (read_only == ReadOnly::Kept && !(removal.why_not = read_only_reason(path)).empty()) return removal;
  if (::unlink(path.c_str()) == 0) {
    removal.removed = true;
  } else if (errno != ENOENT) {
    removal.error = errno;
    // A folder closed to this user is named, whose it is and what to ask.
    if (removal.error == EACCES) removal.why_not = closed_folder_reason(path.parent_path());
    if (removal.why_not.empty()) removal.why_not = failure_reason(removal.error);
  }
  return removal;
}

std::string rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (const auto why = project_write_refusal(from); !why.empty())
    return "file " + from.filename().string() + " cannot be renamed: " + why;
  if (const auto why = project_write_refusal(to); !why.empty()) return write_failure(to, why);
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  const int error = errno;
  return "file " + from.filename().string() + " cannot be renamed: " + failure_reason(error);
}

}  // namespace base
