#include "reconciliation/tailings_definition.h"

#include <algorithm>

#include "base/channels.h"
#include "reconciliation/setting_items.h"

void write_tailings_definition(const TailingsDefinition& names) {
  write_setting_lines(kTailingsDefinitionFile, base::free_file(), {names.begin(), names.end()});
}

TailingsDefinition read_tailings_definition() {
  const auto items = read_setting_items(kTailingsDefinitionFile, 10);
  TailingsDefinition result;
  std::copy(items.begin(), items.end(), result.begin());
  return result;
}
