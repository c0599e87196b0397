#include "patterndesign/saved_ore_blocks.h"

#include <algorithm>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"

namespace {

constexpr const char* kOreBlockFile = "oreblk_per.dm";

}  // namespace

SavedOreBlocks saved_ore_blocks(double bench, const std::string& id) {
  SavedOreBlocks saved;
  if (!base::file_exists(kOreBlockFile)) return saved;
  saved.file_exists = true;
  const platform::dm::Table blocks = platform::dm::read_table_file(base::resolve(kOreBlockFile));
  const int bench_field = blocks.find("BENCH");
  const int id_field = blocks.find("ID");
  const int pvalue_field = blocks.find("PVALUE");
  double highest = 0;
  for (std::size_t r = 0; r < blocks.rows(); ++r) {
    const bool same = bench_field >= 0 && id_field >= 0 &&
                      blocks.number(static_cast<std::size_t>(bench_field), r) == bench &&
                      blocks.text(static_cast<std::size_t>(id_field), r) == base::trim(id);
    if (same) {
      saved.holds_block = true;
      continue;
    }
    saved.holds_others = true;
    if (pvalue_field < 0) continue;
    const double pvalue = blocks.number(static_cast<std::size_t>(pvalue_field), r);
    if (!platform::dm::is_absent(pvalue)) highest = std::max(highest, pvalue);
  }
  saved.next_pvalue = highest + 1;
  return saved;
}

std::string other_blocks_selection(double bench, const std::string& id) {
  // Two pairs of braces are alternatives: a record stays when either holds.
  return "{BENCH<>" + base::number_text(bench) + "}{ID<>'" + base::trim(id) + "'}";
}
