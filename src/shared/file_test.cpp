#include "shared/file_test.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "platform/forms.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

std::int16_t m_check_if_file_exist_f003(const std::string& path) {
  // Opened and closed, never read: the files tested are often the project's largest (the sample
  // files run to gigabytes), and the test must cost the same for them as for an empty one.
  try {
    const base::InputFile file(base::resolve(path));
    // A link the readers refuse is there all the same: the read that follows tells the person what it
    // is (one that leads nowhere, one another member put there), where "not found" would mislead.
    return file.is_open() || file.refused_link() ? kTrue : kFalse;
  } catch (const base::RuntimeError&) {  // a name with no place on the drives
    return kFalse;
  }
}

void m_swot_f030(const std::string& caption) {
  run_procedure({223, " ", "m_swot_f030.bas"}, [&] { forms::make_topmost(caption); });
}
