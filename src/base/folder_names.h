#pragma once
// The names of a folder's entries, read as the system gives them: no path is made for each entry, so
// that looking through a project folder of hundreds of files, as a command does for each file it
// names, stays cheap.
#include <filesystem>
#include <functional>
#include <string_view>

namespace base {

// Gives `each` the name of every entry of `folder` (not "." or ".."), in no particular order, until
// it returns false. A folder that cannot be read has no entries.
void for_each_name_in(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& each);

}  // namespace base
