// Every test program writes short dates as the C locale does, whatever the machine's locale, as its
// tests set a fixed clock: a log's expected text does not depend on who runs the tests.
#include "base/clock.h"

namespace {
const bool fixed = (base::set_date_locale("C"), true);
}  // namespace
