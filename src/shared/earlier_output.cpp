#include "shared/earlier_output.h"

#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"

std::string remove_earlier_output(const std::string& file, const std::string& shown,
                                  const std::function<void()>& remove) {
  if (!m_check_if_file_exist_f003(file)) return {};
  remove();
  std::string fate = earlier_output_fate(shown);
  tell_with_stop(fate);
  return fate;
}

std::string remove_earlier_output(const std::string& file) {
  return remove_earlier_output(file, file, [&] { remove_scratch_file(file); });
}
