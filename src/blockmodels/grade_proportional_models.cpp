#include "blockmodels/grade_proportional_models.h"

#include <vector>

#include "blockmodels/frm_prop.h"
#include "blockmodels/prototype_block.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/prototype_command.h"
#include "shared/reef_coverage.h"
#include "shared/sel_proj_area.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_results.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op2_p012", m_op2_p012), true);

struct GradeSpace {
  std::string prefix;
  int base = 40;
};

// Short-term work (code 62) wins over rotated work; both take their own names.
GradeSpace grade_space() {
  if (g_op_code == 62) return {"st_", 40};
  if (g_rotated == kTrue) return {"rt_", 50};
  return {"", 40};
}

// Every ticked reef's start model, which the grade model is cut from: its maker named when one is missing.
bool start_models_present(const GradeSpace& space) {
  const std::string made_by = space.prefix == "st_" ? "The short-term chain's start models make it."
                              : space.prefix == "rt_"
                                  ? "Start Models in rotated space (\"Rotated\" set on the "
                                    "origins form, after Rotate/Unrotate Data) makes it."
                                  : "Start Models makes it.";
  std::vector<NeededFile> needed;
  for (int box = 1; box <= kReefCount; ++box)
    if (forms::instance<frm_reefs>().rcb[box].value() == forms::vbChecked)
      needed.push_back({space.prefix + m_get_reef_f024(static_cast<std::int16_t>(box)) + "stm.dm", made_by});
  return needed_files_present("Grade Block Models", needed);
}

void set_progress(const std::string& text) {
  auto& progress = forms::instance<frm_message>();
  progress.Label1.set_caption(text);
  progress.refresh();
}

// True when every selected reef's model was written.
bool run(Procedure& p) {
  p.on_failure(show_background_window);
  // 1-2
  if (!m_checkdatamine1()) return false;
  // 4 first: a box that is not a number would give a prototype of nothing and a cell volume of 0.
  const GradeSpace space = grade_space();
  if (!block_boxes_hold(space.base, "Nothing was built.")) return false;
  if (!start_models_present(space)) return false;
  StepOutcome outcome("Grade Block Models");
  // The design window keeps what the person loaded: the models are made by processes, not drawn.
  auto& dm = p.create_datamine();
  // 3
  hide_background_window();
  forms::instance<frm_message>().show();
  p.hold_window(forms::instance<frm_message>());
  set_progress("Create Grade proportional Model");
  // 4-5
  const auto block = block_texts(space.base);
  const std::string volume = cell_volume_text(block[3], block[4], block[5]);
  dm.ParseCommand(protom_command(space.prefix + "sprogr", block));
  // 6
  auto& prop = forms::instance<FRM_PROP>();
  std::vector<std::string> models;  // shown together at the end when the form asks for them
  for (int box = 1; box <= kReefCount; ++box) {
    if (forms::instance<frm_reefs>().rcb[box].value() != forms::vbChecked) continue;
    const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
    g_current_reef = reef;
    set_progress("Reef: " + reef + " \rCreate Grade Proportional Model");
    const std::string start_model = space.prefix + reef + "stm";
    const bool two_d = prop.Option3.value();
    dm.ParseCommand(two_d ? "copy  &IN=" + start_model + " &OUT=_tmpm"
                          : "regmod  &IN1=" + space.prefix + "sprogr &IN2=" + start_model +
                                " &OUT=_tmpm *F1=ZONE @PRINT=0");
    dm.ParseCommand(prop.Option3.value()
                        ? "extra  &IN=_tmpm &OUT=_tmp @ECHO=0 'PROPGR=ZINC' '' 'GO'"
                        : "extra  &IN=_tmpm &OUT=_tmp @ECHO=0 'PROPGR=FILLVOL/" + volume + "' '' 'GO'");
    dm.ParseCommand("stats  &IN=_tmp *F1=PROPGR @PLOT=0 @PERC=0 @ECHO=0 ''");
    dm.ParseCommand("copy  &IN=_tmp &OUT=" + space.prefix + reef + "_pgrm");
    models.push_back(space.prefix + reef + "_pgrm");
    outcome.expect(StepOutput{models.back() + ".dm", {"PROPGR"}});
    // A 3D model holds what of the reef lies in its prototype: the rest is told, and the run is not
    // complete. A 2D model takes the start model's cells as they are.
    if (!two_d)
      if (auto left_out =
              start_model_left_out(reef, models.back(), start_model + ".dm",
                                   prototype_box_of_block(space.base), prototype_boxes(space.base)))
        outcome.cause(std::move(*left_out));
  }
  const bool written = outcome.faults().empty();
  if (prop.Check1.value() == forms::vbChecked) show_step_results(dm, models);
  // 7
  if (g_batch_flag != 0 || g_op_code == 2) {
    set_progress(written ? "Grade Proportional Models Complete" : "Grade Proportional Models did not finish");
    forms::instance<frm_message>().unload();
  } else {
    show_background_window();
    prop.show();
    forms::instance<frm_reefs>().show();
    forms::instance<sel_proj_area>().show();
    forms::instance<frm_message>().unload();
  }
  p.release_datamine();
  return outcome.tell("Complete", dialogs::vbInformation);
}

}  // namespace

void m_op2_p012() {
  // The chains read the outcome from g_step_done.
  g_step_done = run_procedure({298, " ", "m_op2_p012"}, run, false) ? kTrue : kFalse;
}
