#include "shell/master_files.h"

#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/database_copy_tool.h"
#include "shell/frm_main.h"
#include "shell/installation.h"

bool gbAutoOverwrite = false;

namespace shell {

std::string read_master_directory() {
  return read_file_items(kDefaultDataFolderPath, 2).at(1);
}

}  // namespace shell

namespace {

// What distinguishes the two copies.
struct DefaultFileCopy {
  ProcedureId failure;
  const char* list_table;
  bool from_master_directory;  // else from the installation directory
  bool auto_overwrite_applies;
  bool hide_main_window_first;
};

std::vector<std::string> listed_files(const char* table) {
  auto installation = platform::open_database(shell::kInstallationDatabasePath, {.read_only = true});
  auto rows = installation->open_recordset(table);
  // An empty list is a fault of the installation: its error ends the copy before the copy tool starts.
  rows->move_first();
  std::vector<std::string> names;
  for (; !rows->eof(); rows->move_next()) names.push_back(rows->value(0).text_or_empty());
  return names;
}

bool is_project_database(const std::string& name) {
  return base::iequals(name, "OXV.mdb");
}

bool asked_to_overwrite(const std::string& target) {
  return dialogs::may_replace(
      "The file " + target + " exists in your project directory. Do you wish to overwrite this file?",
      dialogs::vbYesNoCancel);
}

// Hands the project database to the copy tool: at once when the project has none, after asking when
// it has one. The main window closes while the tool works; without the tool it comes back.
void hand_over_project_database(frm_message& status) {
  const std::string database = g_project_dir + "\\OXV.mdb";
  const bool replace = !m_check_if_file_exist_f003(database) || asked_to_overwrite(database);
  status.unload();
  if (replace && shell::start_database_copy_tool(shell::DatabaseCopy::ReplaceAfterDefaultFiles))
    forms::instance<frmMain>().unload();
  else
    forms::instance<frmMain>().show();
}

void copy_default_files(const DefaultFileCopy& how) {
  run_procedure(how.failure, [&](Procedure& p) {
    p.on_failure([] { forms::instance<frmMain>().show(); });
    if (how.hide_main_window_first && forms::instance<frmMain>().loaded()) forms::instance<frmMain>().hide();
    auto& status = forms::instance<frm_message>();
    p.hold_window(status);
    status.show();
    status.Label1.set_caption("Copy Default Files");
    status.ProgressBar1.set_value(1);
    const std::string source_dir =
        how.from_master_directory ? shell::read_master_directory() : std::string(shell::kInstallDir);
    m_swot_f030("Status");
    base::ch_dir(g_project_dir);

    const auto names = listed_files(how.list_table);
    const int count = static_cast<int>(names.size());
    for (int row = 1; row <= count; ++row) {
      const std::string& name = names[static_cast<std::size_t>(row - 1)];
      const std::string source = source_dir + "\\" + name;
      const std::string target = g_project_dir + "\\" + name;
      if (!m_check_if_file_exist_f003(source)) continue;
      if (m_check_if_file_exist_f003(target)) {
        const bool automatic = how.auto_overwrite_applies && gbAutoOverwrite && !is_project_database(name);
        if (!automatic && !asked_to_overwrite(target)) continue;
      }
      status.Label1.set_caption(source);
      status.ProgressBar1.set_value(row * 100 / count);
      status.refresh();
      base::file_copy(source, target);
    }
    hand_over_project_database(status);
  });
}

}  // namespace

void m_get_master_files_p054() {
  copy_default_files({{242, " ", "m_get_master_files_p054.bas"}, "master_files_general", true, true, false});
}

void m_get_def_files_p050() {
  copy_default_files({{239, " ", "m_get_def_files_p050.bas"}, "master_files_vantor", false, false, true});
}

void frmMain::mnugapf_Click() {
  std::string master_directory;
  try {
    master_directory = shell::read_master_directory();
  } catch (const base::RuntimeError& e) {
    auto& host = platform::host_utility();
    platform::error_log_writer().Write(417, "", g_user_id, "frmMain", e.description(), 0,
                                       host.Common_GetComputerName(), host.Common_GetDatabasePath());
    // Logged as ever, and the user is told why nothing is copied rather than left with no answer.
    dialogs::msg_box(kNoMasterDirectory);
    return;
  }
  if (!dialogs::may_replace(
          "Are you sure you want to get the default master files from the MASTER DIRECTORY you specified (" +
          master_directory + ") for your CURRENT PROJECT (" + g_project_dir +
          ")?  Any existing master files in your CURRENT PROJECT will be overwritten.  Are you sure you want "
          "to continue?"))
    return;
  unload();
  m_get_master_files_p054();
}
