#include "base/date_serial.h"

namespace base {

double date_serial(const DateTime& t) {
  // Days of the civil calendar since 1 January 1970, then moved to the serial's origin.
  const long y = t.year - (t.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = t.month > 2 ? t.month - 3 : t.month + 9;
  const long doy = (153 * mp + 2) / 5 + t.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<double>(era * 146097 + doe - 719468 + 25569);
}

}  // namespace base
