#pragma once
// The statistics of one model in finalmodel_log.txt: m_check_whittle_p056 has the package compute two
// sets of figures of the model (the class fields, then the check fields) and writes them as a block
// into the log the caller holds open on channel 5.
#include <optional>
#include <string>
#include <vector>

// One line of an extract: NRECORDS, NSAMPLES, NMISVALS, NUMTRACE, MINIMUM, MAXIMUM, MEAN and the
// field's name, as the items stand in the file.
using StatisticsLine = std::vector<std::string>;

// Reads an extract written with @CSV=1 @NODD=1 (no heading line), eight items a line, to its end.
std::vector<StatisticsLine> read_statistics_extract(const std::string& path);

// The block: its opening rule and heading, a row per field of the first set (an empty line before
// PROPG, TP1 and GP1), the check fields of the second set with the counts of flagged blocks in place
// of the flags' rows, and the closing rule with an empty line.
std::string final_model_statistics_block(const std::vector<StatisticsLine>& classes,
                                         const std::vector<StatisticsLine>& checks);

// What the statistics count of a model: its blocks, and those flagged by the check (FLAG1 incorrect
// Tp's, FLAG2 incorrect Gp's, FLAG3 Tp's but no grade), as the log gives them.
struct FlaggedBlocks {
  long blocks = 0, tps = 0, gps = 0, no_grade = 0;
  bool any() const { return tps > 0 || gps > 0 || no_grade > 0; }
};

// The counts in the two extracts (the blocks from the records of the check fields).
FlaggedBlocks flagged_blocks(const std::vector<StatisticsLine>& checks);

// Statistics of the model `model` (a Datamine file of the project directory) into channel 5. Answers
// what they count; nothing when the package wrote no statistics of the check fields.
std::optional<FlaggedBlocks> m_check_whittle_p056(const std::string& model);
