#include "reconciliation/recon_totals.h"

#include <array>

#include "base/text_rules.h"
#include "reconciliation/statistics_csv.h"

namespace {

// The quantities in the order the statistics command lists their fields.
constexpr std::array<double ReconTotals::*, 6> kQuantities = {&ReconTotals::volume,  &ReconTotals::tonnage,
                                                              &ReconTotals::gold,    &ReconTotals::copper,
                                                              &ReconTotals::sulphur, &ReconTotals::density};
constexpr std::array<const char*, 6> kFields = {"VOL", "TON", "WAUTOT", "WCUTOT", "WSTOT", "WDENSITY"};

}  // namespace

double ReconTotals::per_tonne(double sum) const {
  return base::round_decimals(sum / tonnage, 2);
}

ReconTotals read_totals_in_order(Procedure& p, const std::string& file) {
  const auto records = read_statistics_csv(p, file);
  ReconTotals totals;
  if (records.empty()) return totals;
  for (std::size_t k = 0; k < kQuantities.size(); ++k)
    totals.*kQuantities[k] = statistics_record(records, k, file, kFields[k]).total;
  return totals;
}

ReconTotals read_totals_by_field(Procedure& p, const std::string& file) {
  ReconTotals totals;
  for (const FieldStatistics& record : read_statistics_csv(p, file))
    for (std::size_t k = 0; k < kFields.size(); ++k)
      if (record.field == kFields[k]) totals.*kQuantities[k] = record.total;
  return totals;
}
