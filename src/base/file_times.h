#pragma once
// When a file was last written, as the standard library's file times count it: from the status the
// system gave, or of the file at a path as every reader reaches it (walked_names.h), never by a
// path's text.
#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace base {

std::filesystem::file_time_type written_time(const struct stat& status);

// Nothing when the walk reaches no file there (a link not followed on the way, or at the name).
std::optional<std::filesystem::file_time_type> written_time_at(const std::filesystem::path& path);

}  // namespace base
