// The site waste model with grade cost codes around a chosen block model.
#include "blockmodels/sg_waste_model.h"

#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_sg.h"
#include "blockmodels/site_geological_model.h"
#include "blockmodels/weathering_codes.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/frm_reefs.h"
#include "shared/plain_name.h"
#include "shared/procedure_failure.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("CreateSgWasteModel", CreateSgWasteModel), true);

constexpr int kSetForeground = 65536;  // the message box comes to the foreground
constexpr int kLog = 5;
// The waste rows of Sg_qy: the code the start models give the blocks outside the reefs.
constexpr const char* kWasteCode = "W";

void wait() {
  m_SlowDown_f029(g_time_delay);
}

void unload_if_loaded(const char* form_name) {
  if (forms::Form* form = forms::find_form(form_name); form && form->loaded()) form->unload();
}

// The forms of the step closed and the main window back.
void close_step_forms() {
  unload_if_loaded(FRM_PROP::form_name);
  unload_if_loaded(frm_reefs::form_name);
  unload_if_loaded(frm_sg::form_name);
  unload_background_window();
  show_main_window();
}

std::string sort_by_ijk(const std::string& in, const std::string& out) {
  return "sortx  &IN=" + in + " &OUT=" + out + " *KEY1=IJK @BINS=5 @ORDER=1";
}

// The name typed for the combined model: a plain name that is not the model it is built from (which
// the run would write over), asked again until it is one; nothing when the user cancelled. A model
// there already that the step did not make is replaced only when the user says so.
std::optional<std::string> output_name(const std::string& model) {
  return ask_output_name("Waste Model",
                         {"Combined wasre and reef model output name?", {}, "diluted_waste_mod"},
                         {.reads = [model] { return std::vector<std::string>{model}; }},
                         [](const std::string& name) { return std::vector<std::string>{name + ".dm"}; });
}

void write_log_header(const std::string& sg) {
  const std::string rule(74, '-');
  const base::DateTime t = base::now();
  for (const std::string& line :
       {"Date : " + base::date_mdy(t) + "  Time : " + base::time_hms(t), "User: " + g_user_name, rule,
        std::string(), std::string("The following SG parameters were used"),
        "SG and WSG " + sg + " (Sg_qy row " + kWasteCode + ") for laterite, oxide, transition and fresh rock",
        rule, std::string(),
        std::string("Grade Cost Code has been added  1 - Waste above reef   2 -Reef  3 -Other"),
        std::string(), rule})
    base::print(kLog, {line});
}

}  // namespace

void CreateSgWasteModel() {
  run_procedure({428, " ", "frm_prop"}, [](Procedure& p) {
    p.on_failure(close_step_forms);
    // 1
    if (!m_checkdatamine1()) return;
    base::ch_dir(g_project_dir);
    // What the step needs from the user comes first, so that a refusal leaves nothing written.
    const auto density = site_density(kWasteCode);
    if (!density) {
      dialogs::msg_box(std::string("The table Sg_qy has no row ") + kWasteCode +
                           " with the density of the waste: nothing was built.",
                       dialogs::vbExclamation);
      return;
    }
    const std::string sg = base::number_text(*density);
    if (!m_get_dm_filename_p051("Select Model to add to Waste Model")) return;
    const std::string model = g_current_file;
    if (!plain_name(model)) {
      dialogs::msg_box("The model name \"" + model +
                           "\" holds more than letters, digits and underscores: nothing was built.",
                       dialogs::vbExclamation);
      return;
    }
    const auto output = output_name(model);
    if (!output) return;
    // 2: the run is read from the waste model it writes, every cell with its grade cost code.
    StepOutcome outcome("Waste Model");
    outcome.expect(StepOutput{*output + ".dm", {"GC"}});
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    wait();
    // 3
    p.open_channel("sg_log.txt", base::OpenMode::Append, kLog);
    write_log_header(sg);
    // 4
    for (const char* form_name : {FRM_PROP::form_name, frm_sg::form_name})
      if (forms::Form* form = forms::find_form(form_name); form && form->loaded()) form->hide();
    hide_background_window();
    hide_main_window();
    // 7: the waste model
    base::ch_dir(g_project_dir);  // loading the main window may have moved it
    dm.ParseCommand(
        "trifil  &PROTO=sprogeo &MODEL=_tmpm &WIRETR=dtopo_tr &WIREPT=dtopo_pt @MODLTYPE=3 @ZONE=0 @MAXDIP=0 "
        "@SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=1");
    dm.ParseCommand("selexy  &IN=_tmpm &PERIM=project_per &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    write_weathering_zones(dm, "_tmpm1", "wastemod", {sg, sg, sg, sg});
    // the chosen model added and coded with GC
    dm.ParseCommand("addmod  &IN1=wastemod &IN2=" + model + " &OUT=_tmpgr @TOLERNCE=0.001");
    dm.ParseCommand(sort_by_ijk("_tmpgr", "_tmpgrs"));
    dm.ParseCommand("extra  &IN=_tmpgrs &OUT=_tmpm @ECHO=0 'GC=3' '' 'GO'");
    dm.ParseCommand(
        "seltri  &IN=_tmpm &OUT=_tmpm1 &WIRETR=reef_tr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
        "@TOLERANC=0.0001");
    dm.ParseCommand("extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'GC=1' 'IF (AUBLK>0)' 'GC=2' 'END' '' 'GO'");
    dm.ParseCommand(sort_by_ijk("_tmpm", "_tmpms"));
    dm.ParseCommand(sort_by_ijk("_tmpm2", "_tmpm2s"));
    dm.ParseCommand("addmod  &IN1=_tmpms &IN2=_tmpm2s &OUT=_tmpms2 @TOLERNCE=0.001");
    dm.ParseCommand(sort_by_ijk("_tmpms2", *output));
    // 8
    wait();
    // 9
    outcome.tell("Complete", dialogs::vbInformation | dialogs::vbSystemModal | kSetForeground);
    // 10
    close_step_forms();
    p.release_datamine();
    p.close_channel(kLog);
  });
}
