// The MineSight export: a level slice of the combined grade-control model into gc_model.csv.
#include <optional>
#include <string>
#include <utility>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "reporting/model_exports.h"
#include "reporting/model_fields.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/grade_control_dilution.h"
#include "shared/missing_input.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_output_gc_model_p085", m_output_gc_model_p085), true);

constexpr const char* kExport = "gc_model.csv";
// The step as the menu names it (a chain names its step "Export to Minesight" itself).
constexpr const char* kStep = "Grade Control Output to Minesight";

// The level band's boxes, top then base, as the selection writes them (939.5 stays 939.5); nothing
// when a box's rule refuses what it holds, after telling the person which box (the export runs
// without the form's button, so the run checks the boxes it reads).
std::optional<std::pair<std::string, std::string>> level_band(forms::Form& options) {
  auto& top = control_of<forms::TextBox>(options, "Text7");
  auto& bottom = control_of<forms::TextBox>(options, "Text5");
  if (!forms::boxes_hold({&top, &bottom}, std::string(kExport) + " was not written.")) return std::nullopt;
  return std::pair{base::number_text(base::numeric_prefix(top.text())),
                   base::number_text(base::numeric_prefix(bottom.text()))};
}

// The slice between the levels into gc_model.csv; the causes it meets are noted in `outcome`.
void export_slice(Procedure& p, const std::string& model, const std::string& top, const std::string& bottom,
                  StepOutcome& outcome) {
  if (!m_check_if_file_exist_f003(model + ".dm")) {
    outcome.cause(missing_text({model + ".dm"}));
    return;
  }
  auto& dm = p.create_datamine();
  dm.ParseCommand("copy  &IN=" + model + " &OUT=_tmp {ZC<" + top + "}");
  dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp2 {ZC>" + bottom + "}");
  // The planners' fields come from "Add Pcode/SG/Dissol": a model without them is told with that step.
  reading_fields(model, {kPcodeFields[1], kPcodeFields[3], kPcodeFields[4]}, [&] {
    dm.ParseCommand(
        "output  &IN=_tmp2 *F1=XC *F2=YC *F3=ZC *F4=PCODE *F5=ZONE *F6=SG *F7=WSG *F8=TP1 *F9=GP1 @CSV=1 "
        "@NODD=0 @ECHO=0 'gc_model.csv'");
  });
  m_SlowDown_f029(g_time_delay);
  // A slice without cells makes an export of the field names alone: no hand-over for the planners.
  if (m_check_if_file_exist_f003("_tmp2.dm") && !carries_values("_tmp2.dm", {})) {
    outcome.cause("no cell of " + model + " lies above the base level " + bottom +
                  " and below the top level " + top);
    remove_scratch_file(kExport);
  }
  for (const char* scratch : {"_tmp.dm", "_tmp2.dm"})
    if (m_check_if_file_exist_f003(scratch)) base::kill(scratch);
  p.release_datamine();
}

}  // namespace

// Sets g_step_done to -1 only when gc_model.csv was written with cells; a run from the menu that
// finished says nothing, one that did not says why.
void m_output_gc_model_p085() {
  run_procedure({247, " ", "m_output_gc_model_p085.bas"}, [](Procedure& p) {
    g_step_done = kFalse;
    if (!m_checkdatamine1()) return;
    forms::Form* options = shell::step_form("frm_flag");
    if (!options) return shell::step_not_available();
    StepOutcome outcome(kStep);
    outcome.expect(StepOutput{kExport});
    // An export of an earlier run must not pass for this one: the file is read by the mine planners'
    // package, which cannot tell an earlier slice from this one's. (The combined model it is cut from
    // is kept when a combination fails, so an earlier export can be made again.)
    remove_scratch_file(kExport);
    // Run from the menu, the grade-control options are loaded only to be read (their load reads
    // level.txt and shows the origins form, both in the background window): all three close again.
    // The model the chains combined, asked before the options are loaded to read the band.
    const bool undiluted = grade_control_undiluted();
    std::optional<std::pair<std::string, std::string>> band;
    closing_forms_loaded_by({"frm_flag", "FRM_PROP", "MDIForm1"}, [&] { band = level_band(*options); });
    // A refused box has been told in its own right: the run ends there.
    if (!band) return;
    export_slice(p, undiluted ? "gc_combined_undil" : "gc_combined_dil", band->first, band->second, outcome);
    if (outcome.tell("", dialogs::vbOKOnly)) g_step_done = kTrue;
  });
}
