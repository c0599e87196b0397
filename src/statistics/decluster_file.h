#pragma once
// stats_decluster.csv, the project's record of declustered statistics: every run appends one row per
// subset, never truncating what earlier runs wrote, under a header line that it writes only when the
// file does not already end under the same header (a new file, other variables, the other form). Two header
// forms share the file: the declustering of the statistics form (one group of count, mean and variance per
// estimation variable) and the declustered CMGT and thickness statistics of composite subsets. Items are
// comma-separated texts and printed numbers (a blank before a number that is not negative, a blank
// after every number); lines end with CR LF.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kDeclusterFile = "stats_decluster.csv";

// The declustered statistics of one variable.
struct VariableStats {
  std::int32_t count = 0;
  double mean = 0;
  double variance = 0;
};

// The fixed part of a row of the statistics form's declustering.
struct DeclusterRow {
  std::string date, type, reef, domain;  // domain: "DOM0", "DOM 5"
  std::string x_size, y_size, z_size;    // the cell sizes as typed
  bool rotated = false;
  bool krig_top_cut = false;
};

// The header of the statistics form's declustering, without its line end.
std::string variable_stats_header(const std::vector<std::string>& variables);
// Its row, without the line end: the fixed part and one group per variable, every item followed by a
// comma.
std::string variable_stats_row(const DeclusterRow& row, const std::vector<VariableStats>& stats);

// The declustered CMGT and thickness of a composite subset.
struct CmgtRow {
  std::string date, type, reef, domain;  // domain: "DOM0", "DOM5"
  std::int32_t records = 0;
  std::string x_grid, y_grid, z_grid;
  float cmgt_mean = 0;
  double cmgt_variance = 0;
  float length_mean = 0;
  double length_variance = 0;
};
inline constexpr const char* kCmgtHeader =
    "Date,File Type,Reef,Domain,Number of Blocks,Xsize,Ysize,Zsize,CMGT,VAR(CMGT),AU,VT,VAR(VT)";
// The row of 13 items, without the line end; AU is the CMGT mean over (the thickness mean x 100),
// rounded down to 4 decimals.
std::string cmgt_row(const CmgtRow& row);
// The AU of that row (0 when the thickness mean is 0, where the division has no value).
float cmgt_grade(float cmgt_mean, float length_mean);

// Whether a run whose header is `header` (without its line end) must write it before its rows: true when
// the file `path` (in the current directory) is missing or its last header line (the last line that
// begins with "Date,") is another one. A file read again and again under one header keeps one header.
bool decluster_header_needed(const std::string& path, const std::string& header);

// The label of a subset in the statistics form's declustering: "DOM0" for the whole reef, else "DOM" and
// the domain number printed with its sign position ("DOM 5").
std::string spaced_domain_label(const std::string& domain);
