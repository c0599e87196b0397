#pragma once
// The combination report log_gg.txt: per pass a header, per reef a banner and, after the merge, the
// table that sets the statistics of the geological model, the composites, the start model, the grade
// proportional model, the grade model before the merge and the combined model side by side.
//
// Items follow one another as in the system's text files: a number with a blank in place of a plus
// sign and one blank after it, texts as they are. Items placed at column n (counted from 1) go to
// that column, or to column n of a new line when the line already reaches past it.
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "combination/stats_records.h"
#include "shared/step_outcome.h"

// What was gathered for one reef; every value starts empty, and a field a model lacks stays empty.
struct ReefStats {
  StatsTable geological;  // the geological model with VOL
  StatsTable composites;  // the reef's composites
  std::optional<double> start_volume;
  std::optional<double> au_mean;  // the length-weighted AU mean of the composites
  StatsTable grade_proportional;  // the grade proportional model with VOL
  StatsTable before_merge;        // the grade model before the merge
  StatsTable combined;            // the combined model with VOL
};

// MGT's total over LENGTH's total, rounded to 4 decimals, when a LENGTH total above 0 comes before
// MGT; 0 when none does; nothing without an MGT field.
std::optional<double> length_weighted_au(const StatsTable& composites);

// The lines that open a pass: the project-area name between empty lines, the date and time between
// rules of 71 underscores, an empty line.
std::string pass_header(const std::string& area_name, const base::DateTime& when);
// "Reef: <reef>" between lines of 30 dashes.
std::string reef_banner(const std::string& reef);
// The reef's table. `type` is the composite type, `variable` the field of the grade rows (the
// estimation variable, or the estimate of a kriged grade model), `cutoffs` the grade texts of cur_cutoff.txt
// labelling the GP lines (nothing when the file does not exist: the labels stay empty). With fewer than six
// cut-offs only the GP lines of the classes present are written.
std::string reef_table(const ReefStats& stats, const std::string& type, const std::string& variable,
                       const std::optional<std::vector<std::string>>& cutoffs);

// What the user is told at the end of a combination run: the reefs left out with why, or else the
// outcome read from the combined models written ("Complete" only when each is a result). True when
// the run finished.
bool tell_combination_end(const StepOutcome& outcome, const std::vector<std::string>& left_out);
