#pragma once
// The statistics text that the package's output command writes from a statistics file (@CSV=1): a
// line of column names, then one line per field: FIELD, NRECORDS, NSAMPLES, MINIMUM, MAXIMUM, MEAN
// and TOTAL, with VARIANCE between MEAN and TOTAL where it was asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StatsRecord {
  std::string field;  // compared exactly
  std::int32_t nrecords = 0;
  std::int32_t nsamples = 0;
  std::optional<double> minimum;  // empty when the package wrote the absent value
  std::optional<double> maximum;
  std::optional<float> mean;  // held in single precision
  std::optional<double> total;
};

class StatsTable {
 public:
  StatsTable() = default;
  explicit StatsTable(std::vector<StatsRecord> records) : records_(std::move(records)) {}
  // The record of the field (exact name), nullptr when the model lacks it.
  const StatsRecord* find(const std::string& field) const;
  const std::vector<StatsRecord>& records() const { return records_; }

 private:
  std::vector<StatsRecord> records_;
};

// Reads the lines of a statistics text. NRECORDS and NSAMPLES are 32-bit integers (error 6 beyond),
// MEAN single precision; a line with too few items raises "Input past end of file" (62).
StatsTable parse_stats_text(const std::string& text, bool with_variance);

// Reads the statistics text file (relative to the current directory); error 53 when it is missing.
StatsTable read_stats_file(const std::string& path, bool with_variance);

// The output command that writes the statistics text of the statistics file `stats`: FIELD,
// NRECORDS, NSAMPLES, MINIMUM, MAXIMUM, MEAN (, VARIANCE) and TOTAL.
std::string stats_output_command(const std::string& stats, const std::string& text_file,
                                 bool with_variance = false);
// The seventeen empty answers of a statistics command over every field: " '' '' ...".
std::string seventeen_blank_answers();
