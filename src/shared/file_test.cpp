#include "shared/file_test.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/forms.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

std::int16_t m_check_if_file_exist_f003(const std::string& path) {
  // Opened and closed, never read: the files tested are often the project's largest (the sample
  // files run to gigabytes), and the test must cost the same for them as for an empty one.
  try {
    const std::filesystem::path host = base::resolve(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(host, ec)) return kFalse;
    return std::ifstream(host, std::ios::binary).is_open() ? kTrue : kFalse;
  } catch (const base::RuntimeError&) {  // a name with no place on the drives
    return kFalse;
  }
}

void m_swot_f030(const std::string& caption) {
  run_procedure({223, " ", "m_swot_f030.bas"}, [&] { forms::make_topmost(caption); });
}
