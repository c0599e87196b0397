#include "shared/frm_zbl_data.h"

#include <string>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"
#include "shared/work_files.h"

namespace {

const bool registered = forms::register_form<frm_zbl_data>();

std::string path_in(const std::string& folder, const std::string& name) {
  return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

}  // namespace

frm_zbl_data::frm_zbl_data() : Form(form_name) {
  set_caption("Data Compilation");
  set_style(kChildPanelStyle);
  move(0, 0, 14355, 5340);

  design(Label1, "Choose the files to work on and the reef code of each", {120, 120, 14055, 375})
      .set_alignment(forms::Alignment::Center);
  Label1.set_font({.size = 12, .bold = true});
  Dir1.set_geometry({120, 600, 3135, 3855});
  Drive1.set_geometry({120, 4560, 3135, 315});
  File1.set_geometry({3360, 600, 3135, 3855});
  File1.set_pattern("*.dm");
  File1.set_hidden_names(work_file_name);  // a step's scratch files are never offered
  File1.set_multi_select(forms::MultiSelect::Extended);
  design(Command5, "Select all", {3360, 4560, 1515, 375});
  design(Command7, "Clear all", {4980, 4560, 1515, 375});
  design(Command3, ">", {6600, 2280, 495, 375});
  List1.set_geometry({7200, 600, 4695, 3855});
  List1.set_multi_select(forms::MultiSelect::Extended);
  design(Command4, "Remove", {7200, 4560, 1515, 375});
  List2.set_geometry({12000, 600, 2175, 3855});
  // The reef box starts empty: the person picks the code of the files about to be added.
  Combo1.set_geometry({12000, 4560, 2175, 315});

  Dir1.on(forms::Event::Change, [this] { File1.set_path(Dir1.path()); });
  Command5.on(forms::Event::Click, [this] { select_all_files(true); });
  Command7.on(forms::Event::Click, [this] { select_all_files(false); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  Combo1.on(forms::Event::Click, [this] { Combo1_Click(); });
}

void frm_zbl_data::Form_Load() {
  move(g_next_left, g_next_top);
  awaiting_code_ = false;
  try {
    for (int i = 1; i <= kReefCount; ++i) {
      g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(i));
      Combo1.add_item(g_current_reef);
    }
  } catch (const ReefSetupMissing& e) {
    dialogs::msg_box(e.description(), dialogs::vbCritical);
  }
}

void frm_zbl_data::select_all_files(bool selected) {
  for (int i = 0; i < File1.list_count(); ++i) File1.set_selected(i, selected);
}

// ">": each selected file joins List1, with the code now in Combo1 as its reef code. A file the list
// holds already keeps its one place and its code, and the person is told. The files taken become the
// selection of List1, so that a code chosen next from Combo1 is theirs (the reef box starts empty, and
// the person often picks the code after adding the file).
void frm_zbl_data::Command3_Click() {
  const std::string code = Combo1.text();
  std::vector<int> taken;
  std::vector<std::string> listed_already;
  for (int i = 0; i < File1.list_count(); ++i) {
    if (!File1.selected(i)) continue;
    const std::string path = path_in(File1.path(), File1.list(i));
    File1.set_selected(i, false);
    if (const int at = position_of(path); at >= 0) {
      taken.push_back(at);
      listed_already.push_back(path);
      continue;
    }
    List1.add_item(path);
    List2.add_item(code);
    taken.push_back(List1.list_count() - 1);
  }
  if (!taken.empty()) {
    for (int i = 0; i < List1.list_count(); ++i) List1.set_selected(i, false);
    for (int i : taken) List1.set_selected(i, true);
    awaiting_code_ = true;
  }
  if (listed_already.empty()) return;
  std::string names;
  for (const std::string& path : listed_already) names += (names.empty() ? "" : ", ") + path;
  dialogs::msg_box("Already in the list, so not added again: " + names +
                       ". It keeps its reef code; choose a code in the reef box to change it.",
                   dialogs::vbInformation);
}

// The place of `path` in List1 (paths compared as the file system does, without case), -1 when absent.
int frm_zbl_data::position_of(const std::string& path) const {
  for (int i = 0; i < List1.list_count(); ++i)
    if (base::iequals(List1.list(i), path)) return i;
  return -1;
}

// "Remove": the selected files leave List1, and their codes List2.
void frm_zbl_data::Command4_Click() {
  for (int i = List1.list_count() - 1; i >= 0; --i) {
    if (!List1.selected(i)) continue;
    List1.remove_item(i);
    if (i < List2.list_count()) List2.remove_item(i);
  }
}

// A code chosen from the list becomes the code of the files selected in List1. A selection ">" made
// is let go once its files have their code, and when the person has already selected the next files
// to add: the code is then theirs, shown in the reef box for the next ">".
void frm_zbl_data::Combo1_Click() {
  const bool awaiting = std::exchange(awaiting_code_, false);
  bool next_files_selected = false;
  for (int i = 0; i < File1.list_count(); ++i) next_files_selected = next_files_selected || File1.selected(i);
  if (!(awaiting && next_files_selected))
    for (int i = 0; i < List1.list_count(); ++i)
      if (List1.selected(i)) List2.set_list(i, Combo1.text());
  if (!awaiting) return;
  for (int i = 0; i < List1.list_count(); ++i) List1.set_selected(i, false);
}
