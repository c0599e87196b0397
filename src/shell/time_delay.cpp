#include "shell/time_delay.h"

#include <limits>

#include "base/text_rules.h"
#include "platform/forms/asked_answer.h"
#include "shared/shared_state.h"

namespace shell {

// The delay is a count the waits run through: a whole number above 0 that the count holds, asked
// again until it is one; Cancel keeps the delay as it is.
void default_time_delay_command() {
  static const forms::BoxRule rule = forms::BoxRule::whole_from(1, std::numeric_limits<std::int32_t>::max());
  const auto answer = forms::ask({"Enter time delay constant", "Time delay constant", "100000"}, rule);
  if (!answer) return;
  g_time_delay = base::to_int32(*base::parse_number(base::trim(*answer)));
}

}  // namespace shell
