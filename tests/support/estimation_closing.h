#pragma once
// What "Grade Estimation" of A1 and AU tells at its end, read from the kriged model it made: "Complete",
// then the cells no sample reached - those without the nearest sample AUI, which the same search
// volumes find - counted per domain (GEOZONE) with the global mean GM_AU that the run gave them.
#include <cmath>
#include <cstddef>
#include <map>
#include <string>

#include "base/text_rules.h"
#include "platform/datamine/table.h"

namespace testing_support {

inline std::string estimation_closing(const platform::dm::Table& model) {
  const auto column = [&model](const char* name) { return static_cast<std::size_t>(model.find(name)); };
  std::map<int, std::map<double, std::size_t>> unsampled;  // domain, global mean: cells
  std::size_t count = 0;
  for (std::size_t r = 0; r < model.rows(); ++r)
    if (platform::dm::is_absent(model.number(column("AUI"), r))) {
      ++unsampled[static_cast<int>(model.number(column("GEOZONE"), r))][model.number(column("GM_AU"), r)];
      ++count;
    }
  if (count == 0) return "Complete";
  std::string carried;
  for (const auto& [domain, means] : unsampled)
    for (const auto& [mean, cells] : means)
      carried += std::string(carried.empty() ? "" : "; ") + "domain " + std::to_string(domain) + ": " +
                 base::grouped_count(cells) + (cells == 1 ? " cell at " : " cells at ") +
                 base::plain_number_text(mean, base::Precision::Single);
  return "Complete\n\nA1, AU: " + base::grouped_count(count) + " of the " +
         base::grouped_count(model.rows()) + " cells estimated (" +
         std::to_string(std::lround(100.0 * static_cast<double>(count) / static_cast<double>(model.rows()))) +
         " %) had no sample in any search volume and carry their domain's global mean as AUOK and AUSK (" +
         carried + ")";
}

}  // namespace testing_support
