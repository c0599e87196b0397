#include "base/kept_folder.h"

#include <mutex>
#include <optional>
#include <utility>

#include "base/text_rules.h"

namespace base {

namespace {

namespace fs = std::filesystem;

struct Kept {
  std::shared_ptr<const HeldFolder> folder;
  fs::path through;  // the folder's descriptor as a path
  std::mutex mutex;
  std::vector<std::string> put_in_place;
};

Kept& kept() {
  static auto* k = new Kept;  // used until the process ends, by late destructors too
  return *k;
}

// The names of a path, without the empty one a trailing separator gives.
std::vector<fs::path> names_of(const fs::path& path) {
  std::vector<fs::path> names;
  for (const auto& name : path)
    if (!name.empty()) names.push_back(name);
  return names;
}

// What follows the kept folder's names in `path`, or nothing when `path` does not lie in it.
std::optional<fs::path> below_kept(const fs::path& path) {
  const auto& k = kept();
  if (!k.folder) return std::nullopt;
  const auto folder = names_of(k.folder->path());
  auto name = path.begin();
  for (const auto& part : folder) {
    while (name != path.end() && name->empty()) ++name;
    if (name == path.end() || !iequals(name->native(), part.native())) return std::nullopt;
    ++name;
  }
  fs::path rest;
  for (; name != path.end(); ++name)
    if (!name->empty()) rest /= *name;
  return rest;
}

}  // namespace

void keep_writes_in(std::shared_ptr<const HeldFolder> folder) {
  auto& k = kept();
  k.through = folder && folder->descriptor() >= 0
                  ? fs::path("/proc/self/fd") / std::to_string(folder->descriptor())
                  : fs::path();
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
