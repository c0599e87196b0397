// The MineSight export: a level slice of the combined grade-control model into gc_model.csv.
#include <optional>
#include <string>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "reporting/model_exports.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_output_gc_model_p085", m_output_gc_model_p085), true);

constexpr const char* kExport = "gc_model.csv";

// A level box's number as the selection writes it (939.5 stays 939.5); nothing, after telling the
// user, when the box holds no number.
std::optional<std::string> level(forms::Form& options, const char* box, const char* caption) {
  const std::string text = control_of<forms::TextBox>(options, box).text();
  if (const auto value = base::parse_number(text)) return base::number_text(*value);
  dialogs::msg_box(std::string("\"") + caption + "\" must be a number (it holds \"" + text +
                       "\"): gc_model.csv was not written.",
                   dialogs::vbExclamation);
  return std::nullopt;
}

}  // namespace

void m_output_gc_model_p085() {
  run_procedure({247, " ", "m_output_gc_model_p085.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    forms::Form* options = shell::step_form("frm_flag");
    if (!options) return shell::step_not_available();
    // Run from the menu, the grade-control options are loaded only to be read (their load reads
    // level.txt and shows the origins form, both in the background window): all three close again.
    bool undiluted = false;
    std::optional<std::string> top, bottom;
    closing_forms_loaded_by({"frm_flag", "FRM_PROP", "MDIForm1"}, [&] {
      undiluted = control_of<forms::OptionButton>(*options, "Option6").value();
      top = level(*options, "Text7", "Top Level (m)");
      if (top) bottom = level(*options, "Text5", "Base Level (m)");
    });
    if (!top || !bottom) return;
    const std::string model = undiluted ? "gc_combined_undil" : "gc_combined_dil";
    auto& dm = p.create_datamine();
    // An export of an earlier run must not pass for this one.
    remove_scratch_file(kExport);
    if (!m_check_if_file_exist_f003(model + ".dm")) {
      p.release_datamine();
      dialogs::msg_box(model + ".dm is not in the project directory: gc_model.csv was not written.",
                       dialogs::vbExclamation);
      return;
    }
    dm.ParseCommand("copy  &IN=" + model + " &OUT=_tmp {ZC<" + *top + "}");
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp2 {ZC>" + *bottom + "}");
    dm.ParseCommand(
        "output  &IN=_tmp2 *F1=XC *F2=YC *F3=ZC *F4=PCODE *F5=ZONE *F6=SG *F7=WSG *F8=TP1 *F9=GP1 @CSV=1 "
        "@NODD=0 "
        "@ECHO=0 'gc_model.csv'");
    m_SlowDown_f029(g_time_delay);
    for (const char* scratch : {"_tmp.dm", "_tmp2.dm"})
      if (m_check_if_file_exist_f003(scratch)) base::kill(scratch);
    p.release_datamine();
    if (!m_check_if_file_exist_f003(kExport))
      dialogs::msg_box("gc_model.csv was not written from " + model + ".", dialogs::vbExclamation);
  });
}
