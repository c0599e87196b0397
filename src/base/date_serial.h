#pragma once
// Dates as databases hold them: the serial number of a day.
#include "base/clock.h"

namespace base {

// Whole days since 30 December 1899 (the time of day is left out). 1 January 1970 is 25569.
double date_serial(const DateTime& t);

}  // namespace base
