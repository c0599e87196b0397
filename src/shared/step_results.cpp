#include "shared/step_results.h"

#include "shared/file_test.h"
#include "shared/shared_state.h"

void show_step_results(platform::DatamineObject& dm, const std::vector<std::string>& files) {
  bool loaded = false;
  for (const std::string& file : files) {
    if (!m_check_if_file_exist_f003(g_project_dir + "\\" + file + ".dm")) continue;
    dm.ActiveProject.Data.LoadFromProject(file);
    loaded = true;
  }
  if (!loaded) return;
  dm.ParseCommand("zoom-all-graphics");
  platform::show_design_window();
}
