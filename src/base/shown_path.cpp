/*
 * Picks Windows or host spelling for a displayed path.
 */
#include "base/shown_path.h"

#include "base/drives.h"

namespace base {

std::string shown_path(const std::filesystem::path& host) {
  // Tested first, so a one-drive map skips the lookup.
  if (one_drive_mapped()) return host.string();
  return windows_path_in_map(host).value_or(host.string());
}

}  // namespace base
