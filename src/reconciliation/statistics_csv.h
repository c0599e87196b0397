#pragma once
// The statistics CSV files of the reconciliations: the package's statistics of a few fields written
// by its output command with the columns NRECORDS, NSAMPLES, NMISVALS, NUMTRACE, MINIMUM, MAXIMUM,
// MEAN, TOTAL and FIELD (@CSV=1 @NODD=0): a header line, then one record per field of the statistics
// command, in its field order.
#include <string>
#include <vector>

class Procedure;

// The output command that writes the statistics file `stats` as the CSV file `csv`.
std::string statistics_output_command(const std::string& stats, const std::string& csv);

struct FieldStatistics {
  double nrecords = 0;
  double nsamples = 0;
  double nmisvals = 0;  // absent values
  double numtrace = 0;  // values not above the trace (0): zeros and negatives
  double minimum = 0;
  double maximum = 0;
  double mean = 0;
  double total = 0;
  std::string field;
  double standdev = 0;  // the tenth value, where the output command asked for it
};

// The records of the file (relative to the current directory), read on a channel the procedure holds
// until they are read. Each value is the number its item begins with (an absent value reads as 0).
// A tenth value, where present, is STANDDEV. A missing file raises "File not found" (53); a record
// with fewer than nine items raises "Input past end of file" (62) naming the file.
std::vector<FieldStatistics> read_statistics_csv(Procedure& procedure, const std::string& file);

// The record at `position` (from 0) of what read_statistics_csv() gave; "Input past end of file" (62)
// naming the file and the field expected when the file holds fewer records.
const FieldStatistics& statistics_record(const std::vector<FieldStatistics>& records, std::size_t position,
                                         const std::string& file, const std::string& field);
