#include "blockmodels/dip_fields.h"

#include <string>

#include "blockmodels/frm_prop.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op4_p081", m_op4_p081), true);

// The reef's dips on screen while the person reads whether its start model took them.
void show_dip(platform::DatamineObject& dm, bool interactive, const StepOutcome& outcome,
              const std::string& reef) {
  for (const char* command :
       {"get-wf-data &reef_tr &reef_pt", "zoom-all-graphics", "wf-display-switch",
        "open-model-file &_tmpm '1.0' 'yes'", "model-wf-display-switch", "percentile-fill 'DIP' '6.0'"})
    dm.ParseCommand(command);
  if (interactive)
    outcome.tell_part("Reef " + reef, StepOutput{reef + "stm.dm", {"DIP", "CW"}}, dialogs::vbOKOnly);
  dm.ParseCommand("wf-display-switch");
}

// Why the points of the reef's dip perimeter gave no cell a dip, read from the points selected
// inside it (_tmp2): there are none, or none of them carries a dip (the band of "Dip Tolerance"
// blanked every one when Dip Perimeters ran), or the estimate reached no cell.
std::string why_no_dip(const std::string& reef) {
  const std::string points = reef + "dippnt", perimeter = reef + "dip_per";
  if (!carries_values("_tmp2.dm", {})) return "none of the points of " + points + " lies inside " + perimeter;
  if (!carries_values("_tmp2.dm", {"SDIP"}))
    return "the points of " + points + " inside " + perimeter +
           " carry no dip (SDIP is empty in every one: the dip band of Dip Tolerance left out all their "
           "dips). Dip Perimeters makes " +
           points + " anew, with a band that keeps the reef's dips";
  return "no cell of " + reef + "stm lies within reach of the points of " + points + " inside " + perimeter;
}

}  // namespace

void m_op4_p081() {
  // The chains read the outcome from g_step_done: set only when every reef's start model took its dips.
  g_step_done = kFalse;
  run_procedure({245, " ", "m_op4_p081"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    hide_background_window();
    auto& progress = forms::instance<frm_message>();
    p.hold_window(progress);
    progress.show();
    const bool interactive = g_batch_flag != kTrue;
    const bool display = forms::instance<FRM_PROP>().Check1.value() == forms::vbChecked;
    auto& reefs = forms::instance<frm_reefs>();
    // The run is read from the start models it gave dips to; a reef whose dip points gave no cell a
    // dip keeps its start model as it was.
    StepOutcome outcome("Add Dip/VT/CW");
    std::string last_reef;
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      const std::string reef = m_get_reef_f024(i);
      last_reef = reef;
      progress.Label1.set_caption("Reef: " + reef + " \rInterpolate Dip and Dipdir");
      progress.refresh();
      const std::string dip_perimeters = "Dip Perimeters for reef " + reef + " makes it.";
      parse_needing(dm,
                    "selexy  &IN=" + reef + "dippnt &PERIM=" + reef +
                        "dip_per &OUT=_tmp2 *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0",
                    {{reef + "dippnt.dm", dip_perimeters}, {reef + "dip_per.dm", dip_perimeters}});
      parse_needing(
          dm,
          "estima  &PROTO=" + reef +
              "stm &IN=_tmp2 &SRCPARM=spardip &ESTPARM=epardip &MODEL=_TMPM *X=XPT *Y=YPT *Z=ZPT "
              "@DISCMETH=1 @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 "
              "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 "
              "@PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0",
          {{reef + "stm.dm", "Start Models for reef " + reef + " makes it."}});
      if (!carries_values("_tmpm.dm", {"DIP"})) {
        outcome.cause("no cell of " + reef + "stm got a dip: " + why_no_dip(reef) + ". " + reef +
                      "stm is left as it was");
        continue;
      }
      dm.ParseCommand("extra  &IN=_TMPm &OUT=" + reef + "stm @ECHO=0 'VT=ZINC' 'CW=cos(DIP)*VT' 'GO'");
      outcome.expect(StepOutput{reef + "stm.dm", {"DIP", "CW"}});
      if (display) show_dip(dm, interactive, outcome, reef);
    }
    if (interactive) {
      progress.unload();
      if (outcome.tell("Complete", dialogs::vbOKOnly)) g_step_done = kTrue;
    } else if (!outcome.tell("", 0)) {
      // A chain gets the reason; the status does not claim the interpolation.
      progress.Label1.set_caption("Dip interpolation did not finish");
      progress.refresh();
    } else {
      // The batch status names the last reef processed (the loop index has passed every box by now).
      progress.Label1.set_caption("Reef " + last_reef + " \rCompleted dip interpolation\rCalculated CW  VT");
      progress.refresh();
      g_step_done = kTrue;
    }
  });
}
