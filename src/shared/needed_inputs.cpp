#include "shared/needed_inputs.h"

#include "base/errors.h"
#include "shared/file_test.h"

std::string missing_input(const std::vector<NeededInput>& inputs) {
  for (const NeededInput& input : inputs)
    if (!m_check_if_file_exist_f003(input.file + ".dm")) return input.when_missing;
  return {};
}

void parse_needing(platform::DatamineObject& dm, const std::string& command,
                   const std::vector<NeededInput>& inputs) {
  try {
    dm.ParseCommand(command);
  } catch (const base::RuntimeError&) {
    if (const std::string missing = missing_input(inputs); !missing.empty())
      base::raise_error(base::err::kFileNotFound, missing);
    throw;
  }
}
