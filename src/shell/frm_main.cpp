#include "shell/frm_main.h"

#include <stdexcept>

#include "base/atomic_file.h"
#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/folder_lists.h"
#include "shell/frm_user_login.h"
#include "shell/installation.h"
#include "shell/main_menu_design.h"
#include "shell/project_hold.h"
#include "shell/project_settings.h"
#include "shell/workflow_chart.h"

namespace {

const bool registered = forms::register_form<frmMain>();

constexpr forms::Color kPanelColor = 0x00FFFFFF;
constexpr int kLeftPanelWidth = 3240, kRightPanelWidth = 16440, kPanelHeight = 10200, kGap = 120;
constexpr int kStatusBarHeight = 375;

// The window's flag that the load moves the lists, set for as long as it does, however it ends.
struct ShowingProject {
  explicit ShowingProject(bool& flag) : flag(flag) { flag = true; }
  ~ShowingProject() { flag = false; }
  bool& flag;
};

// The remembered project, when this user may not open its folder (a member made it at umask 077): told
// with whose it is and what to ask, where the window would otherwise show the folder, or start in C:\,
// without a word; once for the folder, as the window loads again after every step.
void tell_unopened_project(bool starts_in_root) {
  static std::string told_for;
  std::string why;
  try {
    if (!g_project_dir.empty()) why = base::unentered_folder_reason(base::resolve(g_project_dir));
  } catch (const base::RuntimeError&) {  // no place on the drives: nothing of a member's to tell
  }
  if (why.empty() || told_for == g_project_dir) return;
  told_for = g_project_dir;
  dialogs::msg_box(
      "The project " + g_project_dir + " cannot be opened: " + why +
          (starts_in_root ? ". The workbench starts in C:\\ instead."
                          : ". Its files cannot be read, nor anything written in it, until then."),
      dialogs::vbExclamation);
}

}  // namespace

frmMain::frmMain() : Form(form_name) {
  set_caption("Kovestra");
  set_style({.main = true});
  move(0, 0, kLeftPanelWidth + kGap + kRightPanelWidth + kGap, kPanelHeight + kStatusBarHeight);
  design_panels();
  design_chart();
  design_menus();

  Dir1.on(forms::Event::Change, [this] { Dir1_Change(); });
  Drive1.on(forms::Event::Change, [this] { Drive1_Change(); });
  Text1.on(forms::Event::Change, [this] { Text1_Change(); });
  Check3.on(forms::Event::Click, [this] { Check3_Click(); });
  Check2.on(forms::Event::Click, [this] { Check2_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
}

void frmMain::design_panels() {
  auto& left = Frame.add(1);
  left.set_geometry({0, 0, kLeftPanelWidth, kPanelHeight});
  left.set_caption("Project");
  Dir1.set_container(left);
  Dir1.set_geometry({120, 240, 3000, 7440});
  lblProjectDirectory.set_container(left);
  lblProjectDirectory.set_geometry({120, 7800, 3000, 255});
  lblProjectDirectory.set_caption("Project Directory");
  Text1.set_container(left);
  Text1.set_geometry({120, 8070, 3000, 675});
  Text1.set_multi_line(true);
  Text1.set_text("C:\\\r\n");
  lblDrive.set_container(left);
  lblDrive.set_geometry({120, 8880, 3000, 255});
  lblDrive.set_caption("Drive");
  Drive1.set_container(left);
  Drive1.set_geometry({120, 9150, 3000, 315});

  auto& right = pnlMain.add(2);
  right.set_geometry({kLeftPanelWidth + kGap, 0, kRightPanelWidth, kPanelHeight});
  right.set_border(forms::ControlBorder::None);
  right.set_back_color(kPanelColor);
  lblTitle.set_container(right);
  lblTitle.set_geometry({120, 120, kRightPanelWidth - 240, 375});
  lblTitle.set_caption("Kovestra - Mineral Resource Estimation Workflow");
  lblTitle.set_alignment(forms::Alignment::Center);
  lblTitle.set_font({.size = 12, .bold = true});
  lblTitle.set_back_color(kPanelColor);
  picture_company_logo.set_container(right);
  picture_company_logo.set_geometry({1320, 600, 3015, 2415});
  picture_company_logo.set_border(forms::ControlBorder::None);

  const auto on_panel = [&](forms::Control& c, forms::Rect place) {
    c.set_container(right);
    c.set_geometry(place);
    c.set_back_color(kPanelColor);
  };
  on_panel(lblDomainType, {1320, 7440, 1335, 255});
  lblDomainType.set_caption("Domain Type=");
  on_panel(Label11, {2700, 7440, 495, 255});
  Label11.set_caption("0");
  on_panel(Check3, {1320, 7860, 3015, 255});
  Check3.set_caption("Rotated");
  on_panel(Check1, {1320, 8220, 3015, 255});
  Check1.set_caption("Show forms on top");
  Check1.set_value(forms::vbChecked);
  on_panel(Check2, {1320, 8580, 3015, 255});
  Check2.set_caption("Turn prompts off");
  Command1.set_container(right);
  Command1.set_geometry({9840, 9480, 3015, 495});
  Command1.set_caption("Exit");
  Command1.set_back_color(shell::kChartGrey);

  sbStatusBar.set_align(forms::Align::Bottom);
  sbStatusBar.set_geometry(
      {0, kPanelHeight, kLeftPanelWidth + kGap + kRightPanelWidth + kGap, kStatusBarHeight});
  sbStatusBar.add_panel({.text = "", .width = 12000, .auto_size = true});
  sbStatusBar.add_panel({.text = "", .width = 1440, .style = forms::PanelStyle::Date});
  sbStatusBar.add_panel({.text = "", .width = 1440, .style = forms::PanelStyle::Time});
}

void frmMain::design_chart() {
  forms::PictureBox& panel = pnlMain[2];
  // Lines first, so that the buttons lie over them.
  for (const auto& l : shell::workflow_lines()) {
    auto line = std::make_unique<forms::Line>(*this, "linChart");
    line->set_container(panel);
    line->set_ends(l.x1, l.y1, l.x2, l.y2);
    line->set_border_color(shell::kChartLineGrey);
    line->set_border_width(2);
    chart_controls_.push_back(std::move(line));
  }
  for (const auto& b : shell::workflow_buttons()) {
    auto button = std::make_unique<forms::CommandButton>(*this, std::string(b.name));
    button->set_container(panel);
    button->set_geometry(b.place);
    button->set_caption(std::string(b.caption));
    button->set_tool_tip_text(std::string(b.tooltip));
    button->set_back_color(b.color);
    button->on(forms::Event::Click, [this, name = std::string(b.name)] { on_workflow_button(name); });
    chart_controls_.push_back(std::move(button));
  }
  int index = 1;
  for (const auto& b : shell::check_results_buttons()) {
    auto& button = cmdCheckResults.add(index++);
    button.set_container(panel);
    button.set_geometry(b.place);
    button.set_caption(std::string(b.caption));
    button.set_tool_tip_text(std::string(b.tooltip));
    button.set_back_color(b.color);
  }
}

void frmMain::design_menus() {
  int separators = 0;
  for (const auto& d : shell::main_menu_design()) {
    const std::string name = d.name.empty() ? "mnuSep" + std::to_string(++separators) : std::string(d.name);
    forms::Menu* item = nullptr;
    if (d.index >= 0) {
      menu_arrays_.push_back(std::make_unique<forms::ControlArray<forms::Menu>>(*this, name));
      item = &menu_arrays_.back()->add(d.index);
    } else {
      menu_items_.push_back(std::make_unique<forms::Menu>(*this, name));
      item = menu_items_.back().get();
    }
    if (!d.parent.empty()) item->set_parent(menu_item(d.parent));
    item->set_caption(std::string(d.caption));
    item->set_checked(d.checked);
    item->set_enabled(d.enabled);
    item->set_visible(d.visible);
    if (!item->separator())
      item->on(forms::Event::Click, [this, name, index = d.index] { on_menu_command(name, index); });
  }
}

forms::CommandButton& frmMain::workflow_button(std::string_view name) const {
  if (auto* b = dynamic_cast<forms::CommandButton*>(control(name))) return *b;
  throw std::logic_error("the main window has no workflow button " + std::string(name));
}

forms::Menu& frmMain::menu_item(std::string_view name, int index) const {
  if (auto* m = dynamic_cast<forms::Menu*>(control(name, index))) return *m;
  throw std::logic_error("the main window has no menu item " + std::string(name));
}

void frmMain::Form_Load() {
  set_caption(shell::version_caption());
  picture_company_logo.set_back_color(back_color());
  const std::string logo = std::string(shell::kInstallDir) + "\\co_logo.bmp";
  if (m_check_if_file_exist_f003(logo))
    picture_company_logo.set_picture(logo);
  else
    picture_company_logo.set_visible(false);
  if (g_site_profile == 2) workflow_button("Command29").set_enabled(false);
  if (g_site_profile == 6) {
    g_domain_type = 3;
    menu_item("mnudomper").set_checked(false);
    menu_item("mnudomsol").set_checked(false);
    menu_item("mnusp").set_checked(true);
  }
  if (g_site_profile == 4) menu_item("mnudefreef").set_enabled(true);
  g_start_dir = base::cur_dir();
  try {
    read_project_location();
    tell_unopened_project(false);
    read_domain_type();
    Label11.set_caption(base::label_text(g_domain_type));
  } catch (const base::RuntimeError&) {
    tell_unopened_project(true);
    base::ch_dir("c:\\");
  }
  // The switches show what the shared state holds, so a reload does not hide a rotated run.
  Check3.set_value(g_rotated ? forms::vbChecked : forms::vbUnchecked);
  Check2.set_value(g_prompts_off ? forms::vbChecked : forms::vbUnchecked);
}

void frmMain::read_project_location() {
  {
    shell::OpenChannel defaults(shell::kDefaultsPath, base::OpenMode::Input);
    g_project_drive = base::input_item(defaults.number());
    g_project_dir = base::input_item(defaults.number());
  }
  base::ch_drive(g_project_drive);
  base::ch_dir(g_project_dir);
  // The load keeps the hold this program has; only the person's choice in the lists below opens
  // whatever folder stands at the project's name, so the lists moved to the project here open nothing.
  shell::keep_project(g_project_dir);
  {
    const ShowingProject showing(showing_project_);
    Drive1.set_drive(g_project_drive);
    Dir1.set_path(g_project_dir);
  }
  Text1.set_text(g_project_dir);
}

void frmMain::read_domain_type() {
  if (!m_check_if_file_exist_f003("domtype.txt")) {
    g_domain_type = 1;
    return;
  }
  // A file that holds no domain type is told, and the type in force stays.
  if (const auto type = shell::read_domain_type_file()) g_domain_type = *type;
}

void frmMain::Dir1_Change() {
  Text1.set_text(Dir1.path());
  g_project_dir = Text1.text();
  shell::write_project_location(g_project_dir);
  if (!showing_project_) shell::hold_project(g_project_dir);
}

void frmMain::Drive1_Change() {
  shell::follow_drive_change(Drive1, Dir1, Text1);
}

void frmMain::Text1_Change() {
  // A path half typed names no folder yet: the current directory stays.
  try {
    base::ch_dir(Text1.text());
  } catch (const base::RuntimeError&) {
  }
}

void frmMain::Check3_Click() {
  g_rotated = Check3.value() == forms::vbChecked ? kTrue : kFalse;
}

void frmMain::Check2_Click() {
  g_prompts_off = Check2.value() == forms::vbChecked ? kTrue : kFalse;
}

void frmMain::Command1_Click() {
  base::close_channel(5);
  unload();
  forms::end_program();
}

void frmMain::Form_Unload(std::int16_t&) {
  main_window_left_screen();
  if (window_state() == forms::WindowState::Minimized) return;
  save_window_place();
}

void frmMain::save_window_place() {
  const auto save = [](const char* key, int value) {
    desktop::save_setting(shell::kProgramTitle, "Settings", key, std::to_string(value));
  };
  save("MainLeft", left());
  save("MainTop", top());
  save("MainWidth", width());
  save("MainHeight", height());
}

void frmMain::UserLogin() {
  load();
  g_logged_in = kFalse;
  forms::instance<frmUserLogin>().show(forms::Modality::Modal);
  if (g_logged_in == kFalse) unload();
}
