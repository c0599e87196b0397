// Centroid models of the ticked reefs, coded with porosity codes, SG and DISSOL.
#include "blockmodels/centroid_models.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/porosity_codes.h"
#include "blockmodels/prototype_block.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/prototype_command.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/frm_projcode.h"
#include "shell/project_area_codes.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("CreateCentroidModels", CreateCentroidModels), true);

constexpr int kSetForeground = 65536;  // the message box comes to the foreground
constexpr const char* kWireframeHint =
    "\rMake sure the reef wireframe files reef_tr and reef_pt exist in the project directory";

void wait() {
  m_SlowDown_f029(g_time_delay);
}

void show_progress(const std::string& label) {
  auto& message = forms::instance<frm_message>();
  message.Label1.set_caption(label);
  message.refresh();
}

void unload_if_loaded(const char* form_name) {
  if (forms::Form* form = forms::find_form(form_name); form && form->loaded()) form->unload();
}

// Steps 1 to 7 of a reef: its model regularised into the prototype, sorted, and the cells inside its
// solid and outside the intrusives written as _tcen<i>. False when the reef has no model. Blocks and
// models of an earlier run never stand in for this run's: the work files of earlier runs are gone when
// the run begins, and the outcome reads when each model was written.
bool build_centroid_blocks(platform::DatamineObject& dm, StepOutcome& outcome, std::int16_t i,
                           const std::string& projcode, const std::string& prototype) {
  const std::string reef = g_current_reef = m_get_reef_f024(i);
  const std::string model = projcode + "_" + reef + "mod";
  const std::string centroids = "_tcen" + std::to_string(i);
  show_progress("Regularise model " + model);
  forms::instance<frm_message>().ProgressBar1.set_value(i);
  // A reef without its model is skipped: told with the outcome, it keeps the run from finishing.
  if (!m_check_if_file_exist_f003(model + ".dm")) {
    outcome.cause("File " + model + ".dm does not exists");
    return false;
  }
  dm.ParseCommand("regmod  &IN1=" + prototype + " &IN2=" + model + " &OUT=_tmp *F1=AUBLK *F2=VT @PRINT=0");
  wait();
  show_progress("Sort Regularise model " + reef);
  dm.ParseCommand("sortx  &IN=_tmp &OUT=_tmp1 *KEY1=IJK @BINS=5 @ORDER=1");
  wait();
  show_progress("Select blocks in " + model);
  dm.ParseCommand(
      "SELTRI  &IN=_tmp1 &OUT=_tmp2 &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
      "@TOLERANC=0.001 {WFVALUE=" +
      std::to_string(m_get_WFN_f025(i)) + "}");
  wait();
  show_progress("Select blocks outside intrusives from model " + model);
  forms::instance<frm_message>().ProgressBar1.set_value(i);
  dm.ParseCommand(
      "SELTRI  &IN=_tmp2 &OUT=" + centroids +
      " &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=4 @TOLERANC=0.001 {WFVALUE=14}");
  wait();
  wait();
  return true;
}

}  // namespace

std::optional<std::string> centroid_x_size() {
  const auto size = base::parse_number(forms::instance<FRM_PROP>().Text1[4].text());
  if (!size) return std::nullopt;
  return base::number_text(*size);
}

void CreateCentroidModels() {
  run_procedure({426, " ", "m_frm_prop_p"}, [](Procedure& p) {
    p.on_failure([] { unload_if_loaded(frm_projcode::form_name); });
    // 1
    if (!m_checkdatamine1()) return;
    // A start block that is not numbers would name a prototype the regularisation cannot find.
    if (!block_boxes_hold(0, "Nothing was built.")) return;
    // The prototype and every later name take the X size as one number ("10.0" and "10" alike).
    const std::string xsize = *centroid_x_size();
    const std::string outputs = "Output files cen" + xsize + "_reef_mod";
    p.set_context(outputs);
    // 2
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    wait();
    base::ch_dir(g_project_dir);
    // 3
    for (const char* file : {"reef_tr.dm", "reef_pt.dm"})
      if (!m_check_if_file_exist_f003(file)) {
        dialogs::msg_box(std::string("File ") + file + " does not exists" + kWireframeHint,
                         dialogs::vbCritical);
        p.release_datamine();
        return;
      }
    // 4
    forms::instance<frm_projcode>().show(forms::Modality::Modal);
    // 5
    auto& message = forms::instance<frm_message>();
    p.hold_window(message);
    show_progress("Create Protom");
    m_swot_f030("Status");
    message.ProgressBar1.set_value(3);
    // 6
    dm.ParseCommand("unload-all-data");
    wait();
    // 7
    const std::string prototype = "spro" + xsize;
    dm.ParseCommand(protom_command(prototype, block_texts(0)));
    wait();
    // 8
    const std::string projcode = m_Get_projcode_f022();
    message.show();
    show_progress("Create Centroid Models");
    // 9: only the reefs built now are coded; the run is read from the models and copies they get.
    StepOutcome outcome("Centroid model");
    std::vector<std::int16_t> built;
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i)
      if (reefs.rcb[i].value() == forms::vbChecked &&
          build_centroid_blocks(dm, outcome, i, projcode, prototype))
        built.push_back(i);
    // 10: nothing to code when no reef had its model (each missing one is told at the end).
    show_progress("Add Pcode etc");
    const bool coded = !built.empty() && add_porosity_codes(built, outcome);
    // 11
    unload_if_loaded(frm_message::form_name);
    unload_if_loaded(frm_projcode::form_name);
    // 12: "Complete" only when every ticked reef has its model and CSV copy (the coding expects them),
    // told once, here.
    if (built.empty())
      outcome.cause("No centroid model was made: no ticked reef has its block model " + projcode +
                    "_<reef>mod in the project directory.");
    else if (!coded)
      outcome.cause("The porosity codes were not added: the centroid models are not complete.");
    outcome.tell("Complete\r" + outputs, dialogs::vbInformation | dialogs::vbSystemModal | kSetForeground);
    p.release_datamine();
  });
}
