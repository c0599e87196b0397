#include "statistics/m_top_cut_p016.h"

#include <vector>

#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "statistics/domain_subsets.h"

namespace {

// The split runs over these reef indexes whatever the reef boxes show.
constexpr std::int16_t kFirstReef = 1;
constexpr std::int16_t kLastReef = 36;

// The step's end, normal or failed: the background window closes and the main window comes back.
void back_to_main_window() {
  unload_background_window();
  show_main_window();
}

// A reef whose domain file is missing has no domains to split by: passed over without a count.
bool has_domain_file(const std::string& reef) {
  return !reef.empty() && m_check_if_file_exist_f003(domain_count_file(reef) + ".dm");
}

}  // namespace

void m_top_cut_p016() {
  if (!m_checkdatamine1()) {
    back_to_main_window();
    return;
  }
  std::string reason;
  int written = 0;
  run_procedure({202, " ", "m_top_cut_p016.bas"}, [&](Procedure& p) {
    // The split is read from the domain subsets it wrote: each with its composites.
    StepOutcome outcome("Splitting the composites by domain");
    p.on_failure([&reason] {
      dialogs::msg_box("Splitting the composites by domain stopped: " + as_sentence(in_person_words(reason)) +
                           " The files written until then stay.",
                       dialogs::vbCritical);
      back_to_main_window();
    });
    try {
      base::ch_dir(g_project_dir);
      auto& dm = p.create_datamine();
      const std::string type = m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
      for (std::int16_t index = kFirstReef; index <= kLastReef; ++index) {
        const std::string reef = m_get_reef_f024(index);
        base::ch_dir(g_project_dir);
        if (!has_domain_file(reef)) continue;
        std::vector<std::string> domains;
        const std::int16_t n = m_get_NumOfDomains_f017(reef, domains);
        for (std::int16_t d = 1; d <= n; ++d) {
          const std::string domain = domain_number(domains[static_cast<std::size_t>(d)]);
          const std::string subset = reef + "comp" + type + "DOM" + domain;
          // A domain without composites leaves no empty subset under its name: the earlier one stays.
          outcome.replace(StepOutput{subset + ".dm"});
          select_domain_subset(dm, {"", type, reef, domain, subset});
          m_SlowDown_f029(g_time_delay);
          ++written;
        }
      }
      p.release_datamine();
    } catch (const base::RuntimeError& error) {
      reason = error.description();
      throw;
    }
    // "Complete" only for a split that wrote files: a run that found no domain says so.
    if (written > 0)
      outcome.tell("Complete", dialogs::vbInformation);
    else
      dialogs::msg_box("No composites were split: no reef of the project has domains.",
                       dialogs::vbExclamation);
    back_to_main_window();
  });
}
