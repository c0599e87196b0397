// The walks together take every entry point a person has in the main window under site profile 1: each
// workflow button and each menu item that can be chosen (enabled, visible, with no submenu). The grey
// "Check Results" buttons and the separators carry no action.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "entrypoints/entry_point_tables.h"
#include "shell/frm_main.h"
#include "shell/workflow_chart.h"

namespace entry_points {
namespace {

TEST_F(Walk, EveryEnabledButtonAndMenuItemIsWalked) {
  std::set<std::string> walked;
  // An entry point's item names the controls that start it, a button and the item of the menu it
  // pops up separated by a blank ("Command6 mnuwoip").
  for (const auto& table : {workflow_walk(), tools_walk(), other_menus_walk(), session_ends()})
    for (const EntryPoint& entry : table) {
      std::istringstream names(entry.item);
      for (std::string name; names >> name;) walked.insert(name);
    }
  std::set<std::string> missing;
  auto& main = forms::instance<frmMain>();
  for (const shell::ChartButton& button : shell::workflow_buttons()) {
    const auto& control = main.workflow_button(std::string(button.name));
    if (control.enabled() && control.visible() && !walked.count(std::string(button.name)))
      missing.insert(std::string(button.name) + " (" + std::string(button.caption) + ")");
  }
  for (forms::Control* control : main.controls()) {
    const auto* item = dynamic_cast<forms::Menu*>(control);
    if (!item || item->separator() || !item->items().empty() || !item->reachable()) continue;
    if (!walked.count(item->name())) missing.insert(item->name() + " (" + item->caption() + ")");
  }
  std::string names;
  for (const std::string& name : missing) names += "\n  " + name;
  EXPECT_TRUE(missing.empty()) << "entry points no walk takes:" << names;
}

}  // namespace
}  // namespace entry_points
