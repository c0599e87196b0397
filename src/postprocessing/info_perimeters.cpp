#include "postprocessing/info_perimeters.h"

#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "postprocessing/frm_infoper.h"
#include "postprocessing/post_run.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

constexpr const char* kNoReefSelected = "You have not selected any reefs";
constexpr const char* kComposites = "compall1.dm";
constexpr const char* kNoComposites =
    "compall1.dm is not in the project directory: the composites are not shown while you digitise.";
constexpr const char* kNoPerimeter =
    "No perimeter _tmpper was found in the project directory. Digitise the perimeter in the design window "
    "and press Done there, which saves it as _tmpper; then press \"Save Info Perimeter\" again (or \"Next\" "
    "to leave this domain).";

// Adds the accepted perimeter of domain `dom` to the reef's file through scratch files, so that the
// user's _tmpper stays as saved: the domain's older records go, the other domains' stay before it.
void store_perimeter(platform::DatamineObject& dm, const std::string& reef, const std::string& dom,
                     const frm_infoper& dialog) {
  const std::string file = reef + "info_per";
  dm.ParseCommand(
      "selcop  &IN=_tmpper &OUT=_tmpper2 *F1=XP *F2=YP *F3=ZP *F4=COLOUR *F5=PVALUE *F6=PTN @KEEPALL=0");
  dm.ParseCommand("extra  &IN=_tmpper2 &OUT=_tmpper3 @ECHO=0 'DOM=" + dialog.Text1.text() +
                  "' 'REFNUM=" + dialog.Text2.text() + "' 'USEREEF;A8=\"" + dialog.Text3.text() +
                  "\"' 'PVALUE=" + dom + "' 'GO'");
  if (!m_check_if_file_exist_f003(file + ".dm")) {
    dm.ParseCommand("copy  &IN=_tmpper3 &OUT=" + file);
    return;
  }
  dm.ParseCommand("copy  &IN=" + file + " &OUT=_tmpper4 {DOM<>" + dom + "}");
  dm.ParseCommand("append  &IN1=_tmpper4 &IN2=_tmpper3 &OUT=_tmpper5 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
  dm.ParseCommand("copy  &IN=_tmpper5 &OUT=" + file);
}

// The user digitises the domain's perimeter in the design window; Done saves it as _tmpper, the
// name the step reads it under, so the user need not know it. Cancel leaves the domain as "Next"
// does.
bool perimeter_digitised(const std::string& reef, const std::string& dom) {
  return platform::hand_design_window_to_user(
             {.kind = platform::UserTaskKind::draw,
              .prompt = "Reef " + reef + " Domain " + dom +
                        ": digitise the information-effect perimeter, then press Done.",
              .save_as = "_tmpper"}) == platform::UserTaskEnd::done;
}

// Shows the dialog for one domain until the user leaves it ("Next") or accepts it with a saved
// _tmpper, which is then stored.
void ask_for_perimeter(platform::DatamineObject& dm, const std::string& reef, const std::string& dom) {
  auto& dialog = forms::instance<frm_infoper>();
  dialog.Label4.set_caption("Reef " + reef + " Domain " + dom);
  dialog.Text1.set_text(dom);
  dialog.Text2.set_text(dom + "1");
  dialog.Text3.set_text(reef);
  for (;;) {
    if (!perimeter_digitised(reef, dom)) return;
    dialog.show(forms::Modality::Modal);
    if (g_prompts_off != kTrue) return;
    g_prompts_off = kFalse;
    if (m_check_if_file_exist_f003("_tmpper.dm")) break;
    dialogs::msg_box(kNoPerimeter, dialogs::vbExclamation);
  }
  store_perimeter(dm, reef, dom, dialog);
}

}  // namespace

void create_info_perimeters() {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box(kNoReefSelected);
    return;
  }
  run_procedure({423, "", "frm_post"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    hide_background_window();
    // The panel comes back whatever happens: the user is never left without a window.
    p.on_failure([] { show_background_window(); });
    base::ch_dir(g_project_dir);
    if (m_check_if_file_exist_f003(kComposites))
      dm.ActiveProject.Data.LoadFileWithOptions(kComposites, "", "");
    else
      dialogs::msg_box(kNoComposites, dialogs::vbExclamation);
    dm.ParseCommand("zoom-all-graphics");
    g_prompts_off = kFalse;
    for (const std::string& reef : ticked_reefs()) {
      g_current_reef = reef;
      const auto domains = reef_domain_codes(reef);
      if (domains.empty()) tell_reef_skipped(reef);
      for (const std::string& dom : domains) ask_for_perimeter(dm, reef, dom);
    }
    dm.ParseCommand("unload-all-data");
    p.release_datamine();
    show_background_window();
  });
}
