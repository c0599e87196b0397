#include "combination/stats_records.h"

#include <sstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "base/text_rules.h"

namespace {

// The package writes the absent value as -1E+30.
std::optional<double> present(double value) {
  if (value <= -0.99999e30) return std::nullopt;
  return value;
}

}  // namespace

const StatsRecord* StatsTable::find(const std::string& field) const {
  for (const auto& record : records_)
    if (record.field == field) return &record;
  return nullptr;
}

StatsTable parse_stats_text(const std::string& text, bool with_variance) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the column names
  std::vector<StatsRecord> records;
  const std::size_t wanted = with_variance ? 8 : 7;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (base::trim(line).empty()) continue;
    const auto items = base::read_items(line);
    if (items.size() < wanted) base::raise_error(base::err::kInputPastEndOfFile);
    StatsRecord r;
    r.field = items[0];
    r.nrecords = base::to_int32(base::numeric_prefix(items[1]));
    r.nsamples = base::to_int32(base::numeric_prefix(items[2]));
    r.minimum = present(base::numeric_prefix(items[3]));
    r.maximum = present(base::numeric_prefix(items[4]));
    if (auto mean = present(base::numeric_prefix(items[5]))) r.mean = static_cast<float>(*mean);
    r.total = present(base::numeric_prefix(items[with_variance ? 7 : 6]));
    records.push_back(std::move(r));
  }
  return StatsTable(std::move(records));
}

StatsTable read_stats_file(const std::string& path, bool with_variance) {
  if (!base::file_exists(path)) base::raise_error(base::err::kFileNotFound);
  base::InputStream in(base::resolve(path));
  std::ostringstream text;
  text << in.rdbuf();
  return parse_stats_text(text.str(), with_variance);
}

std::string stats_output_command(const std::string& stats, const std::string& text_file, bool with_variance) {
  std::string command = "output  &IN=" + stats + " *F1=FIELD *F2=NRECORDS *F3=NSAMPLES *F4=MINIMUM";
  command +=
      with_variance ? " *F5=MAXIMUM *F6=MEAN *F7=VARIANCE *F8=TOTAL" : " *F5=MAXIMUM *F6=MEAN *F7=TOTAL";
  return command + " @CSV=1 @NODD=0 @ECHO=0 '" + text_file + "'";
}

std::string seventeen_blank_answers() {
  std::string answers;
  for (int i = 0; i < 17; ++i) answers += " ''";
  return answers;
}
