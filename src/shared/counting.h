#pragma once
// Counting through Datamine: how many domains, dip domains, soft domains, records, boreholes,
// perimeters or distinct values there are, mostly by letting the package count ("count" then
// "output" to a text file whose lines are counted), and two counts without the package (the lines
// of a text file, the cut-offs of cur_cutoff.txt).
//
// Every package member follows the shape of a Datamine step (datamine_steps.h): it removes the
// scratch output an earlier call may have left before it sends its commands, reads the output only
// once the commands have completed, and returns 0 (leaving its list untouched) when the package is
// not running and the user declined to start it. Scratch files written or removed in the project
// directory: _tmp, _tmp1, _tmp_tr, _tmp_pt, _tnid, _tmpo, _TMP.TXT and numbhid.csv.
//
// Lists are indexed from 1 like the loops that read them; element 0 is not used. They grow to hold
// every value, however many the file has; on success they hold exactly elements 0 to n.
#include <cstdint>
#include <string>
#include <vector>

// The hard domains of a reef: domain type 1 counts DOM<99 of <reef>dom_per ("rt_" before it in
// rotated space), type 2 COLOUR<30 of <reef>dom_tr, type 3 COLOUR<30 of <reef>dom_per. Fills
// domains[1..n] with the codes as the package wrote them. On an error reports 283 and returns 0.
std::int16_t m_get_NumOfDomains_f017(const std::string& reef, std::vector<std::string>& domains);
// The Datamine file (without ".dm") m_get_NumOfDomains_f017 counts a reef's domains in, by the
// domain type: <reef>dom_per (type 1 with the rotated prefix), <reef>dom_tr or <reef>dom_per.
std::string domain_count_file(const std::string& reef);

// The dip domains of a reef: the distinct COLOUR values of <reef>dipdom_per (never rotated), as
// integers in dip_domains[1..n]. On an error reports 281 and returns 0.
std::int16_t m_Get_NumDipDomains_f015(const std::string& reef, std::vector<std::int16_t>& dip_domains);
// The dip-domain perimeter file (without ".dm") that selects a reef's composites and cells: in rotated
// space with domain type 1 the rotated copy rt_<reef>dipdom_per, which the rotation makes beside
// rt_<reef>dom_per (the composites and cells selected are rotated), otherwise <reef>dipdom_per. Its
// codes are those of the unrotated file, which the count above reads.
std::string dip_domain_file(const std::string& reef);

// The soft domains of a reef: DOM>100 of <reef>dom_per (type 1), WFVALUE>100 of <reef>dom_tr
// (type 2), COLOUR>30 of <reef>dom_per (type 3); never rotated. Clears the design window first.
// On an error reports 284 and returns 0.
std::int16_t m_get_NumOfSoftDomains_f021(const std::string& reef);

// The records of a Datamine file (also leaves a copy of it in _tmpo). On an error reports 204, 0.
std::int32_t m_Get_NumOfsamp_f019(const std::string& file);

// The lines of a text file in the project directory, without the package; the last line counts
// also without a line end. On an error reports 203 and returns 0.
std::int32_t m_Get_NumOfsamp_ascii_f020(const std::string& file);

// The distinct BHID values (boreholes) of a Datamine file. On an error reports 218 and returns 0.
std::int32_t m_get_num_bhid_f012(const std::string& file);

// The distinct PVALUE values (perimeter strings) of the Datamine file named by g_current_file.
// On an error reports 219 and returns 0.
std::int16_t m_get_num_perimeters_f013();
// The same, also filling values[1..n] with the PVALUE values as the package wrote them, in its order
// (ascending): the perimeters of a file need not be numbered 1..n.
std::int16_t m_get_num_perimeters_f013(std::vector<std::string>& values);

// The distinct values of `field` in the caller's Datamine file _tmp. On an error reports 280, 0.
std::int16_t m_get_number_of_id_f014(const std::string& field);

// What a cut-off list that names no grade is told.
inline constexpr const char* kNoCutoffGrades = "Error, number of cut-offs is less than 1";

// The number of cut-off grades cur_cutoff.txt in the project directory holds, read as the cut-off
// lists are (cutoff_list.h): a first item that is no whole number (never read as 0), a count above the
// most a list holds or more grades named than follow is told in the reading's words and gives 0; a
// list of no grade is told kNoCutoffGrades. A missing file reports 220 and returns 0.
std::int16_t m_get_num_cutoff_f018();
