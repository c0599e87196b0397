// Domain codes of the ticked reefs' domain perimeters, dip-domain perimeters or domain solids.
#include <string>

#include "base/channels.h"
#include "dataprep/domain_update.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

bool valid_code(std::int16_t op_code) {
  return op_code >= 1 && op_code <= 3;
}

// Rotated work: the main window's "Rotated" box, when the window is there, or the shared flag.
std::string file_prefix() {
  bool rotated = g_rotated == kTrue;
  if (forms::Form* main = forms::find_form("frmMain"); main && main->loaded())
    if (auto* box = dynamic_cast<forms::CheckBox*>(main->control("Check3", -1)))
      rotated = rotated || box->value() == forms::vbChecked;
  return rotated ? "rt_" : "";
}

// The file an update reads for a reef and the one it writes (over it, or beside it for rotated dip
// domains), with the field the update gives its value.
struct UpdateFiles {
  std::string input;
  StepOutput output;
};

UpdateFiles update_files(std::int16_t op_code, const std::string& reef, const std::string& prefix) {
  switch (op_code) {
    case 1:
      return {prefix + reef + "dom_per.dm", {prefix + reef + "dom_per.dm"}};
    case 2:
      return {reef + "dipdom_per.dm", {prefix + reef + "dipdom_per.dm", {"PVALUE"}}};
    default:
      return {reef + "dom_tr.dm", {reef + "dom_tr.dm", {"WFVALUE"}}};
  }
}

// Every ending, the failed one included, hands the screen back to the main window.
void close_update_forms() {
  for (const char* name : {"frm_reefs", "frm_updatedom"})
    if (forms::Form* form = forms::find_form(name); form && form->loaded()) form->unload();
  unload_background_window();
  show_main_window();
}

}  // namespace

std::vector<std::string> domain_update_commands(std::int16_t op_code, const std::string& reef,
                                                const std::string& prefix) {
  const std::string field_list =
      "selcop  &IN=_tmpdom &OUT=_tmpdom *F1=XP *F2=YP *F3=ZP *F4=COLOUR *F5=PVALUE *F6=PTN *F7=SYMBOL "
      "*F8=LSTYLE "
      "*F9=DOM @KEEPALL=0";
  const auto sorted_into = [](const std::string& file) {
    return "sortx  &IN=_tmpdom &OUT=" + file + " *KEY1=DOM *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1";
  };
  switch (op_code) {
    case 1:
      return {"checkit   &IN=" + prefix + reef + "dom_per &OUT=_tmpd",
              std::string("extra  &IN=_tmpd &OUT=_tmpdom @ECHO=0 ") + kDomainFromColour, field_list,
              sorted_into(prefix + reef + "dom_per")};
    case 2:
      return {"extra  &IN=" + reef + "dipdom_per &OUT=_tmpdom @ECHO=0 'PVALUE=COLOUR' 'GO'", field_list,
              sorted_into(prefix + reef + "dipdom_per")};
    case 3:
      return {
          "extra  &IN=" + reef +
              "dom_tr &OUT=_tmptr @ECHO=0 'WFVALUE=COLOUR' 'IF (COLOUR>30)' 'WFVALUE=COLOUR+70' 'END' 'GO'",
          "copy  &IN=_tmptr &OUT=" + reef + "dom_tr"};
    default:
      return {};
  }
}

void m_frm_updatedom_p() {
  // A code the menus did not store (the site suite's menu stores none of its own) would update
  // nothing and still report "Complete".
  if (!valid_code(g_op_code)) {
    dialogs::msg_box("No domain update was chosen (operation code " + std::to_string(g_op_code) +
                         "): open Update Domains from the Tools menu. Nothing was updated.",
                     dialogs::vbExclamation);
    return;
  }
  if (!m_checkdatamine1()) return;
  run_procedure({341, "Open datamine first", "m_frm_updatedom_p"}, [](Procedure& p) {
    p.on_failure([] {
      base::close_all();
      close_update_forms();
    });
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    p.set_context("");
    const std::string prefix = file_prefix();
    hide_background_window();
    bool any_reef = false;
    // The update is read from the files it wrote: a reef without its input, or whose update leaves an
    // empty file, does not pass for updated, and the earlier file is kept under its name.
    StepOutcome outcome("Update Domains");
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      any_reef = true;
      g_current_reef = m_get_reef_f024(i);
      UpdateFiles files = update_files(g_op_code, g_current_reef, prefix);
      if (!m_check_if_file_exist_f003(files.input)) {
        outcome.cause(missing_text({files.input}));
        continue;
      }
      outcome.replace(std::move(files.output));
      for (const auto& command : domain_update_commands(g_op_code, g_current_reef, prefix))
        dm.ParseCommand(command);
    }
    if (any_reef)
      outcome.tell("Complete", dialogs::vbOKOnly);
    else
      dialogs::msg_box("No reefs were selected", dialogs::vbCritical);
    close_update_forms();
    dm.ParseCommand("delete  &IN=_tmpdom @CONFIRM=0");
    p.release_datamine();
  });
}
