#include "patterndesign/bench_display.h"

#include <string>

#include "base/text_rules.h"
#include "patterndesign/blast_perimeters.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/qy_pbh.h"
#include "platform/datamine.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

void display_bench(qy_pbh& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler({372, "", "qy_pbh.frm"}, "The bench could not be shown", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    if (form.Check2.value() == forms::vbChecked) {
      dm.ParseCommand("unload-all-data");
      m_SlowDown_f029(g_time_delay);
    }
    // A whole bench level, as are its neighbours (a level that is no number or does not fit 16 bits fails
    // here).
    const std::int16_t level = base::text_to_int16(form.Text1.text());
    const std::string below = std::to_string(base::to_int16(level - 1.0));
    const std::string above = std::to_string(base::to_int16(level + 1.0));
    m_corr_blast_per_p068();
    platform::name_working_file("_tblast_per", "Blast perimeters of the bench");
    platform::name_working_file("_tblast", "Drill holes of the bench");
    dm.ParseCommand("copy  &IN=blast_per &OUT=_tmp {LEVEL>" + below + "}");
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tblast_per {LEVEL<" + above + "}");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand(form.Option2.value() ? "get-all-strings &_tblast_per ''"
                                         : "get-all-strings &_tblast_per 'COLOUR=5' ''");
    m_SlowDown_f029(g_time_delay);
    if (form.Check1.value() == forms::vbChecked) {
      dm.ParseCommand("copy  &IN=bha &OUT=_tmp {Z>" + below + "}");
      dm.ParseCommand("copy  &IN=_tmp &OUT=_tblast {Z<" + std::to_string(base::to_int16(level + 8.0)) + "}");
      dm.ParseCommand("get-drillholes &_tblast '' 'yes'");
      m_SlowDown_f029(g_time_delay);
    }
    p.release_datamine();
    form.Command21.set_visible(true);
  });
}
