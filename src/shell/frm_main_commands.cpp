// The main window's dispatch points: what each workflow button and menu command does in this build.
// Each records the step the person starts by its caption: a step that stops is named so to the person.
#include "platform/companions/step_in_hand.h"
#include "platform/dialogs.h"
#include "shell/frm_main.h"
#include "shell/menu_commands.h"
#include "shell/workflow_buttons.h"

namespace {

// A caption as the person reads it: without the "&" that marks its access key ("&&" is one "&").
std::string as_read(const std::string& caption) {
  std::string read;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    read += caption[i];
  }
  return read;
}

}  // namespace

void frmMain::on_workflow_button(const std::string& name) {
  platform::set_step_in_hand(as_read(workflow_button(name).caption()));
  if (!shell::run_workflow_button(name)) dialogs::msg_box(kStepNotAvailable);
}

void frmMain::on_menu_command(const std::string& name, int index) {
  platform::set_step_in_hand(as_read(menu_item(name, index).caption()));
  if (!shell::run_menu_command(*this, name)) dialogs::msg_box(kStepNotAvailable);
}
