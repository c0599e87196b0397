#include "shell/frm_folder_data.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/frm_main.h"
#include "shell/installation.h"
#include "shell/master_files.h"

namespace {

const bool registered = forms::register_form<frm_folder_data>();

constexpr const char* kMasterFileList = "master_files_general";
const std::string kFallbackDirectory = std::string(shell::kInstallDir);

// The names of the files selected in a file list, in list order.
std::vector<std::string> selected_files(const forms::FileListBox& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.list_count(); ++i)
    if (list.selected(i)) names.push_back(list.list(i));
  return names;
}

// The part of a listed name after its last backslash.
std::string bare_name(const std::string& name) {
  const auto slash = name.find_last_of('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::unique_ptr<platform::Recordset> master_file_rows(platform::Database& installation) {
  return installation.open_recordset(kMasterFileList);
}

void add_to_master_file_list(const std::string& name) {
  auto installation = platform::open_database(shell::kInstallationDatabasePath);
  auto rows = master_file_rows(*installation);
  for (; !rows->eof(); rows->move_next())
    if (base::iequals(rows->value(0).text_or_empty(), name)) return;
  rows->add_new();
  rows->set_value(0, name);
  rows->update();
}

void remove_from_master_file_list(const std::string& name) {
  auto installation = platform::open_database(shell::kInstallationDatabasePath);
  auto rows = master_file_rows(*installation);
  for (; !rows->eof(); rows->move_next())
    if (base::iequals(rows->value(0).text_or_empty(), name)) rows->delete_current();
}

ProcedureId window_failure(int number) {
  return {number, " ", "frm_folder_data.frm"};
}

}  // namespace

frm_folder_data::frm_folder_data() : Form(form_name) {
  set_caption("Manage Master Directory");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .start_up_position = forms::StartUpPosition::CenterScreen});
  move(0, 0, 15600, 7680);
  constexpr int kColumn = 3840, kTop = 120, kHeading = 585;  // three lines of a heading
  const auto heading = [&](forms::Label& label, int column, const char* caption) {
    label.set_geometry({120 + column * kColumn, kTop, kColumn - 240, kHeading});
    label.set_caption(caption);
    label.set_font({.bold = true});
  };
  const auto drive_frame = [](forms::Frame& frame, int left, forms::Label& drive_label,
                              forms::DriveListBox& drive, forms::Label& path_label, forms::TextBox& path) {
    frame.set_geometry({left, 4680, 3600, 1935});
    drive_label.set_container(frame);
    drive_label.set_geometry({120, 240, 3360, 255});
    drive_label.set_caption("Change Drive:");
    drive.set_container(frame);
    drive.set_geometry({120, 510, 3360, 315});
    path_label.set_container(frame);
    path_label.set_geometry({120, 960, 3360, 255});
    path_label.set_caption("Your current Master Directory is set to:");
    path.set_container(frame);
    path.set_geometry({120, 1230, 3360, 555});
    path.set_multi_line(true);
  };

  heading(lblMaster, 0, "Set your Master Directory:");
  dirMaster.set_geometry({120, 720, 3600, 3840});
  drive_frame(fraMaster, 120, lblMasterDrive, drvMaster, lblMasterDirectory, txtMasterDirectory);

  heading(lblMasterFiles, 1, "Files currently in the Master Directory:");
  flstMasterFiles.set_geometry({120 + kColumn, 720, 3600, 5175});
  flstMasterFiles.set_multi_select(forms::MultiSelect::Extended);
  btnDeleteFile.set_geometry({120 + kColumn, 6000, 3600, 615});
  btnDeleteFile.set_caption("Delete selected File(s) from the Master Directory");

  heading(lblAdd, 2, "Browse for files to add to the Master Directory:");
  dirAdd.set_geometry({120 + 2 * kColumn, 720, 3600, 1815});
  flstAdd.set_geometry({120 + 2 * kColumn, 2640, 3600, 1935});
  flstAdd.set_multi_select(forms::MultiSelect::Extended);
  drive_frame(fraAdd, 120 + 2 * kColumn, lblAddDrive, drvAdd, lblAddDirectory, txtAdd);
  btnAddFileToDirectory.set_geometry({120 + 2 * kColumn, 6720, 3600, 615});
  btnAddFileToDirectory.set_caption("Add the selected File(s) to the Master Directory");

  heading(lblCopyList, 3,
          "Files set to copy when the user selects to copy files from the Master Directory to the Project "
          "Directory:");
  dbMasterFiles.set_visible(false);
  dbMasterFiles.set_connect("Access 2000;");
  grdMasterFiles.set_geometry({120 + 3 * kColumn, 720, 3480, 5175});
  grdMasterFiles.set_data_source(dbMasterFiles);
  btmCopyToProjectDirectory.set_geometry({120 + 3 * kColumn, 6000, 3480, 615});
  btmCopyToProjectDirectory.set_caption("Copy Files from Master Directory to Project Directory");

  btnExit.set_geometry({120 + 3 * kColumn, 6720, 3480, 615});
  btnExit.set_caption("Close");

  dirMaster.on(forms::Event::Change, [this] { dirMaster_Change(); });
  drvMaster.on(forms::Event::Change, [this] { drvMaster_Change(); });
  dirAdd.on(forms::Event::Change, [this] { follow_add_folder(nullptr); });
  flstAdd.on(forms::Event::Click, [this] {
    follow_add_folder("An error occurred while trying to change directory, the error was: ");
  });
  drvAdd.on(forms::Event::Change, [this] { drvAdd_Change(); });
  btnAddFileToDirectory.on(forms::Event::Click, [this] { btnAddFileToDirectory_Click(); });
  btnDeleteFile.on(forms::Event::Click, [this] { btnDeleteFile_Click(); });
  btmCopyToProjectDirectory.on(forms::Event::Click, [this] { btmCopyToProjectDirectory_Click(); });
  btnExit.on(forms::Event::Click, [this] { btnExit_Click(); });
}

void frm_folder_data::Form_Load() {
  const std::string browse_from = flstAdd.path();
  show_master_directory();
  if (!loaded()) return;
  if (!m_check_if_file_exist_f003(std::string(shell::kInstallationDatabasePath))) {
    dialogs::msg_box(kInstallationDatabaseMissing);
    unload();
    return;
  }
  dbMasterFiles.set_database_name(std::string(shell::kInstallationDatabasePath));
  dbMasterFiles.set_record_source(kMasterFileList);
  dirAdd.set_path(browse_from);
  txtAdd.set_text(browse_from);
}

void frm_folder_data::show_master_directory() {
  if (!m_check_if_file_exist_f003(std::string(shell::kDefaultDataFolderPath))) {
    dialogs::msg_box(kNoMasterDirectory);
    return;
  }
  const auto show = [this](const std::string& drive, const std::string& directory) {
    drvMaster.set_drive(drive);
    dirMaster.set_path(directory);
    txtMasterDirectory.set_text(directory);
    flstMasterFiles.set_path(txtMasterDirectory.text());
  };
  try {
    const auto items = shell::read_file_items(shell::kDefaultDataFolderPath, 2);
    show(items[0], items[1]);
  } catch (const base::RuntimeError&) {
    // A master directory that no longer exists: the installation directory stands in until one is chosen.
    try {
      show("C:", kFallbackDirectory);
    } catch (const base::RuntimeError&) {
    }
  }
}

void frm_folder_data::dirMaster_Change() {
  run_procedure(window_failure(411), [this](Procedure& p) {
    p.on_failure([this] { unload(); });
    txtMasterDirectory.set_text(dirMaster.path());
    flstMasterFiles.set_path(dirMaster.path());
  });
}

void frm_folder_data::drvMaster_Change() {
  run_procedure(window_failure(412), [this](Procedure& p) {
    p.on_failure([this] { unload(); });
    base::ch_drive(drvMaster.drive());
    dirMaster.set_path(base::cur_dir(drvMaster.drive().front()));
    txtMasterDirectory.set_text(dirMaster.path());
    base::ch_dir(dirMaster.path());
  });
}

void frm_folder_data::follow_add_folder(const char* failure_message) {
  try {
    txtAdd.set_text(dirAdd.path());
    flstAdd.set_path(dirAdd.path());
  } catch (const base::RuntimeError& e) {
    if (failure_message) dialogs::msg_box(failure_message + e.description());
  }
}

void frm_folder_data::drvAdd_Change() {
  try {
    txtAdd.set_text(drvAdd.drive());
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("An error occurred while trying to select the drive, the error was: " + e.description());
  }
}

void frm_folder_data::btnAddFileToDirectory_Click() {
  const auto files = selected_files(flstAdd);
  if (files.empty()) {
    dialogs::msg_box("You did not select any file(s) to add");
    return;
  }
  try {
    for (const auto& listed : files) {
      const std::string name = bare_name(listed);
      base::file_copy(txtAdd.text() + "\\" + name, txtMasterDirectory.text() + "\\" + name);
      add_to_master_file_list(name);
      dbMasterFiles.refresh();
    }
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The specified file(s) could not be copied to the Master Directory, the error was: " +
                     e.description());
  }
  flstMasterFiles.set_path(txtMasterDirectory.text());
}

void frm_folder_data::btnDeleteFile_Click() {
  if (!dialogs::may_replace("Are you sure you want to delete the selected files from the master directory?"))
    return;
  for (const auto& name : selected_files(flstMasterFiles)) {
    try {
      base::kill(txtMasterDirectory.text() + "\\" + name);
      remove_from_master_file_list(name);
      dbMasterFiles.refresh();
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box("Could not delete the selected file '" + name +
                       "' from the master directory, the error was: " + e.description());
      break;
    }
  }
  flstMasterFiles.set_path(txtMasterDirectory.text());
}

void frm_folder_data::btmCopyToProjectDirectory_Click() {
  const AutoOverwriteAnswer overwrite(dialogs::may_replace(
      "If any of the master files already exist in your project directory, do you want to "
      "automatically overwrite and replace them?",
      dialogs::vbYesNo, "Overwrite"));
  int answer = dialogs::vbNo;
  if (!selected_files(flstMasterFiles).empty())
    answer = dialogs::msg_box(
        "Do you want to copy only the selected files?  If you choose no, all the default files will be "
        "copied.",
        dialogs::vbYesNoCancel, "Confirmation");
  if (answer == dialogs::vbYes) {
    copy_selected_files();
  } else if (answer == dialogs::vbNo) {
    unload();
    forms::instance<frmMain>().mnugapf_Click();
  }
}

void frm_folder_data::copy_selected_files() {
  for (const auto& name : selected_files(flstMasterFiles)) {
    const std::string target = g_project_dir + "\\" + name;
    try {
      if (m_check_if_file_exist_f003(target)) {
        const bool automatic = gbAutoOverwrite && !base::iequals(name, "OXV.mdb");
        if (!automatic && !dialogs::may_replace(
                              "The file " + name +
                                  " already exists in your project directory, do you want to overwrite it?",
                              dialogs::vbYesNo, "Overwrite"))
          continue;
      }
      // Copied straight over the old file, so that a failed copy does not lose it.
      base::file_copy(txtMasterDirectory.text() + "\\" + name, target);
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box("An error ocurred while trying to copy " + name +
                       ". The error was: " + e.description());
      return;
    }
  }
  // No step's end: copying the master files makes no file a step's outcome reads.
  dialogs::msg_box("Completed", dialogs::vbOKOnly, "Information");
}

void frm_folder_data::btnExit_Click() {
  run_procedure(window_failure(410), [this](Procedure& p) {
    p.on_failure([this] { unload(); });
    const std::string master = dirMaster.path();
    shell::write_file_lines(shell::kDefaultDataFolderPath, {master.substr(0, 3), master});
    unload();
  });
}
