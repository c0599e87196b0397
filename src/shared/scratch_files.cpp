#include "shared/scratch_files.h"

#include <string>
#include <system_error>

#include "base/text_rules.h"

bool scratch_file_name(std::string_view name) {
  const std::string lower = base::to_lower(name);
  const std::string stem = lower.substr(0, lower.find('.'));
  if (stem.ends_with("_old")) return false;  // a backup a later step puts back
  if (stem.starts_with("_tmp")) return true;
  // The other "_t..." work files, but for the wireframes and projected strings steps keep under such
  // names (_t<code>_tr and _t<code>_pt, _tfb<n>_reef_tr, _tperdtm_...).
  return stem.size() > 2 && stem.starts_with("_t") && !stem.ends_with("_tr") && !stem.ends_with("_pt") &&
         !stem.starts_with("_tperdtm");
}

void remove_scratch_files(const std::filesystem::path& folder, std::filesystem::file_time_type since) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!scratch_file_name(it->path().filename().string())) continue;
    std::error_code entry;
    if (it->is_symlink(entry) || !it->is_regular_file(entry)) continue;
    const auto written = std::filesystem::last_write_time(it->path(), entry);
    if (entry || written < since) continue;
    std::filesystem::remove(it->path(), entry);
  }
}
