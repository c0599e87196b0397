#include "reconciliation/tailings_definition.h"

#include <algorithm>

#include "base/channels.h"
#include "reconciliation/setting_items.h"

void write_tailings_definition(const TailingsDefinition& names) {
  write_setting_lines(kTailingsDefinitionFile, base::free_file(), {names.begin(), names.end()});
}

std::array<std::optional<std::string>, 10> read_tailings_definition() {
  static constexpr SettingsFile kFile{kTailingsDefinitionFile, "Reconciliation Tailings"};
  const auto& name = recon_name_rule();
  const auto items = read_setting_items(kFile, {{"Block Model 1", name},
                                                {"Block Model 2", name},
                                                {"Block Model 3", name},
                                                {"Block Model 4", name},
                                                {"Plan perimeter GCPG", name},
                                                {"GCPG - Mined Perimeter", name},
                                                {"Mining Foot Print perimeter", name},
                                                {"Previuos Surface", name},
                                                {"Current Surface", name},
                                                {"Base DTM", name}});
  std::array<std::optional<std::string>, 10> result;
  std::copy(items.begin(), items.end(), result.begin());
  return result;
}
