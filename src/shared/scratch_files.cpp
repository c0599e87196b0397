#include "shared/scratch_files.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "base/text_rules.h"

bool scratch_file_name(std::string_view name) {
  const std::string lower = base::to_lower(name);
  const std::string stem = lower.substr(0, lower.find('.'));
  if (stem.ends_with("_old")) return false;  // a backup a later step puts back
  for (const char* family : {"_tmp", "_tstat", "_tkrig"})
    if (stem.starts_with(family)) return true;
  // The numbered copies: "_t" and digits only.
  return stem.size() > 2 && stem.starts_with("_t") &&
         std::all_of(stem.begin() + 2, stem.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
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
