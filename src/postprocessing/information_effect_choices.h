#pragma once
// What the information-effect run takes from the domain's perimeter record and the search-parameter
// table: the dip digit of REFNUM and the Spar rows that fit the reef, REFNUM and variable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The dip digit: the last character of REFNUM written without blanks, as a number (12 -> 2, 101 -> 1).
// A REFNUM that is not a number raises "Type mismatch" (13) rather than passing for 0.
std::int16_t dip_digit(const std::string& refnum);

// A row of the Spar table: its 24 fields as stored, Null as nothing.
using SparFields = std::vector<std::optional<std::string>>;

// The rows of the Spar table bound to the post-processing panel's Data1, 24 fields each; "No current
// record." (3021) when the table is unbound or empty.
std::vector<SparFields> panel_spar_rows();

// The rows, in table order, whose reef (field 0) is `reef`, whose SREFNUM (field 4) is the number
// REFNUM and whose variable (field 3) is `par`; the domain and dip-domain fields play no part. Every
// one of them is listed in the log; the last is the one used.
std::vector<std::size_t> matching_spar_rows(const std::vector<SparFields>& rows, const std::string& reef,
                                            double refnum, const std::string& par);

// The line of ie_data.txt (without its line end): the reef, the domain as a number item and the
// information effect as it was before a negative one is taken as 0: the answer as typed when there was
// a prompt, else the number.
std::string ie_data_line(const std::string& reef, double dom, double effect,
                         const std::optional<std::string>& typed_effect);
