// "Save" of the stacked domain perimeters.
#include <string>

#include "dataprep/frm_stackper.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

bool listed(const forms::ComboBox& combo, const std::string& text) {
  for (int i = 0; i < combo.list_count(); ++i)
    if (combo.list(i) == text) return true;
  return false;
}

}  // namespace

void m_frm_stackper_p() {
  auto& form = forms::instance<frm_stackper>();
  // The combo's own text would name a file of no reef ("Combo1dom_per").
  const std::string reef = form.Combo1.text();
  if (!listed(form.Combo1, reef)) {
    dialogs::msg_box("Choose the reef from the list before saving (\"" + reef +
                         "\" is not a reef of reef_4.txt). Nothing was saved.",
                     dialogs::vbExclamation);
    return;
  }
  if (!m_checkdatamine1()) return;
  run_procedure({342, "Open Datamine Program", "m_frm_stackper_p"}, [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("write-all-strings &_tmpper ''");
    m_SlowDown_f029(g_time_delay);
    const std::int16_t domain = stacked_domain_number(form.Text1.text());
    g_current_reef = reef;
    const int kind = form.Option1.value() ? 1 : 2;
    dm.ParseCommand("extra  &IN=_tmpper &OUT=_tmpper2 @ECHO=0 'DOMID=" + std::to_string(domain) +
                    "' 'COLOUR=" + std::to_string(kind) + "' '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    const std::string file = reef + "dom_per";
    if (m_check_if_file_exist_f003(file + ".dm")) {
      dm.ParseCommand("append  &IN1=" + file +
                      " &IN2=_tmpper2 &OUT=_tmpper3 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      dm.ParseCommand("checkit   &IN=_tmpper3 &OUT=" + file);
    } else {
      dm.ParseCommand("checkit  &IN=_tmpper2 &OUT=" + file);
    }
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}
