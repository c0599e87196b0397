#include "combination/frm_whittle.h"

#include "base/drives.h"
#include "base/text_rules.h"
#include "combination/m_frm_whittle_p.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {
constexpr int kSetForeground = 65536;  // the message box comes to the foreground

const bool registered = forms::register_form<frm_whittle>();

constexpr forms::Color kBlue = 0x00FF0000;

}  // namespace

frm_whittle::frm_whittle() : Form(form_name) {
  set_caption("Add Model Files for a Specific Reef");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 8415, 6420);
  Label1.set_caption("Select Model Files From Different Resource Areas For Whittle Output");
  Label1.set_geometry({120, 120, 8055, 255});
  Label3.set_caption("This option is for a specific reef");
  Label3.set_fore_color(kBlue);
  Label3.set_geometry({120, 435, 8055, 255});
  List1.set_geometry({120, 780, 8055, 2010});
  Command1.set_caption("Add Model File");
  Command1.set_geometry({120, 2880, 1935, 375});
  Command3.set_caption("Delete Model File");
  Command3.set_geometry({2160, 2880, 1935, 375});
  Label2.set_caption("Output  Filename");
  Label2.set_geometry({120, 3420, 1575, 255});
  Text1.set_geometry({1800, 3390, 3015, 285});
  Check1.set_caption("Delete Log File");
  Check1.set_geometry({5040, 3420, 2000, 255});
  Option1.set_caption("Resource (TP and GP)");
  Option1.set_geometry({120, 3840, 3600, 255});
  Option1.set_value(true);
  Option2.set_caption("Grade Control (AUBLK PROP)");
  Option2.set_geometry({120, 4155, 3600, 255});
  Check2.set_caption("Finalise");
  Check2.set_geometry({5040, 3840, 2000, 255});
  Command2.set_caption("Apply");
  Command2.set_geometry({120, 4680, 1455, 375});
  Command4.set_caption("Exit");
  Command4.set_geometry({1680, 4680, 1455, 375});
  Command5.set_caption("Help");
  Command5.set_geometry({3240, 4680, 1455, 375});
  StatusBar1.set_geometry({0, 5670, 8415, 375});
  StatusBar1.add_panel({.text = "Project Directory :", .width = 1800});
  forms::Panel directory_panel;
  directory_panel.auto_size = true;
  StatusBar1.add_panel(directory_panel);

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Check2.on(forms::Event::Click, [this] { Check2_Click(); });
  // The output model's name goes into the run's last command as typed; it never names a model the
  // run joins, which the run would write over.
  forms::accepts(Text1, file_name_rule_besides([this] { return project_models(); }), "Output  Filename");
  forms::checks_boxes(Command2, "Nothing was run.");
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  forms::close_box_as(Command4);
  Command5.on(forms::Event::Click, [this] { Command5_Click(); });
}

std::vector<std::string> frm_whittle::project_models() const {
  std::vector<std::string> names;
  const auto project = base::resolve(g_project_dir).lexically_normal();
  for (int i = 0; i < List1.list_count(); ++i) {
    const std::string path = List1.list(i);
    const auto slash = path.find_last_of('\\');
    if (slash == std::string::npos) continue;
    if (base::resolve(path.substr(0, slash)).lexically_normal() != project) continue;
    std::string name = path.substr(slash + 1);
    if (name.size() > 3 && base::iequals(std::string_view(name).substr(name.size() - 3), ".dm"))
      name.resize(name.size() - 3);
    names.push_back(name);
  }
  return names;
}

void frm_whittle::Form_Load() {
  StatusBar1.set_panel_text(2, g_project_dir);
  move(g_next_left, g_next_top);
}

// A cancelled dialog adds nothing.
void frm_whittle::Command1_Click() {
  if (m_get_file_p052("Datamine model file", "*.dm", "*.dm")) List1.add_item(g_current_file);
}

// Nothing selected: nothing to remove.
void frm_whittle::Command3_Click() {
  if (List1.list_index() >= 0) List1.remove_item(List1.list_index());
}

void frm_whittle::Check2_Click() {
  if (Check2.value() == forms::vbChecked)
    dialogs::msg_box("Models should first be checked without this option.",
                     dialogs::vbInformation | dialogs::vbSystemModal | kSetForeground);
}

// A model another step made is written over only when the person says so; otherwise the form stays.
void frm_whittle::Command2_Click() {
  if (!may_replace_model("Final Models", Text1.text())) return;
  m_frm_whittle_p();
}

void frm_whittle::Command4_Click() {
  unload();
  unload_background_window();
  show_main_window();
}

// The button names no help of its own: it says what the form is for.
void frm_whittle::Command5_Click() {
  dialogs::msg_box(
      "Add the block-model files of one reef from each resource area, name the output model and press "
      "Apply: each model is checked (its class proportions against PROPG and its class grades against the "
      "estimated grade, 5 % either way) and the models are joined into one. Tick Finalise, after a first "
      "check, to keep only the cells that pass.",
      dialogs::vbInformation, "Final Models");
}
