#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/datamine/geometry/perimeter_file.h"

namespace platform::dm {
namespace {

using Groups = std::vector<std::vector<std::size_t>>;

Groups groups_of(const RecordGroups& groups) {
  Groups result;
  for (std::size_t g = 0; g < groups.count(); ++g)
    result.emplace_back(groups.records.begin() + static_cast<std::ptrdiff_t>(groups.starts[g]),
                        groups.records.begin() + static_cast<std::ptrdiff_t>(groups.starts[g + 1]));
  return result;
}

// Records are one string when their PVALUE reads the same as text, wherever they lie in the file:
// numbers as written with 15 significant digits (1 and the next double above it, 1 + 2^-52, are
// both "1"; 1.00000000000001 is not), 0 and -0 both "0", and the absent value "-1E+30". The strings
// come in the order their PVALUE first appears, each one's records in file order.
TEST(StringGroups, GroupRecordsWhosePvalueReadsTheSame) {
  Table numbers({{"PVALUE"}});
  const std::vector<double> pvalues{1, 2,       1,      std::nextafter(1.0, 2.0), 1.00000000000001, -0.0, 0,
                                    2, kAbsent, kAbsent};
  numbers.resize(pvalues.size());
  for (std::size_t r = 0; r < pvalues.size(); ++r) numbers.set_number(0, r, pvalues[r]);
  EXPECT_EQ(groups_of(group_records(numbers, 0)), (Groups{{0, 2, 3}, {1, 7}, {4}, {5, 6}, {8, 9}}));

  Table texts({Field("PVALUE", FieldType::Alpha, 8)});
  const std::vector<std::string> names{"ridge", "toe", "ridge", "crest", "toe"};
  texts.resize(names.size());
  for (std::size_t r = 0; r < names.size(); ++r) texts.set_text(0, r, names[r]);
  EXPECT_EQ(groups_of(group_records(texts, 0)), (Groups{{0, 2}, {1, 4}, {3}}));

  EXPECT_EQ(group_records(Table({{"PVALUE"}}), 0).count(), 0u);
}

}  // namespace
}  // namespace platform::dm
