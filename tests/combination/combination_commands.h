#pragma once
// What the combination tests share: the statistics texts' heading, the statistics commands as the
// package receives them, and transcripts joined from their parts.
#include <initializer_list>
#include <string>
#include <vector>

namespace combination_testing {

using Lines = std::vector<std::string>;

inline const char* const kStatsHead = "FIELD,NRECORDS,NSAMPLES,MINIMUM,MAXIMUM,MEAN,TOTAL\r\n";
inline const std::string kSeventeen = " '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' ''";

inline std::string stats_output(const std::string& stats, const std::string& file, bool variance = false) {
  return "output  &IN=" + stats + " *F1=FIELD *F2=NRECORDS *F3=NSAMPLES *F4=MINIMUM *F5=MAXIMUM *F6=MEAN " +
         (variance ? "*F7=VARIANCE *F8=TOTAL" : "*F7=TOTAL") + " @CSV=1 @NODD=0 @ECHO=0 '" + file + "'";
}

inline Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The lines of a text written with CR LF line ends.
inline Lines crlf_lines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace combination_testing
