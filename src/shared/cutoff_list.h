#pragma once
// The cut-off list cur_cutoff.txt of the project directory: the number N of cut-off grades, then the
// N grades (one per line as the cut-off form writes them; blanks and commas also separate items).
// N grades make N + 1 grade classes TP1..TP(N+1), GP1..GP(N+1).
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "shared/settings_file.h"

inline constexpr const char* kCutoffFile = "cur_cutoff.txt";
inline constexpr SettingsFile kCutoffSettings{kCutoffFile, "Above Cut-Off Values"};
// The most cut-off grades a list holds: a count above it is no count of a geologist's list.
inline constexpr int kMostCutoffGrades = 1000;

struct CutoffList {
  std::vector<std::string> texts;  // the grades as written in the file ("0.5", "2.0")
  std::vector<double> grades;      // their values
  int count() const { return static_cast<int>(grades.size()); }
  int class_count() const { return count() + 1; }
  // The cut-off of every class: class 1 is cut-off 0, then the grades in file order.
  std::vector<double> class_cutoffs() const;
};

// The checked reading for steps that build models from the list: the count is a whole number of at
// least 1 and at least that many grades follow; a grade that breaks cutoff_rule() (box_rules.h) is left out
// and its line told to the person; the grades left must be at least one and each above the one before. Raises
// base::RuntimeError: 53 when the file does not exist, 13 when its content breaks a rule (the description
// says which, for the user).
CutoffList read_cutoff_list(const std::string& path = kCutoffFile);

// The reading for the resource tables and the cut-off form: the count, then that many grade texts
// in file order, not sorted; a grade that breaks cutoff_rule() (box_rules.h) is left out and its line told to
// the person (settings_file.h), so the list holds one grade fewer. Raises base::RuntimeError: 53 when the
// file does not exist, 13 when its first item is not a whole number of 0 or more, 62 when fewer grades follow
// than it names, and 13 when it names more than `max_grades` (the caller's limit). The description names the
// file.
CutoffList read_cutoff_grades(int max_grades, const std::string& path = kCutoffFile);

// The lenient reading for report labels: the grade texts present (at most the count given), or
// nothing when the file does not exist. Never raises for the content.
std::optional<std::vector<std::string>> cutoff_labels(const std::string& path = kCutoffFile);
