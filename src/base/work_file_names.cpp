#include "base/work_file_names.h"

#include <mutex>
#include <set>
#include <string>

#include "base/text_rules.h"

namespace base {

namespace {

std::mutex guard;

// The names declared as results, in lower case.
std::set<std::string>& results() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

bool work_file_name(std::string_view name) {
  const std::string lower = to_lower(name);
  const std::string stem = lower.substr(0, lower.find('.'));
  if (stem.ends_with("_old")) return false;  // a backup a later step puts back
  if (stem.starts_with("_tmp")) return true;
  // The other "_t..." work files, but for the wireframes and projected strings steps keep under such
  // names (_t<code>_tr and _t<code>_pt, _tfb<n>_reef_tr, _tperdtm_...).
  return stem.size() > 2 && stem.starts_with("_t") && !stem.ends_with("_tr") && !stem.ends_with("_pt") &&
         !stem.starts_with("_tperdtm");
}

void keep_as_result(std::string_view name) {
  const std::lock_guard lock(guard);
  results().insert(to_lower(name));
}

bool declared_result(std::string_view name) {
  const std::lock_guard lock(guard);
  return results().contains(to_lower(name));
}

}  // namespace base
