#include "shell/menu_commands.h"

#include <vector>

#include "shared/persons_run.h"
#include "shell/menu_command_table.h"

namespace shell {

namespace {

const menu::CommandTable& commands() {
  static const menu::CommandTable table = [] {
    menu::CommandTable t;
    menu::add_file_and_defaults_commands(t);
    menu::add_help_and_view_commands(t);
    menu::add_tools_and_output_commands(t);
    menu::add_reports_and_tables_commands(t);
    return t;
  }();
  return table;
}

}  // namespace

bool run_menu_command(frmMain& main, const std::string& name) {
  const auto it = commands().find(name);
  if (it == commands().end()) return false;
  // Every step taken from a menu is the person's own run, whatever flag a chain left behind.
  const PersonsRun run;
  it->second(main);
  return true;
}

std::vector<std::string> menu_commands_with_action() {
  std::vector<std::string> names;
  for (const auto& [name, command] : commands()) names.push_back(name);
  return names;
}

}  // namespace shell
