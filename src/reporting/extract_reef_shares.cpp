#include "reporting/extract_reef_shares.h"

#include <string>

#include "platform/datamine/table.h"
#include "reporting/extract_lines.h"

ReefShares extract_reef_shares(std::istream& extract, const std::optional<CellSize>& parent) {
  ReefShares shares(parent);
  const auto start = extract.tellg();
  std::string line;
  if (parent && next_extract_line(extract, line)) {
    const auto header = extract_items(line);
    const int ijk = field_column(header, "IJK"), xinc = field_column(header, "XINC"),
              yinc = field_column(header, "YINC"), zinc = field_column(header, "ZINC");
    while (next_extract_line(extract, line)) {
      if (line.empty()) continue;
      const auto items = extract_items(line);
      shares.add(ijk < 0 ? platform::dm::kAbsent : item_number(items, ijk), item_number(items, xinc),
                 item_number(items, yinc), item_number(items, zinc));
    }
  }
  extract.clear();
  extract.seekg(start);
  return shares;
}
