#pragma once
// The statistics of one month of the monthly reconciliation, from the month's final model written as
// two CSV files without header (_TMP.CSV: VOLM, FILLVOL, SG, T1..T7, AU1..AU7; _TMP2.CSV: DAU1..DAU7,
// RAU1..RAU7), one line per cell in the same order. Each cell's seven class tonnes, scaled by its
// mined part VOLM / FILLVOL, are its ore; they go to class 1 (RAU below 0.5), 2 (0.5 to below 0.66)
// or 3 (0.66 and above) by each class's RAU.
#include <array>
#include <string>
#include <vector>

struct GradeClass {
  double tonnes = 0;
  double au = 0, dau = 0, rau = 0;  // sums of tonnes x grade
  void add(double t, double au_grade, double dau_grade, double rau_grade);
  // The mean grades: the sums over the tonnes, 0 without tonnes.
  double mean_au() const;
  double mean_dau() const;
  double mean_rau() const;
};

struct MonthStatistics {
  double mined_volume = 0;
  double mined_tonnes = 0;
  double waste_tonnes = 0;
  std::array<GradeClass, 3> classes;
  GradeClass all;
  int negative_waste_cells = 0;  // cells whose class tonnes exceed their mined tonnes by more than 0.0001

  // One cell from the values of its two lines (17 and 14 values).
  void add_cell(const std::vector<double>& first, const std::vector<double>& second);
  // The line of recon_stats.CSV: the month and year texts, then 19 numbers, without the line end.
  std::string line(const std::string& month, const std::string& year) const;
};

// Reads the two CSV files (relative to the current directory) on file channels 2 and 3, line by line
// in step, into the month's statistics. A missing file, a line of too few values or a second file
// shorter than the first raises, naming the file.
MonthStatistics read_month_statistics(const std::string& first, const std::string& second);
