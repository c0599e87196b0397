#pragma once
// The split class import: grade-class values brought into the package as fixed-column text in parts
// of at most five classes, each part defined field by field, read, indexed on the grade prototype and
// merged into one model. The proportion import and the LDC import share it, each with its own leading
// fields in part 1.
#include <string>
#include <vector>

inline constexpr int kClassesPerPart = 5;
inline constexpr int kMaxImportClasses = 15;

// The class counts of the parts of C classes: 7 gives {5, 2}, 11 gives {5, 5, 1}.
std::vector<int> class_part_sizes(int classes);

// The format answer of a part: part 1 (index 0) "(<leading + 1>F12.0,<2d + 1>F10.0)", the others
// "(4F12.0,<2d + 1>F10.0)".
std::string class_part_format(std::size_t part, int classes_in_part, int leading_fields);

// A fixed-column line: the wide values in fields of 12 columns, the narrow ones in fields of 10, then
// -1 (the field TMP). Each value is written with its sign position and one blank after it, from the
// first column of its field. A value that does not fit its field raises 6 ("Overflow") naming it.
std::string class_part_line(const std::vector<double>& wide, const std::vector<double>& narrow);

// The field definition command of a part: part 1 with the leading fields named, parts 2 and 3 with
// XC, YC, ZC and PROPGR; then TP<k>, GP<k> for the part's classes (first_class on) and TMP.
// `blank_after_leading` puts one blank more after part 1's leading fields (the LDC import's text).
std::string class_part_definition(std::size_t part, const std::vector<std::string>& leading_fields,
                                  int first_class, int classes_in_part, bool blank_after_leading = false);

// The read command of a part into the part model <reef>km<part + 1>_<ft>.
std::string class_part_read(std::size_t part, const std::string& reef, const std::string& ft,
                            int classes_in_part, int leading_fields);
