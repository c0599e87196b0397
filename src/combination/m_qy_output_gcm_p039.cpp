// The mine-planning export: the cells of gc_combined strictly inside the level band, with the geometry
// fields and the attributes the mine-planning program reads, as mplan_mod_<id> under an id the user
// gives.
#include <string>

#include "base/drives.h"
#include "base/text_rules.h"
#include "combination/site_gc_models.h"
#include "combination/site_suite_boxes.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_qy_output_gcm_p039", m_qy_output_gcm_p039), true);

constexpr const char* kIdCaption = "Mine Plan Model";
constexpr const char* kStep = "The mine-planning export";
// The same, as the question before a model of the person's is replaced names it mid-sentence.
constexpr const char* kStepInQuestion = "the mine-planning export";

}  // namespace

void m_qy_output_gcm_p039() {
  run_procedure({273, " ", "m_qy_output_gcm_p039"}, [](Procedure& p) {
    g_step_done = kFalse;
    if (!m_checkdatamine1()) return;
    forms::Form* suite = site_suite_form();
    if (!suite) return;
    // Cancel ends the step; the id becomes part of the model's name, mplan_mod_<id>, and of a command:
    // a plain name, asked again until it is one.
    // A model there already that the export did not make is replaced only when the person says so.
    const auto id = ask_output_name(
        kStepInQuestion,
        {"Output file is mplan_mod_id. Enter a unique id for specific model", kIdCaption, "proj390011"},
        {.before = "mplan_mod_"},
        [](const std::string& typed) { return std::vector<std::string>{"mplan_mod_" + typed + ".dm"}; });
    if (!id) return;
    const auto levels = whole_level_band(*suite, "Nothing was exported.");
    if (!levels) return;
    if (!m_check_if_file_exist_f003("gc_combined.dm")) {
      dialogs::msg_box("The model file gc_combined.dm does not exists: nothing was exported.",
                       dialogs::vbCritical);
      return;
    }
    // The outcome is read from the export written: a level band holding no cell of gc_combined
    // exports nothing.
    StepOutcome outcome(kStep);
    auto& dm = p.create_datamine();
    const std::string output = "mplan_mod_" + *id;
    dm.ParseCommand("copy  &IN=gc_combined &OUT=_tmp {ZC<" + std::to_string(levels->top) + "}");
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp2 {ZC>" + std::to_string(levels->base) + "}");
    dm.ParseCommand(
        "selcop  &IN=_tmp2 &OUT=_tmpf1 *F1=XC *F2=YC *F3=ZC *F4=XINC *F5=YINC *F6=ZINC *F7=XMORIG *F8=YMORIG "
        "*F9=ZMORIG *F10=NX *F11=NY *F12=NZ *F13=IJK *F14=MZONE @KEEPALL=0");
    dm.ParseCommand(
        "selcop  &IN=_tmp2 &OUT=_tmpf2 *F1=FILLVOL *F2=ROCKT *F3=CLAY *F4=HARD *F5=QTZV% *F6=RQD% *F7=AUTOT "
        "*F8=AUCN *F9=CUTOT *F10=CUAS *F11=SG *F12=CUCS *F13=FFM *F14=ZONE *F15=OX% *F16=MIX% *F17=SS% "
        "*F18=IJK *F19=STOT *F20=NSR @KEEPALL=0");
    dm.ParseCommand("subjoi  &IN1=_tmpf1 &IN2=_tmpf2 &OUT=_tmpf3 *KEY1=IJK");
    dm.ParseCommand("sortx  &IN=_tmpf3 &OUT=_tmpf4 *KEY1=IJK @BINS=5 @ORDER=1");
    // The planners read the model by its name: an earlier one (the person agreed to replace it) goes
    // before the export writes its own, and an export that writes none says so. An empty export is no
    // model for the mine plan either: it is removed as the outcome is told.
    outcome.set_aside(StepOutput{output + ".dm"});
    dm.ParseCommand("extra  &IN=_tmpf4 &OUT=" + output +
                    " @ECHO=0 'TOPO=FILLVOL' 'CLASS=1' 'ERASE (FILLVOL)' '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    for (const char* scratch : {"_tmp", "_tmp2", "_tmpf1", "_tmpf2", "_tmpf3", "_tmpf4"})
      remove_scratch_file(std::string(scratch) + ".dm");
    if (!m_check_if_file_exist_f003(output + ".dm"))
      outcome.cause("the package wrote no " + output + ": does gc_combined carry every field of the export?");
    p.release_datamine();
    if (outcome.tell("Complete", dialogs::vbInformation)) g_step_done = kTrue;
  });
}
