// The reef perimeters of site profile 6 rebuilt from the mineralised-zone and domain perimeters.
#include <string>

#include "base/drives.h"
#include "gradecontrol/reef_codes.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_qy_reef_per_p041", m_qy_reef_per_p041), true);

bool present(const std::string& file) {
  if (m_check_if_file_exist_f003(file + ".dm")) return true;
  dialogs::msg_box(file + ".dm file is not in the working directory. Please make sure the file exists",
                   dialogs::vbCritical);
  return false;
}

void delete_if_present(platform::DatamineObject& dm, const std::string& file) {
  if (m_check_if_file_exist_f003(file + ".dm")) dm.ParseCommand("delete  &IN=" + file + " @CONFIRM=0");
}

}  // namespace

void m_qy_reef_per_p041() {
  run_procedure({274, " ", "m_qy_reef_per_p041.bas"}, [](Procedure& p) {
    p.on_failure([] { g_step_done = kFalse; });
    if (!m_checkdatamine1()) return;
    g_step_done = kFalse;
    auto& dm = p.create_datamine();
    base::ch_dir(g_project_dir);
    if (!present("minzone_per") || !present("domain_per")) return;
    // Scratch of an earlier run must not pass for this run's perimeters.
    for (const char* scratch : {"_tmp1", "_tmp2", "_tmp3"}) delete_if_present(dm, scratch);
    dm.ParseCommand("extra  &IN=minzone_per &OUT=_TMP1 @ECHO=0 'REEF;A8=\"MINZONE\"' '' 'GO'");
    dm.ParseCommand("extra  &IN=domain_per &OUT=_TMP2 @ECHO=0 'REEF;A8=\"DOMAIN\"' '' 'GO'");
    // The first rebuild of a project has no reef_per to keep.
    if (m_check_if_file_exist_f003("reef_per.dm")) dm.ParseCommand("copy  &IN=reef_per &OUT=reef_per_old");
    dm.ParseCommand("append  &IN1=_tmp1 &IN2=_tmp2 &OUT=_tmp3 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
    // Perimeters without a record are no reef_per: the earlier one stays.
    if (!carries_values("_tmp3.dm", {})) {
      p.release_datamine();
      dialogs::msg_box(
          "reef_per was not rebuilt: the perimeters of minzone_per and domain_per could not be "
          "coded and joined. reef_per is left as it was.",
          dialogs::vbCritical);
      return;
    }
    // The outcome is read from reef_per itself, each perimeter coded: a check that wrote none, or
    // perimeters without their code, leave the earlier reef_per in place.
    StepOutcome outcome("Update REEF_PER");
    outcome.replace(StepOutput{"reef_per.dm", {"REEF"}});
    dm.ParseCommand("checkit   &IN=_tmp3 &OUT=reef_per");
    for (const char* scratch : {"_tmp1", "_tmp2", "_tmp3"})
      dm.ParseCommand(std::string("delete  &IN=") + scratch + " @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    if (outcome.tell("Complete", dialogs::vbInformation)) g_step_done = kTrue;
  });
}
