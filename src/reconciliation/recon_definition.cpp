#include "reconciliation/recon_definition.h"

#include <algorithm>

#include "reconciliation/setting_items.h"
#include "shared/box_rules.h"

void write_recon_definition(const ReconDefinition& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) line += (i == 0 ? "" : ",") + items[i];
  write_setting_lines(kReconDefinitionFile, 1, {line});
}

std::array<std::optional<std::string>, 7> read_recon_definition() {
  static constexpr SettingsFile kFile{kReconDefinitionFile, "Recon"};
  const auto& name = recon_name_rule();
  const auto items = read_setting_items(kFile, {{"Block Model 1", name},
                                                {"Block Model 2", name},
                                                {"Plan perimeter GCPG", name},
                                                {"Mining Foot Print perimeter", name},
                                                {"Previuos Surface", name},
                                                {"Current Surface", name},
                                                {"Survey Volume (m3)", volume_rule()}});
  std::array<std::optional<std::string>, 7> result;
  std::copy(items.begin(), items.end(), result.begin());
  return result;
}
