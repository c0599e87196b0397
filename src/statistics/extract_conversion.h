#pragma once
// The conversion of a subset's extract (_tcomp.csv, Datamine's output with a line of field names) into
// the statistics package's import file (_tcomp2.csv): one column per chosen variable in the order of
// the variables, then a "dummy" column of -1, no quotes and no blanks, CR LF line ends.
//
// Each variable takes the first field of its exact name (case counts); a variable the extract lacks
// gets an empty item in every record, so that no value lands under another variable's name. Values go
// through the top cut of their variable:
//   - variogram top cut: a value at or above the cut is left out (an empty item);
//   - krig top cut: a value above the cut is replaced by the cut in its shortest form ("10", "25.5");
//   - none: every value as read.
// Values are compared in single precision by the number their text begins with. A value Datamine left
// absent (written -1E+30; anything at or below -0.99999E30) is an empty item, missing to the package,
// whatever the top cut.
#include <string>
#include <vector>

// The cap when the parameter tables have no row for the reef, domain and variable.
inline constexpr float kNoStatisticsTopCut = 999999;

enum class TopCutRule { None, Variogram, Krig };

struct VariableCut {
  TopCutRule rule = TopCutRule::None;
  float cut = kNoStatisticsTopCut;
};

// Converts `extract` into `import_file` (both paths in the drive map, relative to the current
// directory). `cuts` holds one entry per variable (or none: no top cut). Answers the variables the
// extract lacks, in list order. Raises a runtime error when the extract is missing or has more than 50
// fields, or when a record has fewer items than there are fields.
std::vector<std::string> convert_extract(const std::string& extract, const std::string& import_file,
                                         const std::vector<std::string>& variables,
                                         const std::vector<VariableCut>& cuts = {});

// A value through its top cut: the text to write.
std::string cut_value(const std::string& value, const VariableCut& cut);

// True for a value Datamine left absent (written -1E+30): the import files carry it as an empty item.
bool absent_item(const std::string& value);
