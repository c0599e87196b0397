#pragma once
// The rules of the project-perimeter form (qy_bhp) that need no package: what the user may type as a
// perimeter's number and status, the attribute command that makes a picked string a perimeter of
// the bench, the record selections of a deletion and of a save, and the name of a save's backup.
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"

enum class PerimeterStatus { Planned = 1, Actual = 2 };

// The project number box read as a perimeter's number: a whole number from 1 to 999 (leading zeros
// allowed: "0007" is 7). Nothing otherwise.
std::optional<int> project_number(std::string_view text);
// The status box: 1 planned, 2 actual; nothing otherwise.
std::optional<PerimeterStatus> perimeter_status(std::string_view text);

// Whether an item of the PROJNO extract (_tmp.csv: a header, then one number per line) equals the
// project number. Items that are not numbers, such as the header, never match.
bool project_number_taken(std::string_view extract, int number);

// The extra command that gives the picked string _tmpstr the attributes of a perimeter of the bench,
// into _tmp. `date` is mm-dd-yyyy. A fired perimeter carries COLOUR=5 first and COLOUR=6 after it:
// the later assignment stands.
std::string perimeter_attributes_command(PerimeterStatus status, int number, std::string_view bench_text,
                                         std::string_view perimeter_id, std::string_view date);

// The two selections that keep every perimeter of the bench file but number q: {PROJNO>q+.1} and
// {PROJNO<q-.1}, the bounds without a blank or a zero before the point ("{PROJNO<.9}").
std::string projects_above(int q);
std::string projects_below(int q);

// The whole bench level of the caption (half to even, 16 bits; raises Overflow or Type mismatch),
// and the selections of the other benches of blast_per: {LEVEL>L+1} and {LEVEL<L-1}.
std::int16_t bench_level(std::string_view caption);
std::string benches_above(std::int16_t level);
std::string benches_below(std::int16_t level);

// The dated backup a save leaves of blast_per: "b_blast_per_20260307_091502" (an underscore, not a hyphen,
// which the package's command texts could read as a minus sign).
std::string perimeter_backup_name(const base::DateTime& t);
