#include "patterndesign/string_file_cleaning.h"

#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

// The main window's "Clean a string file" calls it by name on the file just chosen in its dialog.
const bool registered = (shell::register_step_routine("m_clean_string_file_p066",
                                                      [] { m_clean_string_file_p066(g_current_file); }),
                         true);

}  // namespace

void m_clean_string_file_p066(const std::string& file) {
  run_procedure({255, " ", "m_clean_string_file_p066.bas"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("selcop  &IN=" + file +
                    " &OUT=_tmp *F1=XP *F2=YP *F3=ZP *F4=PVALUE *F5=PTN *F6=COLOUR @KEEPALL=0");
    dm.ParseCommand("copy  &IN=_tmp &OUT=" + file);
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}
