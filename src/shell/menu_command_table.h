#pragma once
// How the menus fill the one table of menu commands (menu_commands.h): each menu's file adds its items.
#include <functional>
#include <map>
#include <string>

#include "platform/forms.h"
#include "shell/project_hold.h"
#include "shell/step_actions.h"

class frmMain;

namespace shell::menu {

using Command = std::function<void(frmMain&)>;
using CommandTable = std::map<std::string, Command>;

// "&File", "Defaults" and "Exit".
void add_file_and_defaults_commands(CommandTable& table);
// "&Help" and "&View".
void add_help_and_view_commands(CommandTable& table);
// "Tools", "Calculate", "Resource Reporting" and "Model Output".
void add_tools_and_output_commands(CommandTable& table);
// "Reports" and "Tables".
void add_reports_and_tables_commands(CommandTable& table);

// A command that starts a workflow step: taken when every form and routine it names is registered.
inline Command step(StepAction action) {
  return [action = std::move(action)](frmMain&) { take_step(action); };
}
// A command that calls one routine of a later subsystem.
inline Command routine(std::string name) {
  return step([name = std::move(name)](Steps& s) { s.call(name); });
}
// A command that shows one form of a later subsystem modally over the main window.
inline Command modal_form(std::string name) {
  return step([name = std::move(name)](Steps& s) { s.open_modal(name); });
}
// A command that writes in the project by itself, without starting a workflow step (copies master
// files, deletes scratch files, saves a setting of the project): refused, as a step is, while another
// program holds the project, before it asks anything.
inline Command in_project(Command command) {
  return [command = std::move(command)](frmMain& main) {
    if (project_open_for_writing()) command(main);
  };
}
// A command whose item carries no action.
inline const Command no_action = [](frmMain&) {};

// Shows a window modally over the main window, which stays open.
inline void show_modal(forms::Form& form) {
  form.show(forms::Modality::Modal);
}

}  // namespace shell::menu
