#include "shared/existence_tests.h"

#include "base/errors.h"
#include "platform/datamine.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"

std::int16_t m_check_if_dmfile_exist_f002(const std::string& file) {
  if (!m_checkdatamine1()) return kFalse;
  try {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("copy  &IN=" + file + " &OUT=_tmpf");
    m_SlowDown_f029(g_time_delay);
    return kTrue;
  } catch (const base::RuntimeError&) {
    return kFalse;
  }
}

std::int16_t m_check_if_dmfieldexist_f001(const std::string& file, const std::string& field) {
  if (!m_checkdatamine1()) return kFalse;
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  if (m_check_if_file_exist_f003("_tmpfield.dm")) dm->ParseCommand("delete  &IN=_tmpfield @CONFIRM=0");
  // The package writes no _tmpfield when the file lacks the field: that is the answer, not a fault.
  const auto unwritten = platform::parse_command_that_may_write_nothing(
      *dm, "extra  &IN=" + file + " &OUT=_tmpfield @ECHO=0 'A=" + field + "' '' 'GO'");
  m_SlowDown_f029(g_time_delay);
  if (unwritten) return kFalse;
  return m_check_if_file_exist_f003("_tmpfield.dm");
}
