#include "sitesuite/menu_import/ore_block_table.h"

#include <memory>
#include <string>

#include "base/errors.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

void export_ore_block_table() {
  if (!m_checkdatamine1()) return;
  // The table is read from what the package wrote: a row for each ore block, each with its ID. An
  // export that wrote no row leaves the earlier table in place.
  StepOutcome outcome("Export Table");
  outcome.replace(StepOutput{"oreblk_per.csv", {"ID"}});
  try {
    const auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(std::string("output  &IN=") + kOreBlockFile +
                     " *F1=BENCH *F2=PROJECT *F3=ID *F4=MTYPE *F5=AREA *F6=VOL *F7=TON *F8=AUTOT *F9=CUTOT "
                     "*F10=STOT *F11=SG @CSV=1 @NODD=0 @ECHO=0 'oreblk_per.csv' {PTN=1}");
    m_SlowDown_f029(g_time_delay);
  } catch (const base::RuntimeError& e) {
    // The package refused the export (no oreblk_per, say): the person is told why.
    outcome.cause(e.description());
  }
  outcome.tell("Complete", dialogs::vbInformation);
}
