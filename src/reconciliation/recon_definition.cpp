#include "reconciliation/recon_definition.h"

#include <algorithm>

#include "reconciliation/setting_items.h"

void write_recon_definition(const ReconDefinition& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) line += (i == 0 ? "" : ",") + items[i];
  write_setting_lines(kReconDefinitionFile, 1, {line});
}

ReconDefinition read_recon_definition() {
  const auto items = read_setting_items(kReconDefinitionFile, 7);
  ReconDefinition result;
  std::copy(items.begin(), items.end(), result.begin());
  return result;
}
