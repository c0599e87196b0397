#include "shell/cm_defreef.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "platform/dialogs.h"
#include "shared/reef_code_rules.h"
#include "shared/shared_state.h"
#include "shell/installation.h"

namespace {
const bool registered = forms::register_form<cm_defreef>();
constexpr const char* kReefFile = "reef_4.txt";
// The box's design text shows what to type; it is no reef code of any project.
constexpr const char* kExampleCode = "ReefCode";
}  // namespace

cm_defreef::cm_defreef() : Form(form_name) {
  set_caption("Default Reefs");
  set_back_color(forms::kWhite);
  move(0, 0, 4575, 5160);
  Frame1.set_geometry({120, 120, 4335, 4815});
  Frame1.set_back_color(forms::kWhite);
  List1.set_container(Frame1);
  List1.set_geometry({240, 360, 2175, 4215});
  Label1.set_container(Frame1);
  Label1.set_geometry({2640, 360, 1575, 255});
  Label1.set_caption("Enter reef Code");
  Label1.set_back_color(forms::kWhite);
  Text1.set_container(Frame1);
  Text1.set_geometry({2640, 660, 1575, 315});
  Text1.set_text(kExampleCode);
  const auto place = [&](forms::CommandButton& b, const char* caption, int top) {
    b.set_container(Frame1);
    b.set_geometry({2640, top, 1575, 435});
    b.set_caption(caption);
  };
  place(Command1, "Add", 1200);
  place(Command4, "Delete", 1740);
  place(Command2, "Save", 2280);
  place(Command3, "Exit", 4140);

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command3.on(forms::Event::Click, [this] { unload(); });
}

void cm_defreef::Form_Load() {
  try {
    base::ch_dir(g_project_dir);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The project directory " + g_project_dir + " cannot be opened: " + e.description(),
                     dialogs::vbExclamation);
    return;
  }
  if (!base::file_exists(kReefFile)) {
    // A new project starts with one reef code.
    try {
      shell::write_file_lines(kReefFile, {"A"});
    } catch (const base::RuntimeError&) {
    }
    return;
  }
  try {
    shell::OpenChannel reefs(kReefFile, base::OpenMode::Input);
    while (!base::eof(reefs.number())) List1.add_item(base::input_item(reefs.number()));
  } catch (const base::RuntimeError& e) {
    // The codes of a file that cannot be read stay in the file: it is not replaced.
    dialogs::msg_box(
        std::string(kReefFile) + " could not be read (" + e.description() + "); it is left as it is.",
        dialogs::vbExclamation);
  }
}

std::vector<std::string> cm_defreef::codes() const {
  std::vector<std::string> out;
  for (int i = 0; i < List1.list_count(); ++i) out.push_back(List1.list(i));
  return out;
}

void cm_defreef::Command1_Click() {
  const std::string code = Text1.text();
  if (code == kExampleCode) {
    dialogs::msg_box("Type the reef code over \"ReefCode\": that text only shows where it goes.",
                     dialogs::vbExclamation);
    Text1.set_focus();
    return;
  }
  if (auto problem = reef_code_problem(code, codes())) {
    dialogs::msg_box(*problem, dialogs::vbExclamation);
    return;
  }
  List1.add_item(code);
  Text1.set_text("");
  Text1.set_focus();
}

void cm_defreef::Command4_Click() {
  if (List1.list_index() >= 0) List1.remove_item(List1.list_index());
}

void cm_defreef::Command2_Click() {
  const auto list = codes();
  if (auto problem = reef_list_problem(list)) {
    dialogs::msg_box(*problem + " The codes are not saved.", dialogs::vbExclamation);
    return;
  }
  try {
    base::ch_dir(g_project_dir);
    shell::write_file_lines(kReefFile, list);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(std::string(kReefFile) + " could not be written: " + e.description(),
                     dialogs::vbCritical);
    return;
  }
  dialogs::msg_box(kCodesSaved, dialogs::vbInformation | dialogs::vbSystemModal);
}
