#include "reconciliation/statistics_csv.h"

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/csv_fields.h"
#include "shared/procedure_failure.h"

namespace {
constexpr std::size_t kItems = 9;
constexpr double kAbsentStatistic = -1e29;
}  // namespace

std::vector<FieldStatistics> read_statistics_csv(Procedure& procedure, const std::string& file) {
  const int channel = procedure.open_channel(file, base::OpenMode::Input);
  std::vector<FieldStatistics> records;
  if (!base::eof(channel)) base::line_input(channel);  // the header
  while (!base::eof(channel)) {
    const std::string line = base::line_input(channel);
    std::vector<std::string> items(1);
    m_getcsvfields_f026(line, items);
    if (items.size() < kItems + 1)
      base::raise_error(base::err::kInputPastEndOfFile,
                        file + ": a statistics record holds fewer than nine values: " + line);
    // A statistic of no values (a zone or polygon without cells) is written as the package's absent
    // value, -1E+30: it counts as 0.
    const auto number = [&](std::size_t k) {
      const double value = base::numeric_prefix(items[k]);
      return value <= kAbsentStatistic ? 0.0 : value;
    };
    records.push_back({number(1), number(2), number(3), number(4), number(5), number(6), number(7), number(8),
                       base::trim(items[9]), items.size() > kItems + 1 ? number(10) : 0});
  }
  procedure.close_channel(channel);
  return records;
}

const FieldStatistics& statistics_record(const std::vector<FieldStatistics>& records, std::size_t position,
                                         const std::string& file, const std::string& field) {
  if (position >= records.size())
    base::raise_error(base::err::kInputPastEndOfFile, file + " holds no statistics of " + field);
  return records[position];
}

std::string statistics_output_command(const std::string& stats, const std::string& csv) {
  return "output  &IN=" + stats +
         " *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM *F7=MEAN *F8=TOTAL "
         "*F9=FIELD @CSV=1 @NODD=0 @ECHO=0 '" +
         csv + "'";
}
