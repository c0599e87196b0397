#include "reporting/frm_cutoff.h"

#include <fstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/cutoff_list.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<frm_cutoff>();

constexpr const char* kDefaultCaption = "Default Values";
constexpr const char* kCurrentCaption = "Current Values";
constexpr const char* kPrompt =
    "Previous Cut-off setup not present (cur_cutoff.txt) or\n in another directory.\n"
    "Select the previuos file from another directory\nor else enter on the next screen. Select (Y/N)";

// The form has no limit of its own on the number of grades: a list holds at most as many as any list.
constexpr int kAnyNumberOfGrades = kMostCutoffGrades;

}  // namespace

const std::vector<std::string>& default_cutoff_texts() {
  static const std::vector<std::string> texts{"0.5", "0.7", "0.9", "1.1", "1.5", "2.0"};
  return texts;
}

void write_cutoff_file(const std::string& path, const std::vector<std::string>& texts) {
  std::string content = base::label_text(static_cast<int>(texts.size())) + " \r\n";
  for (const std::string& text : texts) content += text + "\r\n";
  base::write_file(base::resolve(path), content);
}

frm_cutoff::frm_cutoff() : Form(form_name) {
  set_caption("Above Cut-Off Values");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 3300, 4200);
  Label1.set_caption(kDefaultCaption);
  Label1.set_geometry({120, 120, 3000, 255});
  Text1.set_text("0.5");
  Text1.set_geometry({120, 480, 1335, 285});
  forms::accepts(Text1, cutoff_rule(), "Cut-Off");
  Command1.set_caption("Add Cut-Off");
  forms::checks_boxes(Command1, "The cut-off grade was not added.");
  Command1.set_geometry({1560, 450, 1575, 345});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  List1.set_geometry({120, 900, 1335, 2790});
  Command2.set_caption("Delete Cut-Off");
  Command2.set_geometry({1560, 900, 1575, 345});
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command3.set_caption("Save");
  Command3.set_geometry({1560, 3345, 1575, 345});
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
}

void frm_cutoff::show_grades(const std::vector<std::string>& texts, const char* label) {
  List1.clear();
  for (const std::string& text : texts) List1.add_item(text);
  Label1.set_caption(label);
}

void frm_cutoff::Form_Load() {
  base::ch_dir(g_project_dir);
  move(g_next_left, g_next_top);
  try {
    if (!m_check_if_file_exist_f003(kCutoffFile)) {
      const auto answer = forms::ask_yes_no({kPrompt, "Cut-off", "N"}, forms::Letters::AnyCase);
      // A cancelled file dialog must not copy whatever file an earlier dialog chose.
      if (!answer.value_or(false) ||
          !m_get_file_p052("Select the correct cur_cutoff.txt file", "cur_cutoff.txt", "*.txt")) {
        show_grades(default_cutoff_texts(), kDefaultCaption);
        return;
      }
      base::ch_dir(g_project_dir);
      base::file_copy(g_current_file, kCutoffFile);
    }
    show_grades(read_cutoff_grades(kAnyNumberOfGrades).texts, kCurrentCaption);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description() + ". The default cut-off grades are shown instead.",
                     dialogs::vbExclamation);
    show_grades(default_cutoff_texts(), kDefaultCaption);
  }
}

void frm_cutoff::Command1_Click() {
  List1.add_item(Text1.text());
  Text1.set_focus();
}

void frm_cutoff::Command2_Click() {
  // Nothing selected: nothing to delete.
  if (List1.list_index() < 0) return;
  List1.remove_item(List1.list_index());
}

void frm_cutoff::Command3_Click() {
  base::ch_dir(g_project_dir);
  // A file the workbench may not write over (a link, a folder, a read-only file) is refused before
  // anything is written, and told as it is: the handler's context tells of a missing or corrupted
  // file, which is not what stopped the save.
  try {
    const base::FileWriter probe(base::resolve(kCutoffFile), base::WriteMode::Replace);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description() + ". The cut-off grades were not saved.", dialogs::vbExclamation);
    return;
  }
  run_procedure({348, "File cur_cutoff.txt does not exist or is corrupted.", "frm_cutoff.frm"}, [this] {
    base::ch_dir(g_project_dir);
    std::vector<std::string> texts;
    for (int i = 0; i < List1.list_count(); ++i) texts.push_back(List1.list(i));
    write_cutoff_file(kCutoffFile, texts);
  });
}
