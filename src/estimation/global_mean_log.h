#pragma once
// The two logs of the global and local means, appended to in the project directory: log_gm.txt, one
// entry per run that tells the grid, the reefs, variables, domains and slabs and every global mean
// chosen, and log2_gm.csv, a header per run and one line per declustered slab (computed mean, mean
// used). Both are opened through the run's procedure, so that a failed run closes them.
#include <string>

#include "estimation/local_mean_grid.h"

class Procedure;

class GlobalMeanLog {
 public:
  // Opens both logs for appending on channels 5 and 6 and writes the head of the entry: rules, the
  // date (mm-dd-yyyy), the grid and the minimum number of samples, and the CSV header.
  GlobalMeanLog(Procedure& p, const std::string& project_dir, const std::string& date,
                const LocalMeanGrid& grid, double minimum_samples);

  void line(const std::string& text = {});
  void rule(int dashes);
  // A label and a number: the number with its sign position and a blank after it.
  void number(const std::string& label, double value);
  void single(const std::string& label, float value);

  // The CSV line of a declustered slab up to the computed mean and the comma after it; finished by
  // csv_used() once the mean to use is known.
  void csv_computed(const std::string& reef, const std::string& variable, int domain,
                    const LocalMeanGrid& grid, float mean);
  void csv_used(float mean);

  void close();

 private:
  Procedure& p_;
  std::string date_;
  int log_ = 5;
  int csv_ = 6;
  bool open_ = true;
};
