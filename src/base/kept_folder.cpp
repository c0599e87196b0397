#include "base/kept_folder.h"

#include <unistd.h>

#include <mutex>
#include <optional>
#include <utility>

#include "base/walked_names.h"

namespace base {

namespace {

namespace fs = std::filesystem;

struct Kept {
  std::shared_ptr<const HeldFolder> folder;
  fs::path through;  // how the folder is reached: "." once the process works in it
  std::mutex mutex;
  std::vector<std::string> put_in_place;
};

Kept& kept() {
  static auto* k = new Kept;  // used until the process ends, by late destructors too
  return *k;
}

// What follows the kept folder's names in `path`, or nothing when `path` does not lie in it: the names
// compared as written (walked_names.h), so that a folder beside it whose name differs in case alone
// is never taken for it.
std::optional<fs::path> below_kept(const fs::path& path) {
  if (!kept().folder) return std::nullopt;
  fs::path rest;
  if (!below_held(path, rest)) return std::nullopt;
  return rest;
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
  // Every name in it is reached from its descriptor.
  walk_names_from(folder);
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
