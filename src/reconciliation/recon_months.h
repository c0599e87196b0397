#pragma once
// The months of a monthly reconciliation: the month and year lists of the form, the months of a
// chosen period, and the names of a month's files (feb98) and of the month before it (jan98).
#include <array>
#include <optional>
#include <string>
#include <vector>

// Entry 0 of each table is empty; no list shows it.
inline constexpr std::array<const char*, 13> kReconMonthTexts = {
    "", "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
inline constexpr std::array<const char*, 9> kReconYearTexts = {"",   "97", "98", "99", "00",
                                                               "01", "02", "03", "04"};

// The entry of a table whose text equals `text` exactly (case counts), or nothing.
std::optional<int> recon_month_index(const std::string& text);
std::optional<int> recon_year_index(const std::string& text);

struct ReconMonth {
  int month = 0;                   // entry of the month table, 1..12
  int year = 0;                    // entry of the year table
  std::string name() const;        // "feb98"
  std::string month_text() const;  // "feb"
  std::string year_text() const;   // "98"
  // The month before: "jan98" for feb98, "dec97" for jan98 ("dec" alone before the first year).
  std::string previous() const;
};

// The months from the first month (ms of year ys) to the last (me of year ye), both included, in order.
// A last month before the first gives none.
std::vector<ReconMonth> months_of_period(int ms, int ys, int me, int ye);
