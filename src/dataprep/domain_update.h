#pragma once
// Domain codes from the colours the geologist drew: the domain perimeters (operation code 1), the
// dip-domain perimeters (2) or the domain solids (3) of every ticked reef are recoded. A hard domain d
// is drawn in COLOUR d (below 30) and gets DOM d; its soft domain is drawn in COLOUR 30 + d and gets
// DOM 100 + d; COLOUR 30 belongs to no domain. Solids get WFVALUE from COLOUR the same way.
#include <cstdint>
#include <string>
#include <vector>

// The answers of the extra that derives DOM from COLOUR, shared by every writer of domain perimeters.
inline constexpr const char* kDomainFromColour =
    "'IF (COLOUR<30)' 'DOM=COLOUR' 'END' 'IF (COLOUR>30)' 'DOM=(COLOUR-30)+100' 'END' '' 'GO'";

// The commands that update one reef's file for an operation code; none for another code. `prefix` is
// "rt_" in rotated work.
std::vector<std::string> domain_update_commands(std::int16_t op_code, const std::string& reef,
                                                const std::string& prefix);

// "Apply" of "Update Domains": the update of g_op_code for each ticked reef, then the forms close and
// the main window comes back (also after a failure, which is reported to the error log as 341).
void m_frm_updatedom_p();
