#include "base/kept_folder.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "base/text_rules.h"

namespace base {

namespace {

namespace fs = std::filesystem;

struct Kept {
  std::shared_ptr<const HeldFolder> folder;
  fs::path through;  // how the folder is reached: "." once the process works in it
  // The folder's names, and whether its path starts at the root, made once: every writer asks.
  std::vector<std::string> names;
  bool absolute = false;
  std::mutex mutex;
  std::vector<std::string> put_in_place;
};

Kept& kept() {
  static auto* k = new Kept;  // used until the process ends, by late destructors too
  return *k;
}

// What follows the kept folder's names in `path`, or nothing when `path` does not lie in it. The
// names are compared as Windows compares them, without regard to case; separators repeated count as
// one.
std::optional<fs::path> below_kept(const fs::path& path) {
  const auto& k = kept();
  if (!k.folder) return std::nullopt;
  std::string_view rest = path.native();
  const auto skip_separators = [&rest] {
    rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  };
  if (rest.starts_with('/') != k.absolute) return std::nullopt;
  for (const auto& part : k.names) {
    skip_separators();
    const auto end = std::min(rest.find('/'), rest.size());
    if (!iequals(rest.substr(0, end), part)) return std::nullopt;
    rest.remove_prefix(end);
  }
  skip_separators();
  return fs::path(rest);
}

}  // namespace

void keep_writes_in(std::shared_ptr<const HeldFolder> folder) {
  auto& k = kept();
  k.through.clear();
  if (folder && folder->descriptor() >= 0) {
    // The process works in the kept folder: a name relative to it is looked up from the folder the
    // descriptor holds, wherever that folder is renamed to, and costs the system no more than the
    // name's own last part. Every path this program gives the system is whole (the drive map's
    // folders are), so nothing else depends on where it works.
    k.through = ::fchdir(folder->descriptor()) == 0
                    ? fs::path(".")
                    : fs::path("/proc/self/fd") / std::to_string(folder->descriptor());
  }
  k.names.clear();
  k.absolute = folder && folder->path().is_absolute();
  if (folder)
    for (const auto& name : folder->path().relative_path())
      if (!name.empty()) k.names.push_back(name.string());
  k.folder = std::move(folder);
}

fs::path reached(const fs::path& path) {
  // A folder that could not be opened is reached by its name; its outputs are still put in place
  // only while it stands there.
  if (kept().through.empty()) return path;
  const auto rest = below_kept(path);
  if (!rest) return path;
  return rest->empty() ? kept().through : kept().through / *rest;
}

std::string kept_folder_refusal(const fs::path& path) {
  if (!below_kept(path)) return {};
  if (kept().folder->change().empty()) return {};
  return "its folder was renamed or removed before it could be put in place";
}

void note_put_in_place(const fs::path& path) {
  const auto rest = below_kept(path);
  if (!rest || rest->empty()) return;
  auto& k = kept();
  const std::lock_guard guard(k.mutex);
  k.put_in_place.push_back(rest->string());
}

std::size_t put_in_place_count() {
  auto& k = kept();
  const std::lock_guard guard(k.mutex);
  return k.put_in_place.size();
}

std::vector<std::string> put_in_place_since(std::size_t count) {
  auto& k = kept();
  const std::lock_guard guard(k.mutex);
  if (count >= k.put_in_place.size()) return {};
  return {k.put_in_place.begin() + static_cast<std::ptrdiff_t>(count), k.put_in_place.end()};
}

}  // namespace base
