#pragma once
// The resource log res_log.csv of the project directory: every resource table appends whole blocks
// to it and nothing truncates it. A block is an empty line, a title line, a header line and one row
// per cut-off class (cut-off 0 first), then its notes (a note is one quoted item). Items are joined by single
// commas; numbers stand between a leading blank (or their minus sign) and a trailing blank, without a zero
// before the point of a fraction (" .5 "); lines end with CR LF.
#include <string>
#include <vector>

inline constexpr const char* kResLogFile = "res_log.csv";

struct ResLogBlock {
  std::string title;
  std::string header;
  std::vector<std::string> rows;
  std::vector<std::string> notes;  // lines after the rows: what the rows leave out
};

// A number as a res_log.csv item: " 1234.5 ", " .5 ", "-2 " (up to 15 significant digits).
std::string res_log_number(double value);

// A note of a block: "Note: <what>" as one quoted item.
std::string res_log_note(const std::string& what);

// The items joined by commas.
std::string res_log_line(const std::vector<std::string>& items);

// Appends the block to the file (created when absent), written whole.
void append_res_log_block(const std::string& path, const ResLogBlock& block);
