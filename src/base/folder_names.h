#pragma once
// The names of a folder's entries, as the system gives them: no path is made for each entry, and the
// names of the few folders looked through most are kept up to date by the kernel's reports of their
// changes (inotify) rather than read again, so that looking through a project folder of hundreds of
// files, as a command does for each file it names, stays cheap. A folder on a network file system,
// whose changes on other machines are not reported, is read each time.
#include <filesystem>
#include <functional>
#include <string_view>

namespace base {

// Gives `each` the name of every entry of `folder` (not "." or ".."), in no particular order, until
// it returns false. A folder that cannot be read has no entries.
void for_each_name_in(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& each);
// The same for the names from `shortest` to `longest` bytes long only: a name matched without regard
// to case has the length of the one looked for, so a look for it passes over the rest of a folder of
// hundreds without a glance.
void for_each_name_in(const std::filesystem::path& folder, std::size_t shortest, std::size_t longest,
                      const std::function<bool(std::string_view)>& each);

}  // namespace base
