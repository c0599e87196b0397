#pragma once
// blast_per, the blast perimeters of every bench of the pit: a Datamine string file in the project
// directory, one record per point of a perimeter, always reached through commands to the package.
//
// Every writer keeps these rules, and the bench forms rely on them:
//  - a planned perimeter has STATUS 1, COLOUR 5, FILLCODE 3019; a fired one STATUS 2, COLOUR 6,
//    FILLCODE 3012 ("filter-strings 'COLOUR=5 or COLOUR=6' ''" singles the perimeters out);
//  - all points of one perimeter carry the same attributes (they are set on a whole string at once);
//  - PROJNO values are distinct within a bench; BPID is made from the bench and PROJNO once;
//  - a bench's perimeters carry ZP and LEVEL values within one unit of the bench level.
// When a project has no blast_per yet, the bench view copies the installation's template
// "c:\oxv\blast_per.dm" (an empty string file with the thirteen fields).
#include <array>
#include <string>
#include <string_view>

inline constexpr const char* kBlastPerimeters = "blast_per";
inline constexpr const char* kBlastPerimeterTemplate = "c:\\oxv\\blast_per.dm";

// The fields of blast_per, in the order the normaliser writes them.
inline constexpr std::array<const char*, 13> kBlastPerimeterFields{
    "XP",   "YP",     "ZP",    "PVALUE", "PTN",    "COLOUR",  "DATE",
    "AREA", "STATUS", "LEVEL", "BPID",   "PROJNO", "FILLCODE"};

// The perimeter ID (BPID): the bench text, then the project number text padded with zeros to three
// characters by its length ("1" -> "001", "12" -> "012"; three or more characters stand as typed).
std::string perimeter_id(std::string_view bench_text, std::string_view project_text);

// Cuts blast_per down to the thirteen fields, in order, dropping every other field. blast_per is
// replaced only when the package wrote the cut copy, so that a failed selection never empties it.
// Errors are logged as 261; the caller is not told.
void m_corr_blast_per_p068();
