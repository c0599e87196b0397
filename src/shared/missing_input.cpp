#include "shared/missing_input.h"

#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"

void tell_missing_input(const std::string& step, const NeededFile& needed) {
  const std::string text = step + " stopped: " + needed.file + " is missing. " + needed.made_by;
  const bool chain_run = g_batch_flag == kTrue || g_op_code == 62;
  if (chain_run)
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
