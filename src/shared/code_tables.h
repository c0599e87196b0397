#pragma once
// The code tables that turn the indexes handed out by the selection forms into the codes from which
// the steps build file names, record selections and report headings.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/reef_setup_file.h"
#include "shared/reef_setup_missing.h"

// The number of reef check boxes and of reef codes a project can have.
inline constexpr int kReefCount = 39;

// The reef code (zone code in site profile 6) of reef index 1..39: a fixed table for site profile 1,
// else line `index` of reef_4.txt in the project directory (reef_setup_file.h; read afresh at every
// call, leaving the project directory current). Empty outside the table and for a box left empty.
// Raises ReefSetupMissing when reef_4.txt cannot be read or holds a line the reef-code rule refuses.
std::string m_get_reef_f024(std::int16_t index);
// The wireframe value of reef index i: the fixed table for site profile 1 (0 outside 1..39), else i.
std::int16_t m_get_WFN_f025(std::int16_t index);
// "January".."December" for 1..12, else empty.
std::string m_get_month_f011(std::int16_t month);
// The composite file type of option 1..12 ("DD", "RC", "ALL", ... "BL1"), else empty.
std::string m_get_ftype_f010(std::int16_t type_index);
