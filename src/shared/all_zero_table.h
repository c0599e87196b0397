#pragma once
// A table whose every figure came out 0 because nothing lay inside what it measures (no cell inside a
// block, no cell between two surveys) is told as such, with the reason, rather than passed off as a
// result or as "Complete": a person would otherwise report no resource or no tonnage where the run
// simply found nothing to count.
#include <string>

// "<table>: every figure is 0. <reason>": what keeps such a run from finishing, for its outcome.
std::string all_zero_table_cause(const std::string& table, const std::string& reason);

// Shows all_zero_table_cause() with the exclamation icon.
void tell_all_zero_table(const std::string& table, const std::string& reason);
