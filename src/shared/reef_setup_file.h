#pragma once
// The one reader of the project's reef setup, reef_4.txt in the project directory: one reef code a
// line, line k the code of reef box k, as Default Reefs writes it. Every line is checked by the
// reef-code rule (reef_code_rules.h) when it is read, so that no step, form or list takes a line the
// rule refuses: a code with a comma would otherwise be one box to the reef form and two codes to a
// reader that splits items, and a step ticked on one reef would run on another. A line of one blank
// leaves its reef box empty; empty lines at the end of the file are no lines.
//
//   for (const std::string& line : reef_setup_lines()) ...   // ReefSetupMissing, ReefSetupInvalid
#include <string>
#include <vector>

#include "shared/reef_setup_missing.h"

// The lines of reef_4.txt in file order: the reef codes, and " " for a box left empty. Raises
// ReefSetupMissing when the file cannot be opened, ReefSetupInvalid naming the first line the rule
// refuses (by its number, with how to mend it), and the error of a failed read.
std::vector<std::string> reef_setup_lines();
