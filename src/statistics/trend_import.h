#pragma once
// The trend surfaces' import file (_tcomp2.csv) from a subset's extract (_tcomp.csv, field names first):
// X and Y as the print statement writes numbers (" 1000 "), then the chosen variables in list order,
// each looked up by its exact name whatever the extract's order, then -1. Line 1 names the columns
// ("X,Y,AU,CW,dummy"); no quotes, CR LF line ends. A value Datamine left absent (-1E+30) is an empty
// item, missing to the package.
#include <string>
#include <vector>

// Writes the import file; raises a runtime error naming the field when the extract lacks X, Y or a
// chosen variable, and as the other conversion does for more than 50 fields or a short record.
void write_trend_import(const std::string& extract, const std::string& import_file,
                        const std::vector<std::string>& variables);
