#pragma once
// The site import's desurvey: the package's drill-hole desurvey command (holes3d) chosen and
// assembled from the ticked boxes of the options form, the split of BHA by hole type, the renaming of
// the hole summary's sample fields, and the level band of a batch run.
#include <optional>
#include <string>
#include <vector>

#include "platform/datamine.h"

namespace site_import {

// The boxes of the options form that decide the desurvey.
struct SiteBoxes {
  bool collar = false;         // Check1
  bool assay = false;          // Check2
  bool survey = false;         // Check3
  bool stratigraphy = false;   // Check4
  bool geology = false;        // Check5
  bool magsus = false;         // Check6
  bool structure = false;      // Check8
  bool strat_flag = false;     // Check7 "Add Strat Flag file (BHFLAG)"
  bool grade_flags = false;    // Check10 "Add Grade Control Flag"
  bool desurvey_only = false;  // Check9
};

// A desurvey command and the sample files it names, in order; `rename` says whether the summary's
// SAMPLEn fields are renamed after it.
struct DesurveyCommand {
  std::string text;
  std::vector<std::string> samples;
  bool rename = false;
};

// The six-sample command (strat flag ticked), nothing (grade flags ticked: the flag path makes BHA),
// the two-sample command of a batch run, or the selected-kinds command of an interactive run.
std::optional<DesurveyCommand> site_desurvey_command(const SiteBoxes& boxes, bool batch);

// "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ass' ... 'E'".
std::string summary_rename_command(const std::vector<std::string>& samples);

// Interactive runs: bhadd (BHTYPE DD or Core) and BHARC (RC) split off BHA.
void split_by_hole_type(platform::DatamineObject& dm);

// What the level band of a batch run kept: samples, or nothing because no sample lies below the top
// level, or nothing because none of those lies above the base level.
enum class BandOutcome { Kept, NoneBelowTop, NoneAboveBase };

// The two levels as the cut sends them (the boxes' numbers in their shortest text form).
struct LevelBand {
  std::string top, base;
};

// Batch runs: BHA cut to the samples strictly between the base and top levels, given as the level
// boxes' texts; a text that is not a number raises "Type mismatch". The package counts what each of
// the two selections kept; a band that kept nothing leaves BHA empty, and the caller puts back what
// BHA held before the run.
BandOutcome cut_to_level_band(platform::DatamineObject& dm, const std::string& top_level,
                              const std::string& base_level);

// The levels of the band as cut_to_level_band() sends them.
LevelBand level_band(const std::string& top_level, const std::string& base_level);

// What the user is told when the band kept nothing: which level left no sample.
std::string empty_band_message(BandOutcome outcome, const LevelBand& band);

}  // namespace site_import
