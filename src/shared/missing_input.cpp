#include "shared/missing_input.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/failure_reason.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"

namespace {

constexpr std::string_view kRotatedPrefix = "rt_";

// When the project holds `file` only in the other space (the rotated copy "rt_<file>" of a file the run
// reads unrotated, or the other way round), a sentence that says so: a run in one space never reads the
// other space's files, and the person learns why a file they see is not taken.
std::string other_space_sentence(const std::string& file) {
  const bool rotated = base::iequals(file.substr(0, kRotatedPrefix.size()), kRotatedPrefix);
  const std::string other = rotated ? file.substr(kRotatedPrefix.size()) : std::string(kRotatedPrefix) + file;
  if (other.empty() || !m_check_if_file_exist_f003(other)) return {};
  return rotated ? " The project holds only " + other +
                       ", in real coordinates: this run works in rotated space and does not read it."
                 : " The project holds only " + other +
                       ", in rotated space: this run works in real coordinates and does not read it.";
}

}  // namespace

// A step that says itself who makes the file knows which space it wants it in (the back-transfer reads
// the real-coordinate geological model from rotated space): only the table's sentence is followed by
// the other space's.
std::string missing_text(const NeededFile& needed) {
  if (!needed.made_by.empty()) return needed.file + " is missing. " + needed.made_by;
  return needed.file + " is missing. " + made_by_sentence(needed.file) + other_space_sentence(needed.file);
}

void tell_missing_input(const std::string& step, const NeededFile& needed) {
  const std::string text = step + " stopped: " + missing_text(needed);
  // The step did not finish: a chain that holds back the notice names this as the step's reason in its
  // own list, rather than a step failed for nothing said.
  note_failure_reason(text);
  if (in_chain_run())
    dialogs::notice(step, text);
  else
    dialogs::msg_box(text, dialogs::vbExclamation, step);
}

bool needed_files_present(const std::string& step, const std::vector<NeededFile>& files) {
  for (const NeededFile& needed : files)
    if (!m_check_if_file_exist_f003(needed.file)) {
      tell_missing_input(step, needed);
      return false;
    }
  return true;
}

void parse_needing(platform::DatamineObject& dm, const std::string& command,
                   const std::vector<NeededFile>& inputs) {
  try {
    dm.ParseCommand(command);
  } catch (const base::RuntimeError&) {
    for (const NeededFile& needed : inputs)
      if (!m_check_if_file_exist_f003(needed.file))
        base::raise_error(base::err::kFileNotFound, missing_text(needed));
    throw;
  }
}
