// One elevation for the perimeter strings of the project and of the ticked reefs.
#include <optional>
#include <string>

#include "base/channels.h"
#include "base/text_rules.h"
#include "dataprep/perimeter_z.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {
const bool registered = (shell::register_step_routine("m_setzval_p096", m_setzval_p096), true);
}  // namespace

void m_setzval_p096() {
  run_procedure({314, " ", "m_setzval_p096"}, [](Procedure& p) {
    p.on_failure([] { base::close_all(); });
    if (!m_checkdatamine1()) return;
    // The elevation is asked before anything is sent, again until it is one; Cancel changes nothing.
    const std::optional<std::string> answer = forms::ask(
        {"Enter Z value for project_per, dom_per, dipdom_per, 2d_per", "Set Z", "0"}, elevation_rule());
    if (!answer) return;
    const std::string z = base::trim(*answer);
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("setval  &IN=project_per &OUT=project_per @MULTIFLD=1 'ZP' '" + z + "' 'PVALUE' '1' '!'");
    m_SlowDown_f029(g_time_delay);
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      g_current_reef = m_get_reef_f024(i);
      const std::string& reef = g_current_reef;
      dm.ParseCommand("setval  &IN=" + reef + "dom_per &OUT=" + reef + "DOM_PER @MULTIFLD=0 'ZP' '" + z +
                      "'");
      dm.ParseCommand("setval  &IN=" + reef + "dipdom_per &OUT=" + reef + "DIPDOM_PER @MULTIFLD=1 'ZP' '" +
                      z + "' 'PVALUE' '1' '!'");
      m_SlowDown_f029(g_time_delay);
    }
    p.release_datamine();
    base::close_all();
  });
}
